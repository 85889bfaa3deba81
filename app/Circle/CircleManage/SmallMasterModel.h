// One pending application to become an assistant moderator of a circle.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class SmallMasterModel {
 public:
  // Filled by key from a list item; "id" goes to idStr, other keys are ignored.
  static std::shared_ptr<SmallMasterModel> initWithDic(const foundation::Value& dic);

  std::string userid;
  std::string idStr;
  std::string content;
  std::string createtime;
  std::string nickname;
  std::string head;
};
