// A chapter row of the novel download picker: the chapter name and, by the
// chapter's state, the check box, a waiting or spinning indicator, or the
// downloaded mark.
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class DownloadCellModel;
namespace ui {
class ActivityIndicator;
class Button;
class ImageView;
class Label;
}  // namespace ui

class DownloadCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "downloadCell";
  static constexpr double kRowHeight = 41;

  static std::shared_ptr<DownloadCell> create(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  const std::shared_ptr<DownloadCellModel>& cellModel() const { return _cellModel; }
  void setCellModel(std::shared_ptr<DownloadCellModel> model);

  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel.lock(); }
  std::shared_ptr<ui::Button> downloadBtn() const { return _downloadBtn.lock(); }
  std::shared_ptr<ui::ImageView> finishedView() const { return _finishedView.lock(); }
  std::shared_ptr<ui::ActivityIndicator> indicator() const { return _indicator.lock(); }

  void layoutSubviews() override;

 protected:
  DownloadCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

 private:
  void createUI();

  std::shared_ptr<DownloadCellModel> _cellModel;
  std::weak_ptr<ui::Label> _nameLabel;
  std::weak_ptr<ui::Button> _downloadBtn;
  std::weak_ptr<ui::ImageView> _finishedView;
  std::weak_ptr<ui::ActivityIndicator> _indicator;
};
