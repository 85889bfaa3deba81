// One suggestion of the user, from an item of the list reply.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class OpinionListModel {
 public:
  static OpinionListModel initWithDic(const foundation::Value& item);

  std::string id;
  std::string content;
  std::string time;    // seconds since 1970
  std::string status;  // "1": a reply not yet read
};
