/*
 * Fills an application from a list item through a table that pairs each key with a string member,
 * so a new field needs a member and a row in that table.
 */
#include "app/Circle/CircleManage/SmallMasterModel.h"

#include "platform/foundation/KeyValueFill.h"

namespace {

const foundation::KeyValueFill<SmallMasterModel> kApplicationFields{
    {"userid", &SmallMasterModel::userid},         {"id", &SmallMasterModel::idStr},
    {"content", &SmallMasterModel::content},       {"createtime", &SmallMasterModel::createtime},
    {"nickname", &SmallMasterModel::nickname},     {"head", &SmallMasterModel::head},
};

}  // namespace

std::shared_ptr<SmallMasterModel> SmallMasterModel::initWithDic(const foundation::Value& dic) {
  auto model = std::make_shared<SmallMasterModel>();
  // Each call fills a new object, so reloading a list never reuses earlier models.
  kApplicationFields.fill(*model, dic);
  return model;
}
