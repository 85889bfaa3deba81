/*
 * Converts one reply to the user's comment, together with the comment it answers, into a flat
 * record. Fields of the answered comment are filled only when "reply_data" is an object; otherwise
 * they keep their defaults. The getters for widths and decoded texts compute from the screen and
 * the stored contents, not from what the setters kept.
 */
#include "app/MessageCenter/Model/MessageCommentModel.h"

#include "app/MessageCenter/Model/MessageText.h"

using foundation::Value;

namespace {

// On a screen 375 wide the reply gets 375 - 83 = 292 and the quoted text 375 - 97 = 278.
constexpr double kCommentInsets = 67 + 16;
// The quoted text is laid out at the width of the label that shows it, so
// none of its lines are cut.
constexpr double kQuoteInsets = 67 + 15 + 15;

}  // namespace

std::shared_ptr<MessageCommentModel> MessageCommentModel::initWithDic(const Value& item) {
  auto model = std::make_shared<MessageCommentModel>();
  model->bookid = MessageText::field(item, "bookid");
  model->content = MessageText::field(item, "content");
  model->creat_at = MessageText::field(item, "creat_at");
  model->floor_id = MessageText::field(item, "floor_id");
  model->headurl = MessageText::field(item, "head");
  model->commentid = MessageText::field(item, "id");
  model->is_reply_del = MessageText::field(item, "is_reply_del");
  model->mes_id = MessageText::field(item, "mes_id");
  model->read_state = MessageText::field(item, "read_state");
  model->reply = MessageText::field(item, "reply");
  model->reply_count = MessageText::field(item, "reply_count");
  model->title = MessageText::field(item, "title");
  model->user_type = MessageText::field(item, "user_type");
  model->userName = MessageText::field(item, "username");
  model->user_id = MessageText::field(item, "userid");
  model->exp_lv_id = MessageText::field(foundation::dictValue(item, "user_lv_title"), "exp_lv_id");
  const Value* replyData = foundation::find(item, "reply_data");
  if (replyData && replyData->is_object()) {
    model->replyDataDic = *replyData;
    model->replyID = MessageText::field(*replyData, "id");
    // field() turns null into an empty text, which would make replyContent look present; this
    // check leaves it unset, so an empty comment differs from none.
    if (foundation::hasKey(*replyData, "content") && !foundation::isNull(*replyData, "content")) {
      model->replyContent = MessageText::field(*replyData, "content");
    }
    model->replyCreate_at = MessageText::field(*replyData, "creat_at");
    model->replyFloor_id = MessageText::field(*replyData, "floor_id");
    model->replyHead = MessageText::field(*replyData, "head");
    model->replyCountForMe = MessageText::field(*replyData, "reply_count");
    model->replyUserType = MessageText::field(*replyData, "user_type");
    model->replyUserName = MessageText::field(*replyData, "username");
    model->replyUserid = MessageText::field(*replyData, "userid");
  }
  return model;
}

double MessageCommentModel::maxWidth() const { return MessageText::screenWidth() - kCommentInsets; }

// Falls back to an empty text because this getter, unlike replyCommentStr(), cannot report a
// missing value.
std::string MessageCommentModel::mainCommentStr() const { return MessageText::unescaped(content).value_or(""); }

// Gives nullopt in two cases: there is no answered comment, or its escapes cannot be decoded.
std::optional<std::string> MessageCommentModel::replyCommentStr() const {
  if (!replyContent) return std::nullopt;
  return MessageText::unescaped(*replyContent);
}

// Depends on the screen alone, so it returns a width even when there is no quoted text; callers
// must check replyCommentStr() for that.
std::optional<double> MessageCommentModel::replyMaxWidth() const {
  return MessageText::screenWidth() - kQuoteInsets;
}
