/*
 * Builds a star's work by passing each reply pair to setValueForKey, which tries the picture list,
 * then the shared work fields, then its own three.
 */
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelDashen> PlazaModelDashen::create(const foundation::Value& dictionary) {
  return createPlazaRecord<PlazaModelDashen>(dictionary);
}

void PlazaModelDashen::setValueForKey(const foundation::Value& value, std::string_view key) {
  // A new list replaces the old one, so a value that is no array leaves it empty; an array of
  // object, null, object keeps two entries.
  if (key == "work_pic") {
    // Only object entries are pictures.
    work_pic = foundation::Value::array();
    if (value.is_array()) {
      for (const auto& entry : value) {
        if (entry.is_object()) work_pic.push_back(entry);
      }
    }
    return;
  }
  if (setWorkValueForKey(value, key)) return;
  setPlazaTextField({{"userid", &dashenid}, {"praised", &praised}, {"time", &time}}, key, value);
}
