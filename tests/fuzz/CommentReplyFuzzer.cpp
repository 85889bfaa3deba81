// Feeds any bytes as a page of comments or of a comment's replies, each item
// of its "data" list read by every comment record the comment screens use:
// the list comment (with its creation corrections), the detail pages'
// comment, the author zone's entry, a thread's reply and the reply page.
// Fields hold the served texts; a comment's quoted answer is there exactly
// when it answers a live comment; a record written back as a reply item and
// read again holds the same; a reply page has one record for each item that
// is an object.
#include <cstdlib>
#include <string>

#include "FuzzReplyChecks.h"
#include "FuzzTargets.h"
#include "app/Comments/KPComments/CommentReplyPage.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/TMCommentsDetailModel.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// A dictionary field keeps the served value; a missing key leaves it null.
void checkServedValue(const Value& field, const Value& item, const char* key) {
  const Value* served = foundation::find(item, key);
  if (field != (served ? *served : Value())) std::abort();
}

template <class Record>
void checkWrittenBack(const Record& record) {
  Record again;
  again.setValuesForKeysWithDictionary(record.dictionary());
  if (again.dictionary() != record.dictionary()) std::abort();
}

void readListComment(const Value& item) {
  const auto comment = TMCommentModel::initWithDic(item);
  for (const char* key : {"cdn", "bookid", "chapterid", "creat_at", "floor_id", "head", "is_reply_del", "mes_id",
                          "reply", "reply_count", "user_type", "userid", "username", "vip", "top_index", "support",
                          "nickname", "event_time"}) {
    fuzz::checkServedText(foundation::stringValue(comment->dictionary(), key), item, key);
  }
  fuzz::checkServedText(comment->ID, item, "id");
  const Value* praised = foundation::find(item, "is_praise");
  if (!praised || praised->is_null()) {
    if (comment->is_praise != "0") std::abort();
  } else {
    fuzz::checkServedText(comment->is_praise, item, "is_praise");
  }
  if (!foundation::text::isValidUTF8(comment->content) || comment->mainCommentStr() != comment->content) std::abort();
  checkServedValue(comment->reply_data, item, "reply_data");
  checkServedValue(comment->user_lv_title, item, "user_lv_title");
  checkServedValue(comment->user_title, item, "user_title");
  checkServedValue(comment->chapter_info, item, "chapter_info");
  const bool answersLiveComment = foundation::intValue(Value(comment->mes_id)) >= 1 &&
                                  foundation::intValue(Value(comment->is_reply_del)) == 0;
  const auto quoted = comment->replyCommentStr();
  if (quoted.has_value() != answersLiveComment) std::abort();
  if (quoted && !quoted->starts_with(foundation::stringValue(comment->reply_data, "username") + ": ")) std::abort();
  checkWrittenBack(*comment);
}

void readDetailComment(const Value& item) {
  const auto comment = CommentModel::modelWithDictionary(item);
  fuzz::checkServedText(comment->content, item, "content");
  fuzz::checkServedText(comment->from, item, "from");
  fuzz::checkServedText(comment->is_praise, item, "is_praise");
  fuzz::checkServedText(comment->ID, item, "id");
  checkWrittenBack(*comment);
}

void readAuthorEntry(const Value& item) {
  const auto entry = AuthorCommentModel::modelWithDictionary(item);
  fuzz::checkServedText(entry->ID, item, "id");
  fuzz::checkServedText(entry->bookid, item, "bookid");
  fuzz::checkServedText(entry->content, item, "content");
  fuzz::checkServedText(entry->mes_id, item, "mes_id");
  fuzz::checkServedText(entry->reply, item, "reply");
  fuzz::checkServedText(entry->reply_count, item, "reply_count");
  fuzz::checkServedText(entry->is_reply_del, item, "is_reply_del");
  checkServedValue(entry->reply_data, item, "reply_data");
  checkServedValue(entry->user_lv_title, item, "user_lv_title");
}

template <class Reply>
void readThreadReply(const Value& item) {
  const auto reply = Reply::initWithDic(item);
  fuzz::checkServedText(reply->ID, item, "id");
  fuzz::checkServedText(reply->target_username, item, "target_username");
  fuzz::checkServedText(reply->target_userid, item, "target_userid");
  fuzz::checkServedText(reply->floor_id, item, "floor_id");
  fuzz::checkServedText(reply->target_floor_id, item, "target_floor_id");
  if (!foundation::text::isValidUTF8(reply->content)) std::abort();
  if (reply->mainCommentStr() != "对 " + reply->target_username + " 说：" + reply->content) std::abort();
  checkServedValue(reply->reply_data, item, "reply_data");
  checkWrittenBack(*reply);
}

void readReplyPage(const Value& items) {
  Value layouts;
  const auto page = CommentReplyPage::models(items, "楼主", layouts);
  std::size_t objects = 0;
  if (items.is_array()) {
    for (const Value& item : items) objects += item.is_object() ? 1 : 0;
  }
  if (page.size() != objects || !layouts.is_array() || layouts.size() != objects) std::abort();
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i]->mainCommentUserName != "楼主") std::abort();
    if (foundation::stringValue(layouts[i], "commentStr") != page[i]->mainCommentStr()) std::abort();
  }
}

}  // namespace

void fuzz::commentReply(std::string_view bytes) {
  const Value reply = replyObject(bytes);
  MHXfrReply::isCodeZero(reply);
  const Value& data = foundation::dictValue(reply, "data");
  foundation::stringValue(data, "comment_num");
  const Value* items = foundation::find(data, "data");
  for (const Value& item : foundation::arrayValue(data, "data")) {
    readListComment(item);
    readDetailComment(item);
    readAuthorEntry(item);
    readThreadReply<TMCommentsDetailModel>(item);
    readThreadReply<KPCommentsDetailModel>(item);
  }
  readReplyPage(items ? *items : Value());
}
