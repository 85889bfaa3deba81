#include "app/MessageCenter/PalzaComment/WorkReplyModel.h"

#include "app/MessageCenter/Model/MessageText.h"

using foundation::Value;

std::shared_ptr<WorkReplyModel> WorkReplyModel::initWithDataDic(const Value& item) {
  auto model = std::make_shared<WorkReplyModel>();
  model->bookid = MessageText::field(item, "bookid");
  model->contentStr = MessageText::field(item, "content");
  model->creat_at = MessageText::field(item, "creat_at");
  model->floor_id = MessageText::field(item, "floor_id");
  model->head = MessageText::field(item, "head");
  model->ids = MessageText::field(item, "id");
  model->mes_id = MessageText::field(item, "mes_id");
  model->read_state = MessageText::field(item, "read_state");
  model->userName = MessageText::field(item, "username");
  model->reply = MessageText::field(item, "reply");
  model->m_floor_id = MessageText::field(item, "m_floor_id");
  model->exp_lv_id = MessageText::field(foundation::dictValue(item, "user_lv_title"), "exp_lv_id");
  return model;
}

double WorkReplyModel::maxWidth() const {
  const double width = MessageText::screenWidth();
  return width - (74 * width / 720 + 10) - 23;
}

std::string WorkReplyModel::mainCommentStr() const { return MessageText::unescaped(contentStr).value_or(""); }
