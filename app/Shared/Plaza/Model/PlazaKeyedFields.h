// Filling a plaza record by key: each reply key that names one of the
// record's text fields sets it to the value's text form; other keys are
// ignored.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

using PlazaTextField = std::pair<std::string_view, std::string*>;

// Sets the field named key; false when no field has that key.
bool setPlazaTextField(const std::vector<PlazaTextField>& fields, std::string_view key,
                       const foundation::Value& value);

// A record filled by key from a reply object; an empty record for anything
// else.
template <class Record>
std::shared_ptr<Record> createPlazaRecord(const foundation::Value& dictionary) {
  auto record = std::make_shared<Record>();
  if (!dictionary.is_object()) return record;
  for (const auto& [key, value] : dictionary.items()) record->setValueForKey(value, key);
  return record;
}
