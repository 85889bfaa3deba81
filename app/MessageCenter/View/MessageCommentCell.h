// What the comment rows of the message lists share: a white card over the
// "efefef" gap (grey "e8e8e8" once read) with the user's avatar and level
// badge, name, time and a delete button, and the texts with emoticons the
// rows show below them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/General/Utility/FacingViewBaseCell.h"
#include "platform/foundation/Value.h"

namespace ui {
class Button;
class Label;
class RichTextLabel;
}  // namespace ui
class FacingCacheObject;
class LevelHeaderView;

class MessageCommentCell : public FacingViewBaseCell {
 public:
  std::function<void(ui::Button&)> deleteButtonBlock;

  const std::shared_ptr<ui::View>& bigView() const { return _bigView; }
  const std::shared_ptr<ui::Button>& deleteButton() const { return _deleteButton; }
  const std::shared_ptr<LevelHeaderView>& headImageView() const { return _headImageView; }

 protected:
  explicit MessageCommentCell(std::string reuseIdentifier);

  // The card with the avatar, name, delete button and time on it.
  void addCardViews();
  // The avatar at the top left, the name beside it and the time below it.
  void layOutCardTop(const foundation::Value& headDic, const std::string& name, const std::string& creatAt);
  // The card ends at bottom and turns grey when the row was read.
  void finishCard(double bottom, const std::string& readState);

  const std::shared_ptr<ui::Label>& nikeNameLabel() const { return _nikeNameLabel; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return _timeLabel; }

  // A text with emoticons, from its top.
  static std::shared_ptr<ui::RichTextLabel> commentLabel();
  static void showLayout(ui::RichTextLabel& label, const std::shared_ptr<FacingCacheObject>& layout);
  // The grey rounded box that quotes a comment.
  static std::shared_ptr<ui::View> quoteBox();

 private:
  std::shared_ptr<ui::View> _bigView;
  std::shared_ptr<LevelHeaderView> _headImageView;
  std::shared_ptr<ui::Label> _nikeNameLabel;
  std::shared_ptr<ui::Button> _deleteButton;
  std::shared_ptr<ui::Label> _timeLabel;
};
