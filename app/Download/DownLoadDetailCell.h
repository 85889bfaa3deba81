// A row of the download detail screen: the chapter's title, a progress bar,
// the downloaded and total size with the state, and the mark that shows what
// a tap does (start, pause, read, continue reading, or the edit check).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class DownLoadDetailCellModel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class DownLoadDetailCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "cells";
  static constexpr double kRowHeight = 50;

  static std::shared_ptr<DownLoadDetailCell> create(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  // "等待中", "下载中", "已完成", else "已暂停".
  static std::string stateText(unsigned state);
  // Kilobytes above 999 as "%.1fM", else "%.0fK".
  static std::string kilobyteText(double kilobytes);
  // The size line: the total when finished, else "state:downloaded/total".
  static std::string sizeText(unsigned state, std::int64_t bytes, double progress);

  const std::shared_ptr<DownLoadDetailCellModel>& cellModel() const { return _cellModel; }
  void setCellModel(std::shared_ptr<DownLoadDetailCellModel> model);
  bool isHistory() const { return _isHistory; }
  void setIsHistory(bool isHistory);

  std::shared_ptr<ui::Label> titleLabel() const { return _titleLabel.lock(); }
  std::shared_ptr<ui::Label> sizeLabel() const { return _sizeLabel.lock(); }
  std::shared_ptr<ui::View> progressImageView() const { return _progressImageView.lock(); }
  std::shared_ptr<ui::ImageView> markImageView() const { return _markImageView.lock(); }

  void layoutSubviews() override;

 protected:
  DownLoadDetailCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

 private:
  void createUI();

  std::shared_ptr<DownLoadDetailCellModel> _cellModel;
  bool _isHistory = false;
  std::weak_ptr<ui::Label> _titleLabel;
  std::weak_ptr<ui::Label> _sizeLabel;
  std::weak_ptr<ui::View> _baseImageView;
  std::weak_ptr<ui::View> _progressImageView;
  std::weak_ptr<ui::View> _stateButton;
  std::weak_ptr<ui::ImageView> _markImageView;
};
