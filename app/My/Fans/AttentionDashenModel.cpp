/*
 * Turns one item of the following reply into a plain record of strings.
 */
#include "app/My/Fans/AttentionDashenModel.h"

AttentionDashenModel AttentionDashenModel::initWithDic(const foundation::Value& item, const std::string& cdn) {
  AttentionDashenModel model;
  model.id = foundation::stringValue(item, "id");
  model.nickname = foundation::stringValue(item, "nickname");
  model.head = foundation::stringValue(item, "head");
  model.userid = foundation::stringValue(item, "userid");
  model.work_num = foundation::stringValue(item, "work_num");
  model.attr = foundation::stringValue(item, "attr");
  model.concern_time = foundation::stringValue(item, "concern_time");
  model.concern_id = foundation::stringValue(item, "concern_id");
  // Not part of the item: the reply carries it once per page, so the caller passes it in and each
  // record keeps a copy.
  model.cdn = cdn;
  return model;
}
