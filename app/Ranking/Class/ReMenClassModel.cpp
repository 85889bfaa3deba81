/*
 * Turns a hot-tag reply into a model, handing each entry of "data" to ReMenClassNameModel and
 * keeping src_host once for the list.
 */
#include "app/Ranking/Class/ReMenClassModel.h"

std::shared_ptr<ReMenClassModel> ReMenClassModel::initWithDataDic(const foundation::Value& dic) {
  auto model = std::make_shared<ReMenClassModel>();
  model->src_host = foundation::stringValue(dic, "src_host");
  const foundation::Value tags = foundation::arrayValue(dic, "data");
  for (const foundation::Value& tag : tags) model->modelArr.push_back(ReMenClassNameModel::initWithDataDic(tag));
  return model;
}
