/*
 * Copies one reply item's three texts by key into a new model, leaving the picture path without
 * its host.
 */
#include "app/NovelHome/ClassNameModel.h"

std::shared_ptr<ClassNameModel> ClassNameModel::initWithDataDic(const foundation::Value& dataDic) {
  auto model = std::make_shared<ClassNameModel>();
  model->label_id = foundation::stringValue(dataDic, "label_id");
  model->labelname = foundation::stringValue(dataDic, "labelname");
  model->pic_url = foundation::stringValue(dataDic, "pic_url");
  return model;
}
