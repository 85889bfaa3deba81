#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelDashenList> PlazaModelDashenList::create(const foundation::Value& dictionary) {
  return createPlazaRecord<PlazaModelDashenList>(dictionary);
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
