/*
 * Builds star records from a reply: listOfReply checks the reply and passes each list element to
 * create, whose key loop ends in setValueForKey.
 */
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"
#include "app/XFR/MHXfrReply.h"

std::shared_ptr<PlazaModelDashenList> PlazaModelDashenList::create(const foundation::Value& dictionary) {
  return createPlazaRecord<PlazaModelDashenList>(dictionary);
}

std::optional<std::vector<std::shared_ptr<PlazaModelDashenList>>> PlazaModelDashenList::listOfReply(
    const foundation::Value& reply) {
  const foundation::Value* list = foundation::find(reply, "data");
  // A failed reply gives no value, while an empty list gives an empty vector, so a caller can tell
  // the two apart.
  if (!MHXfrReply::isCodeZero(reply) || !list || !list->is_array()) return std::nullopt;
  std::vector<std::shared_ptr<PlazaModelDashenList>> stars;
  // An element that is no object still adds an empty record, so the result is as long as the list.
  for (const foundation::Value& entry : *list) stars.push_back(create(entry));
  return stars;
}

void PlazaModelDashenList::setValueForKey(const foundation::Value& value, std::string_view key) {
  setPlazaTextField({{"id", &ID},
                     {"nickname", &nickname},
                     {"head", &head},
                     {"userid", &userid},
                     {"work_num", &work_num},
                     {"attr", &attr}},
                    key, value);
}
