/*
 * Turns a tag-list reply into a model, keeping the items' order so that a grid index is also an
 * index into modelArr.
 */
#include "app/NovelHome/ClassModel.h"

#include "app/NovelHome/ClassNameModel.h"

std::shared_ptr<ClassModel> ClassModel::initWithDataDic(const foundation::Value& dataDic) {
  auto model = std::make_shared<ClassModel>();
  model->src_host = foundation::stringValue(dataDic, "src_host");
  for (const foundation::Value& item : foundation::arrayValue(dataDic, "data")) {
    model->modelArr.push_back(ClassNameModel::initWithDataDic(item));
  }
  return model;
}
