/*
 * Returns the value itself and not a pointer into the dictionary; a caller cannot tell a missing
 * key from a stored empty text.
 */
#include "app/General/Categorys/NSDictionaryMHCommon.h"

#include <string>

#include "platform/foundation/DebugLog.h"

foundation::Value NSDictionaryMHCommon::objectForMHKey(const foundation::Value& dictionary, std::string_view key) {
  if (const foundation::Value* value = foundation::find(dictionary, key)) return *value;
  foundation::debugLog("[字典对应的key:\"" + std::string(key) + "\"不存在]");
  return "";
}
