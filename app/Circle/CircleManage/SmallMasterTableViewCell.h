// One pending application as a card on a timeline: the time and the
// applicant's avatar on the line at the left, the card with the name, the
// reason and the buttons "通过" and "拒绝". The avatar's and buttons' ids end
// in the application's id ("applicationAgreeButton.5").
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class SmallMasterDelegate;
class SmallMasterModel;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class SmallMasterTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "SmallMasterTableViewCell";

  static std::shared_ptr<SmallMasterTableViewCell> create(
      ui::TableViewCellStyle style = ui::TableViewCellStyle::defaultStyle, std::string reuseIdentifier = kReuseIdentifier);

  // The reason's height at font 13 in the card, plus the card's and the
  // row's fixed parts.
  static double getCellHeightWithModel(const SmallMasterModel& model);
  // "MM-dd HH:mm" in Asia/Shanghai, the date above the time.
  static std::string timeText(const std::string& createtime);

  void setModel(const std::shared_ptr<SmallMasterModel>& model);
  const std::shared_ptr<SmallMasterModel>& model() const { return _model; }
  std::weak_ptr<SmallMasterDelegate> delegate;

  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel; }
  std::shared_ptr<ui::ImageView> thumbView() const { return _thumbView; }
  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView; }
  std::shared_ptr<ui::View> topVerticalLineView() const { return _topVerticalLineView; }
  std::shared_ptr<ui::View> bottomVerticalLineView() const { return _bottomVerticalLineView; }
  std::shared_ptr<ui::View> whiteBackgroundView() const { return _whiteBackgroundView; }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel; }
  std::shared_ptr<ui::Label> reasonLabel() const { return _reasonLabel; }
  std::shared_ptr<ui::Button> agreeButton() const { return _agreeButton; }
  std::shared_ptr<ui::Button> refuseButton() const { return _refuseButton; }

  void layoutSubviews() override;

 protected:
  SmallMasterTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void initializeUI();
  std::shared_ptr<ui::Button> makeDecisionButton(const std::string& title, const std::string& image);
  void thumbTapped();
  void agreeTapped();
  void refuseTapped();

  std::shared_ptr<ui::Label> _timeLabel;
  std::shared_ptr<ui::ImageView> _thumbView;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::View> _topVerticalLineView;
  std::shared_ptr<ui::View> _bottomVerticalLineView;
  std::shared_ptr<ui::View> _whiteBackgroundView;
  std::shared_ptr<ui::Label> _nameLabel;
  std::shared_ptr<ui::Label> _reasonLabel;
  std::shared_ptr<ui::Button> _agreeButton;
  std::shared_ptr<ui::Button> _refuseButton;
  std::shared_ptr<SmallMasterModel> _model;
};
