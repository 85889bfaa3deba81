/*
 * Fills a work by key, trying the shared work fields first and the record's own "userid" only when
 * those do not take the key.
 */
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelTheme> PlazaModelTheme::create(const foundation::Value& dictionary) {
  return createPlazaRecord<PlazaModelTheme>(dictionary);
}

void PlazaModelTheme::setValueForKey(const foundation::Value& value, std::string_view key) {
  if (setWorkValueForKey(value, key)) return;
  setPlazaTextField({{"userid", &userid}}, key, value);
}
