// A row of the banned list: the banned user's round avatar, name and the
// time of the ban, and "解除" (id "bannedRelieve.<userid>"), which hands the
// row's record to the delegate.
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class BannedPostModel;

class BannedPostDelegate {
 public:
  virtual ~BannedPostDelegate() = default;
  virtual void bannedPostDidClickedRelieveButtonWithModel(const std::shared_ptr<BannedPostModel>& /*model*/) {}
};

class BannedPostTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "BannedPostTableViewCell";
  static constexpr double kRowHeight = 54;

  static std::shared_ptr<BannedPostTableViewCell> create();

  void setModel(const std::shared_ptr<BannedPostModel>& model);
  std::shared_ptr<BannedPostModel> model() const { return _model; }
  std::weak_ptr<BannedPostDelegate> delegate;

  std::shared_ptr<ui::ImageView> thumbImageView() const { return _thumbImageView.lock(); }
  std::shared_ptr<ui::Label> nameLabel() const { return _nameLabel.lock(); }
  std::shared_ptr<ui::Label> timeLabel() const { return _timeLabel.lock(); }
  std::shared_ptr<ui::Button> relieveButton() const { return _relieveButton.lock(); }

  void layoutSubviews() override;

 protected:
  BannedPostTableViewCell();

 private:
  void initializeUI();
  void relieveButtonDidClick();

  std::weak_ptr<ui::ImageView> _thumbImageView;
  std::weak_ptr<ui::Label> _nameLabel;
  std::weak_ptr<ui::Label> _timeLabel;
  std::weak_ptr<ui::Button> _relieveButton;
  std::weak_ptr<ui::View> _lineView;
  std::shared_ptr<BannedPostModel> _model;
};
