// Feeds any bytes as a page of the message centre: the unread count
// ("data"."new_num") and the items of "data"."data", read as the notice
// list, the comment-reply lists, the praise list and the plaza comment list
// read them. Every field is the item's text (a number as its digits, null or
// missing empty); a comment's decoded text is valid UTF-8 and encodes back to
// itself; a notice opens what every outside route may open.
#include <cstdlib>
#include <string>

#include "FuzzRouteCheck.h"
#include "FuzzTargets.h"
#include "app/MessageCenter/Model/CommentPraisedModel.h"
#include "app/MessageCenter/Model/MessageCommentModel.h"
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"
#include "app/MessageCenter/Model/MessageText.h"
#include "app/MessageCenter/Model/NotificationWholeUserModel.h"
#include "app/MessageCenter/PalzaComment/WorkReplyModel.h"
#include "app/Routes/AppRoute.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// The field holds the item's value under key as the message records keep it.
void checkField(const std::string& field, const Value& item, const char* key) {
  const Value* value = foundation::find(item, key);
  if (!value || value->is_null()) {
    if (!field.empty()) std::abort();
  } else if (value->is_string() && field != value->get_ref<const std::string&>()) {
    std::abort();
  }
}

void checkDecodedText(const std::string& decoded) {
  if (!foundation::text::isValidUTF8(decoded)) std::abort();
  if (MessageText::unescaped(foundation::text::percentEncode(decoded, "")) != decoded) std::abort();
}

void readNotice(const Value& item) {
  const auto notice = NotificationWholeUserModel::modelWithDic(item);
  checkField(notice->id, item, "id");
  checkField(notice->read_state, item, "read_state");
  checkField(notice->data_value, item, "data_value");
  if (notice->isRead() != (foundation::integerValue(Value(notice->read_state)) != 0)) std::abort();
  fuzz::checkRoute(AppRoute::forDataType(Value(notice->data_type), Value(notice->data_value)));
}

void readCommentReply(const Value& item) {
  const auto reply = MessageCommentModel::initWithDic(item);
  checkField(reply->commentid, item, "id");
  checkField(reply->content, item, "content");
  checkDecodedText(reply->mainCommentStr());
  const Value* answered = foundation::find(item, "reply_data");
  const bool hasAnswered = answered && answered->is_object();
  if (!hasAnswered && (reply->replyContent || !reply->replyDataDic.is_null() || !reply->replyID.empty())) std::abort();
  if (hasAnswered) checkField(reply->replyID, *answered, "id");
  if (const auto quoted = reply->replyCommentStr()) checkDecodedText(*quoted);
  if (reply->replyCommentStr() && !reply->replyContent) std::abort();
}

void readMyComment(const Value& item) {
  const auto comment = MessageCommentReplyModel::initWithDic(item);
  checkField(comment->commentID, item, "id");
  checkField(comment->content, item, "content");
  checkDecodedText(comment->mainCommentStr());
}

void readPraise(const Value& item) {
  const auto praise = CommentPraisedModel::initWithDic(item);
  checkField(praise->ID, item, "id");
  checkField(praise->content, item, "content");
  checkDecodedText(praise->mainCommentStr());
}

void readPlazaComment(const Value& item) {
  const auto comment = WorkReplyModel::initWithDataDic(item);
  checkField(comment->read_state, item, "read_state");
  if (comment->isUnread() != (comment->read_state == "0")) std::abort();
  checkDecodedText(comment->mainCommentStr());
}

}  // namespace

void fuzz::messageCenter(std::string_view bytes) {
  const auto decoded = foundation::parseJSON(bytes);
  const Value reply = decoded && decoded->is_object() ? *decoded : Value::object();
  MHXfrReply::isCodeZero(reply);
  const Value& data = foundation::dictValue(reply, "data");
  foundation::integerValue(data, "new_num");
  MessageText::levelImageName(foundation::stringValue(data, "exp_lv_id"));
  for (const Value& item : foundation::arrayValue(data, "data")) {
    readNotice(item);
    readCommentReply(item);
    readMyComment(item);
    readPraise(item);
    readPlazaComment(item);
  }
}
