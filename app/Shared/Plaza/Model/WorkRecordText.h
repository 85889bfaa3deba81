// How the work records read a reply and how their readers convert a field:
// a text is kept as it is, a number as its text, a null or a missing key (or
// anything else) as an empty text; an empty text reads as 0. A list of records
// reads each element of a reply array; anything but an array reads as none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace workrecord {

inline std::string text(const foundation::Value& dic, std::string_view key) {
  const foundation::Value* value = foundation::find(dic, key);
  if (!value || value->is_null()) return {};
  return foundation::stringValue(*value);
}

inline std::int64_t integer(const std::string& field) { return foundation::integerValue(foundation::Value(field)); }
inline double number(const std::string& field) { return foundation::doubleValue(foundation::Value(field)); }

template <class Record>
std::vector<std::shared_ptr<Record>> list(const foundation::Value& array) {
  std::vector<std::shared_ptr<Record>> records;
  if (!array.is_array()) return records;
  for (const auto& element : array) records.push_back(Record::initDataWithDic(element));
  return records;
}

}  // namespace workrecord
