// The large first row of the recommend page's recent updates, 156 u high:
// cover, title, label, view count and a two-line introduction.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class NVHomeModel;

class RecentUpdateOneTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "zuijinOneCell";

  static std::shared_ptr<RecentUpdateOneTableViewCell> create(ui::TableViewCellStyle style,
                                                              std::string reuseIdentifier);

  // 156 u.
  static double rowHeight();

  const std::shared_ptr<NVHomeModel>& model() const { return _model; }
  // Keeps a non-null model; fills the views from the argument either way.
  void setModel(const std::shared_ptr<NVHomeModel>& model);

  const std::shared_ptr<ui::ImageView>& leftImageView() const { return _leftImageView; }
  const std::shared_ptr<ui::Label>& bookNameLB() const { return _bookNameLB; }
  const std::shared_ptr<ui::Label>& showLB() const { return _showLB; }
  const std::shared_ptr<ui::Label>& clickNumLB() const { return _clickNumLB; }
  const std::shared_ptr<ui::Label>& contentLB() const { return _contentLB; }
  const std::shared_ptr<ui::View>& lineView() const { return _lineView; }

 protected:
  RecentUpdateOneTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void showUIHUD();

  std::shared_ptr<NVHomeModel> _model;
  std::shared_ptr<ui::ImageView> _leftImageView;
  std::shared_ptr<ui::Label> _bookNameLB;
  std::shared_ptr<ui::Label> _showLB;
  std::shared_ptr<ui::Label> _clickNumLB;
  std::shared_ptr<ui::Label> _contentLB;
  std::shared_ptr<ui::View> _lineView;
};
