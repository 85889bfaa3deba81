#include "app/NovelHome/NVCollectRecommendModel.h"

std::shared_ptr<NVCollectRecommendModel> NVCollectRecommendModel::initWithDic(const foundation::Value& dic) {
  std::shared_ptr<NVCollectRecommendModel> model(new NVCollectRecommendModel());
  model->setValuesForKeysWithDictionary(dic);
  return model;
}

void NVCollectRecommendModel::setValueForKey(std::string_view key, const foundation::Value& value) {
  if (key == "thumb_big") {
    thumb_big = foundation::stringValue(value);
    return;
  }
  KPCollectRecommendModel::setValueForKey(key, value);
}
