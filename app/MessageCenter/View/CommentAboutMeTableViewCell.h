// A row of the "我的评论" list: a white card with the user's avatar and level
// badge, name and time, a delete button, and a grey box with the comment
// (emoticons included) and its number of replies. A tap on the delete button
// or on the box goes to the screen through the blocks.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/MessageCenter/View/MessageCommentCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class RichTextLabel;
}  // namespace ui
class MessageCommentReplyModel;

class CommentAboutMeTableViewCell : public MessageCommentCell {
 public:
  static constexpr const char* kReuseIdentifier = "aboutMeCell";

  static std::shared_ptr<CommentAboutMeTableViewCell> create(std::string reuseIdentifier = kReuseIdentifier);

  // The row height without the screen's gap: the text's height plus 105.5.
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth);

  const std::shared_ptr<MessageCommentReplyModel>& dataModel() const { return _dataModel; }
  void setDataModel(std::shared_ptr<MessageCommentReplyModel> dataModel);
  // Names the row's controls by its place: "aboutMe.content.<row>", and
  // .delete and .text alike.
  void setRow(std::size_t row);

  std::function<void(ui::Button&)> clickContentBlock;

  const std::shared_ptr<ui::Button>& clickContentButton() const { return _clickContentButton; }
  const std::shared_ptr<ui::Label>& commentNumLabel() const { return _commentNumLabel; }

 protected:
  explicit CommentAboutMeTableViewCell(std::string reuseIdentifier);

 private:
  void showUIHUD();

  std::shared_ptr<MessageCommentReplyModel> _dataModel;
  std::shared_ptr<ui::View> _replyContentView;
  std::shared_ptr<ui::RichTextLabel> _userReplyLabel;
  std::shared_ptr<ui::ImageView> _smCommentView;
  std::shared_ptr<ui::Label> _commentNumLabel;
  std::shared_ptr<ui::Button> _clickContentButton;
};
