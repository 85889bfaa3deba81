/*
 * Copies one server record into a flat model of text values and decides which id the row points
 * to. Values from the nested dictionaries for the user's level and the answered comment are lifted
 * to the top level, so users of the model need not know the record's shape.
 */
#include "app/Circle/CircleHome/ZibbQuanCommentListModel.h"

std::shared_ptr<ZibbQuanCommentListModel> ZibbQuanCommentListModel::initWithDataDic(const foundation::Value& dic) {
  auto model = std::make_shared<ZibbQuanCommentListModel>();
  using foundation::stringValue;
  model->headUrl = stringValue(dic, "head");
  model->sendUserid = stringValue(dic, "userid");
  model->replyContent = stringValue(dic, "content");
  model->nikeName = stringValue(dic, "username");
  model->commentFrom = stringValue(dic, "from");
  model->level = stringValue(foundation::dictValue(dic, "user_lv_title"), "exp_lv_id");
  model->time = stringValue(dic, "creat_at");
  model->thid = stringValue(dic, "thid");
  model->reply_main_id = stringValue(dic, "reply_main_id");
  model->commentID = stringValue(dic, "id");
  model->is_reply_del = stringValue(dic, "is_reply_del");
  const foundation::Value& answered = foundation::dictValue(dic, "reply_data");
  model->ytUserid = stringValue(answered, "userid");
  model->yt_main_id = stringValue(answered, "reply_main_id");
  model->ytComment = stringValue(answered, "content");
  // The answered name stands in the outer record, unlike the three yt values above, which come
  // from "reply_data".
  model->ytName = stringValue(dic, "target_username");
  model->reply_from_type = stringValue(dic, "reply_from_type");
  model->work_id = stringValue(dic, "work_id");
  return model;
}

bool ZibbQuanCommentListModel::isCommentOnPost() const {
  // The type is kept as text and converted for the comparison.
  return foundation::integerValue(foundation::Value(reply_from_type)) == 1;
}

// Type "1" gives work_id; other types give this record's own reply_main_id, not yt_main_id of the
// answered comment.
std::string ZibbQuanCommentListModel::target() const { return isCommentOnPost() ? work_id : reply_main_id; }
