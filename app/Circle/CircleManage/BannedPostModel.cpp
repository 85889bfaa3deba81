/*
 * Turns one reply item into a new shared model, reading each field as text under a key spelled
 * exactly like its member, prohibit_creattiem included, so renaming either side breaks the pair.
 */
#include "app/Circle/CircleManage/BannedPostModel.h"

std::shared_ptr<BannedPostModel> BannedPostModel::modelWithDictionary(const foundation::Value& item) {
  auto model = std::make_shared<BannedPostModel>();
  model->userid = foundation::stringValue(item, "userid");
  model->cid = foundation::stringValue(item, "cid");
  model->prohibittime = foundation::stringValue(item, "prohibittime");
  model->prohibit_creattiem = foundation::stringValue(item, "prohibit_creattiem");
  model->nickname = foundation::stringValue(item, "nickname");
  model->head = foundation::stringValue(item, "head");
  return model;
}
