/*
 * Fills a banner from a reply object: create runs the shared key loop, which hands each pair to
 * setValueForKey, where the table picks the field.
 */
#include "app/Shared/Plaza/Model/PlazaModelAdvertise.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelAdvertise> PlazaModelAdvertise::create(const foundation::Value& dictionary) {
  return createPlazaRecord<PlazaModelAdvertise>(dictionary);
}

void PlazaModelAdvertise::setValueForKey(const foundation::Value& value, std::string_view key) {
  setPlazaTextField({{"id", &ID},
                     {"title", &title},
                     {"thumb", &thumb},
                     {"type", &type},
                     {"man_id", &man_id}},
                    key, value);
}
