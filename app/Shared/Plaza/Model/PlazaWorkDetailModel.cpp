/*
 * Keeps the block's picture base and turns each object in "same_theme" into a PlazaDetailModel, so
 * the base is stored once and not in the entries.
 */
#include "app/Shared/Plaza/Model/PlazaWorkDetailModel.h"

#include "app/Shared/Plaza/Model/PlazaDetailModel.h"

std::shared_ptr<PlazaWorkDetailModel> PlazaWorkDetailModel::initWithDic(const foundation::Value& dictionary) {
  auto model = std::make_shared<PlazaWorkDetailModel>();
  model->cdn = foundation::stringValue(dictionary, "cdn");
  for (const auto& entry : foundation::arrayValue(dictionary, "same_theme")) {
    if (entry.is_object()) model->modelArr.push_back(PlazaDetailModel::initWithDic(entry));
  }
  return model;
}
