/*
 * Turns a reply item into a person model through a table pairing each key with a string member.
 */
#include "app/Circle/CircleManage/MemberManageModel.h"

#include "platform/foundation/KeyValueFill.h"

namespace {

// A new model field needs an entry here too, or it stays empty.
const foundation::KeyValueFill<MemberManageModel> kMemberFields{
    {"userid", &MemberManageModel::userid},   {"cid", &MemberManageModel::cid},
    {"type", &MemberManageModel::type},       {"nickname", &MemberManageModel::nickname},
    {"headpic", &MemberManageModel::headpic},
};

}  // namespace

std::shared_ptr<MemberManageModel> MemberManageModel::initWithDic(const foundation::Value& dic) {
  auto model = std::make_shared<MemberManageModel>();
  kMemberFields.fill(*model, dic);
  return model;
}
