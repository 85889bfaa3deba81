// One fan of the user, from an item of the fans reply.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class FansModel {
 public:
  static FansModel initWithDataDic(const foundation::Value& item);

  std::string picURL;
  std::string nameString;
  std::string postNum;
  std::string ids;
  std::string userid;
};
