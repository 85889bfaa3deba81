/*
 * Converts one notice from the reply into a record of texts, numbers included. The read state is
 * kept as text too and is interpreted only when isRead() is called, so assigning read_state later
 * changes the answer at once.
 */
#include "app/MessageCenter/Model/NotificationWholeUserModel.h"

#include "app/MessageCenter/Model/MessageText.h"

std::shared_ptr<NotificationWholeUserModel> NotificationWholeUserModel::modelWithDic(const foundation::Value& item) {
  auto model = std::make_shared<NotificationWholeUserModel>();
  model->id = MessageText::field(item, "id");
  model->title = MessageText::field(item, "title");
  model->content = MessageText::field(item, "content");
  model->time = MessageText::field(item, "time");
  model->thumb = MessageText::field(item, "thumb");
  model->read_state = MessageText::field(item, "read_state");
  model->data_type = MessageText::field(item, "data_type");
  model->data_value = MessageText::field(item, "data_value");
  model->data_id = MessageText::field(item, "data_id");
  model->event = MessageText::field(item, "event");
  model->type = MessageText::field(item, "type");
  return model;
}

// The text is read as an integer: "0" means unread, "1" or another nonzero number read.
bool NotificationWholeUserModel::isRead() const { return foundation::integerValue(foundation::Value(read_state)) != 0; }
