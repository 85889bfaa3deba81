/*
 * Copies ten values of one reply dictionary into a new model without parsing or checking them, so
 * code that needs a number or a special case works on the text, as PlazaHitTexts::gapText does
 * with "0".
 */
#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"

std::shared_ptr<PlazaHitAndTaskModel> PlazaHitAndTaskModel::initDataWithDic(const foundation::Value& data) {
  auto model = std::make_shared<PlazaHitAndTaskModel>();
  model->signNum = foundation::stringValue(data, "sign_num");
  model->worksNum = foundation::stringValue(data, "works_num");
  model->commentNum = foundation::stringValue(data, "comment_num");
  model->userTicket = foundation::stringValue(data, "user_ticket");
  model->rankId = foundation::stringValue(data, "rank_num");
  model->circleName = foundation::stringValue(data, "circle_name");
  model->headUrl = foundation::stringValue(data, "head_url");
  model->ticketNum = foundation::stringValue(data, "ticket_num");
  model->count = foundation::stringValue(data, "count");
  model->cdn = foundation::stringValue(data, "cdn");
  return model;
}
