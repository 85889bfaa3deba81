/*
 * Copies the fields the fans list needs from one reply item into strings.
 */
#include "app/My/Fans/FansModel.h"

FansModel FansModel::initWithDataDic(const foundation::Value& item) {
  FansModel model;
  // The member names differ from the reply's keys, so check both when adding one.
  model.picURL = foundation::stringValue(item, "head");
  model.nameString = foundation::stringValue(item, "nickname");
  model.postNum = foundation::stringValue(item, "work_num");
  model.ids = foundation::stringValue(item, "id");
  model.userid = foundation::stringValue(item, "userid");
  return model;
}
