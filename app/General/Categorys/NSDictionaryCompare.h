// Ordering of records by their "creat_at" time, newest first.
#pragma once

#include "platform/foundation/Value.h"

class NSDictionaryCompare {
 public:
  static constexpr int kOrderedSame = 0;
  static constexpr int kOrderedDescending = 1;

  // kOrderedDescending when record's "creat_at" is earlier than other's,
  // kOrderedSame otherwise.
  static int compare(const foundation::Value& record, const foundation::Value& other);
};
