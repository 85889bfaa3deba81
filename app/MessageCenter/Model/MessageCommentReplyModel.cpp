/*
 * Converts one of the user's own comments into a record of texts, with the level taken from the
 * nested "user_lv_title". Content is kept escaped and decoded whenever it is asked for, so a
 * changed content shows up without further steps.
 */
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"

#include "app/MessageCenter/Model/MessageText.h"

using foundation::Value;

std::shared_ptr<MessageCommentReplyModel> MessageCommentReplyModel::initWithDic(const Value& item) {
  auto model = std::make_shared<MessageCommentReplyModel>();
  model->bookid = MessageText::field(item, "bookid");
  model->content = MessageText::field(item, "content");
  model->creat_at = MessageText::field(item, "creat_at");
  model->floor_id = MessageText::field(item, "floor_id");
  model->head = MessageText::field(item, "head");
  model->commentID = MessageText::field(item, "id");
  model->mes_id = MessageText::field(item, "mes_id");
  model->read_state = MessageText::field(item, "read_state");
  model->reply = MessageText::field(item, "reply");
  model->reply_count = MessageText::field(item, "reply_count");
  model->reply_time = MessageText::field(item, "reply_time");
  model->user_type = MessageText::field(item, "user_type");
  model->username = MessageText::field(item, "username");
  model->replyUserid = MessageText::field(item, "userid");
  model->exp_lv_id = MessageText::field(foundation::dictValue(item, "user_lv_title"), "exp_lv_id");
  return model;
}

// Computed from the current screen on each call, ignoring the value given to setMaxWidth(); a
// screen 375 wide gives 278.
double MessageCommentReplyModel::maxWidth() const { return MessageText::screenWidth() - 67 - 30; }

// Text that cannot be decoded yields an empty comment, not the raw escapes.
std::string MessageCommentReplyModel::mainCommentStr() const {
  return MessageText::unescaped(content).value_or("");
}
