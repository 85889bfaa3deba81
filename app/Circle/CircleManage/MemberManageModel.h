// One person of a circle as the member pages list them: the master or an
// assistant moderator.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class MemberManageModel {
 public:
  // Filled by key from a reply item; other keys are ignored.
  static std::shared_ptr<MemberManageModel> initWithDic(const foundation::Value& dic);

  std::string userid;
  std::string cid;
  std::string type;
  std::string nickname;
  std::string headpic;
};
