/*
 * Turns server values into comment models in two ways: from a whole comment dictionary, or from
 * the answer to a comment just written together with its text. Both turn the time into display
 * text at once and do not keep the raw seconds. A field that neither sets stays an empty string.
 */
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"

#include "app/General/Categorys/NSDateUility.h"

using foundation::Value;

namespace {

// find gives null for a missing key, which is checked here before the value is read as text.
std::string commentText(const Value& dic, const char* key) {
  const Value* value = foundation::find(dic, key);
  return value ? foundation::stringValue(*value) : std::string();
}

}  // namespace

std::shared_ptr<PlazaPostsDetailCommentModel> PlazaPostsDetailCommentModel::initDataWithDic(const Value& dic) {
  auto model = create();
  model->commentID = commentText(dic, "id");
  model->userid = commentText(dic, "userid");
  model->username = commentText(dic, "username");
  model->head = commentText(dic, "head");
  const Value* creatAt = foundation::find(dic, "creat_at");
  // With no "creat_at" the formatter is handed an empty Value instead of a null pointer being
  // dereferenced.
  model->creat_at = NSDateUility::commentDateWithTimestamp(creatAt ? *creatAt : Value());
  model->content = commentText(dic, "content");
  model->support = commentText(dic, "support");
  model->reply_id = commentText(dic, "reply_id");
  model->work_id = commentText(dic, "work_id");
  model->thid = commentText(dic, "thid");
  model->reply_main_id = commentText(dic, "reply_main_id");
  model->reply_count = commentText(dic, "reply_count");
  model->target_userid = commentText(dic, "target_userid");
  model->target_username = commentText(dic, "target_username");
  model->floor_id = commentText(dic, "floor_id");
  model->floor_end_id = commentText(dic, "floor_end_id");
  model->top_index = commentText(dic, "top_index");
  return model;
}

// reply_id and reply_main_id both stay empty and therefore equal, so answersMainComment is true
// and shownReplyText gives the bare text. The content comes from the caller, not from data.
std::shared_ptr<PlazaPostsDetailCommentModel> PlazaPostsDetailCommentModel::sentWithData(const Value& data,
                                                                                       const std::string& text) {
  auto model = create();
  model->head = foundation::stringValue(data, "head");
  model->userid = foundation::stringValue(data, "userid");
  model->username = foundation::stringValue(data, "username");
  model->creat_at = NSDateUility::commentDateWithTimestamp(Value(foundation::stringValue(data, "time")));
  model->content = text;
  model->reply_count = "0";
  model->commentID = foundation::stringValue(data, "id");
  return model;
}

// With target_username "A" and content "hi", a reply to another reply reads "回复 A: hi".
std::string PlazaPostsDetailCommentModel::shownReplyText() const {
  if (answersMainComment()) return content;
  return "回复 " + target_username + ": " + content;
}
