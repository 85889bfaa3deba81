// Filling a plaza record by key: each reply key that names one of the
// record's text fields sets it to the value's text form; other keys are
// ignored.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

using PlazaTextField = std::pair<std::string_view, std::string*>;

// Sets the field named key; false when no field has that key.
bool setPlazaTextField(const std::vector<PlazaTextField>& fields, std::string_view key,
                       const foundation::Value& value);
