/*
 * Converts one praise from the reply into a record of display texts. Level and title sit in nested
 * dictionaries, and the time is formatted at once, so its text does not age while the record is
 * held. The width and main comment are derived on each call, whatever their setters stored.
 */
#include "app/MessageCenter/Model/CommentPraisedModel.h"

#include "app/General/Categorys/NSDateUility.h"
#include "app/MessageCenter/Model/MessageText.h"

using foundation::Value;

std::shared_ptr<CommentPraisedModel> CommentPraisedModel::initWithDic(const Value& item) {
  auto model = std::make_shared<CommentPraisedModel>();
  model->ID = MessageText::field(item, "id");
  model->bookid = MessageText::field(item, "bookid");
  model->userid = MessageText::field(item, "userid");
  model->nickname = MessageText::field(item, "nickname");
  model->head = MessageText::field(item, "head");
  model->exp_lv_id = MessageText::field(foundation::dictValue(item, "user_lv_title"), "exp_lv_id");
  model->title_id = MessageText::field(foundation::dictValue(item, "user_title"), "cur_title");
  model->target_userid = MessageText::field(item, "target_userid");
  model->target_nickname = MessageText::field(item, "target_nickname");
  model->content = MessageText::field(item, "content");
  model->title = MessageText::field(item, "title");
  // A missing time is passed on as timestamp 0.
  const Value* time = foundation::find(item, "event_time");
  model->event_time = NSDateUility::commentDateWithTimestamp(time ? *time : Value(0));
  return model;
}

double CommentPraisedModel::maxWidth() const { return MessageText::screenWidth() - 48; }

// Decoded on each call from content, which stays escaped; text that cannot be decoded gives an
// empty comment.
std::string CommentPraisedModel::mainCommentStr() const { return MessageText::unescaped(content).value_or(""); }
