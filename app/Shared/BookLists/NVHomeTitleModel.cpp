/*
 * Reads one zone title by key; the reply's "name" goes to homeTitleName, the other keys to members
 * of the same name.
 */
#include "app/Shared/BookLists/NVHomeTitleModel.h"

std::shared_ptr<NVHomeTitleModel> NVHomeTitleModel::initWithHomeTitleDic(const foundation::Value& dic) {
  auto model = std::make_shared<NVHomeTitleModel>();
  model->homeTitleName = foundation::stringValue(dic, "name");
  model->posid = foundation::stringValue(dic, "posid");
  model->thumb = foundation::stringValue(dic, "thumb");
  return model;
}
