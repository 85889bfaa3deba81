// Reading the servers' reply envelope {"code","data","msg"}.
#pragma once

#include "platform/foundation/Value.h"

class MHXfrReply {
 public:
  // Whether the reply carries a "code" equal to 0, as a number or as text.
  static bool isCodeZero(const foundation::Value& reply);
};
