/*
 * Copies five text fields of one reply object into a new record, each looked up by its own key, so
 * the order of the keys has no effect.
 */
#include "app/Shared/Plaza/Model/PlazaDetailModel.h"

std::shared_ptr<PlazaDetailModel> PlazaDetailModel::initWithDic(const foundation::Value& dictionary) {
  auto model = std::make_shared<PlazaDetailModel>();
  model->wBookid = foundation::stringValue(dictionary, "bookid");
  model->wID = foundation::stringValue(dictionary, "id");
  model->wThumb = foundation::stringValue(dictionary, "thumb");
  model->wTitle = foundation::stringValue(dictionary, "title");
  model->work_num = foundation::stringValue(dictionary, "work_num");
  return model;
}
