// One row of a circle's weekly contribution rank: the place (a medal for the
// first three), the avatar, the name, the tickets given, and for the user's
// own row the gap to the one above. A tap on the avatar reports the row's
// user id; the avatar's id is "contributionAvatar.<userid>", on the own row
// "contributionAvatar.mine".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ContributionTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "circleCell";
  static constexpr double kRowHeight = 74;

  static std::shared_ptr<ContributionTableViewCell> initWithStyle(ui::TableViewCellStyle style,
                                                                  const std::string& reuseIdentifier);

  // Lays the row out and fills it; the gap line shows for the own row only.
  void refreshUIByisShowZibbPiaoCha(bool isShowZibbPiaoCha, const foundation::Value& dic);

  using AvatarTap = std::function<void(const std::string& userid)>;
  void setTapCommentAvatarBlock(AvatarTap block) { _tapCommentAvatarBlock = std::move(block); }

  std::shared_ptr<ui::ImageView> rankImageView() const { return _rankImageView; }
  std::shared_ptr<ui::Label> rankLabel() const { return _rankLabel; }
  std::shared_ptr<ui::ImageView> headImageView() const { return _headImageView; }
  std::shared_ptr<ui::Label> cricleName() const { return _cricleName; }
  std::shared_ptr<ui::Label> zibbPiaoChaLabel() const { return _zibbPiaoChaLabel; }
  std::shared_ptr<ui::Label> zibbPiaoNumLabel() const { return _zibbPiaoNumLabel; }
  std::shared_ptr<ui::Label> zibbPiaoLabel() const { return _zibbPiaoLabel; }
  std::shared_ptr<ui::View> underlineView() const { return _underlineView; }

 protected:
  ContributionTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void showUIHUD();
  void avatarTapped();

  AvatarTap _tapCommentAvatarBlock;
  std::string _userid;
  std::shared_ptr<ui::ImageView> _rankImageView;
  std::shared_ptr<ui::Label> _rankLabel;
  std::shared_ptr<ui::ImageView> _headImageView;
  std::shared_ptr<ui::Label> _cricleName;
  std::shared_ptr<ui::Label> _zibbPiaoChaLabel;
  std::shared_ptr<ui::Label> _zibbPiaoNumLabel;
  std::shared_ptr<ui::Label> _zibbPiaoLabel;
  std::shared_ptr<ui::View> _underlineView;
};
