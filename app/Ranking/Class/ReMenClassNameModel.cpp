/*
 * Copies one tag entry into a fresh model through stringValue; the picture comes from the key
 * "pic_url_2", not "pic_url".
 */
#include "app/Ranking/Class/ReMenClassNameModel.h"

std::shared_ptr<ReMenClassNameModel> ReMenClassNameModel::initWithDataDic(const foundation::Value& dic) {
  auto model = std::make_shared<ReMenClassNameModel>();
  model->label_id = foundation::stringValue(dic, "label_id");
  model->labelname = foundation::stringValue(dic, "labelname");
  model->pic_url = foundation::stringValue(dic, "pic_url_2");
  return model;
}
