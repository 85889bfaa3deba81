/*
 * Makes an empty record, then fills it from the parsed row with the inherited fillFromDic.
 */
#include "app/Comments/KPComments/KPCommentsDetailModel.h"

std::shared_ptr<KPCommentsDetailModel> KPCommentsDetailModel::initWithDic(const foundation::Value& item) {
  auto model = std::make_shared<KPCommentsDetailModel>();
  model->fillFromDic(item);
  return model;
}
