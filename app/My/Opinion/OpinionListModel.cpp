/*
 * Copies the id, content, time and status of one reply item into a model, each read as text.
 */
#include "app/My/Opinion/OpinionListModel.h"

OpinionListModel OpinionListModel::initWithDic(const foundation::Value& item) {
  OpinionListModel model;
  model.id = foundation::stringValue(item, "id");
  model.content = foundation::stringValue(item, "content");
  model.time = foundation::stringValue(item, "time");
  model.status = foundation::stringValue(item, "status");
  return model;
}
