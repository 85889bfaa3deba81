// Dictionary reads that never give nothing.
#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

class NSDictionaryMHCommon {
 public:
  // The value under key; for a missing key the empty text, after a debug line.
  static foundation::Value objectForMHKey(const foundation::Value& dictionary, std::string_view key);
};
