/*
 * Looks a key up in the caller's table of names and pointers and writes the value's text through
 * the matching pointer.
 */
#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

bool setPlazaTextField(const std::vector<PlazaTextField>& fields, std::string_view key,
                       const foundation::Value& value) {
  for (const auto& [name, field] : fields) {
    if (name == key) {
      *field = foundation::stringValue(value);
      return true;
    }
  }
  return false;
}
