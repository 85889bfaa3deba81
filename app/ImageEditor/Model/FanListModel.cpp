/*
 * Builds a chapter record from a dictionary, with nothing marked or selected yet.
 */
#include "app/ImageEditor/Model/FanListModel.h"

std::shared_ptr<FanListModel> FanListModel::create(const foundation::Value& dictionary) {
  auto model = std::make_shared<FanListModel>();
  model->chapterTitle = foundation::stringValue(dictionary, "name");
  model->carid = foundation::stringValue(dictionary, "cid");
  // "cid" wins when both are present; "carid" is read only if it gave no text.
  if (model->carid.empty()) model->carid = foundation::stringValue(dictionary, "carid");
  model->bookid = foundation::stringValue(dictionary, "bookid");
  return model;
}
