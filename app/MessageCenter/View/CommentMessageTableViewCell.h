// A row of the "评论回复" list: a white card with the replier's avatar and
// level badge, name, floor and time, a delete (own reply) or report button,
// the reply with emoticons, a grey box quoting the answered comment, the book
// it came from and a "回复" button. Taps go to the screen through the
// blocks; the row sends nothing itself.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/MessageCenter/View/MessageCommentCell.h"

namespace ui {
class Button;
class GestureRecognizer;
class Label;
class RichTextLabel;
}  // namespace ui
class MessageCommentModel;

class CommentMessageTableViewCell : public MessageCommentCell {
 public:
  static constexpr const char* kReuseIdentifier = "commentCell";

  static std::shared_ptr<CommentMessageTableViewCell> create(std::string reuseIdentifier = kReuseIdentifier);

  // The row height without the screen's gap: both texts' heights plus 124.5.
  static double heightForCellMainStr(const std::string& mainStr, double maxWidth,
                                     const std::optional<std::string>& relpyStr, double replyWidth);

  bool isComic() const { return _isComic; }
  void setIsComic(bool isComic) { _isComic = isComic; }
  const std::shared_ptr<MessageCommentModel>& dataModel() const { return _dataModel; }
  void setDataModel(std::shared_ptr<MessageCommentModel> dataModel);
  // Names the row's controls by its place: "commentMessage.reply.<row>", and
  // .delete, .quote and .text alike.
  void setRow(std::size_t row);

  std::function<void(ui::Button&)> replyButtonBlock;
  std::function<void(ui::GestureRecognizer&)> userReplyButtonBlock;
  std::function<void(const void*)> userButtonBlock;  // no view of the row calls it

  const std::shared_ptr<ui::Button>& replyButton() const { return _replyButton; }
  const std::shared_ptr<ui::View>& replyContentView() const { return _replyContentView; }
  const std::shared_ptr<ui::Label>& fromWhichBook() const { return _fromWhichBook; }

 protected:
  explicit CommentMessageTableViewCell(std::string reuseIdentifier);

 private:
  void showUIHUD();

  bool _isComic = true;
  std::shared_ptr<MessageCommentModel> _dataModel;
  std::shared_ptr<ui::Label> _authorFloor;
  std::shared_ptr<ui::RichTextLabel> _authorReply;
  std::shared_ptr<ui::View> _replyContentView;
  std::shared_ptr<ui::Label> _userNameLabel;
  std::shared_ptr<ui::Label> _userFloor;
  std::shared_ptr<ui::RichTextLabel> _userReplyLabel;
  std::shared_ptr<ui::Label> _fromWhichBook;
  std::shared_ptr<ui::Button> _replyButton;
};
