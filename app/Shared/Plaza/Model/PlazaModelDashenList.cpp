#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"

#include "app/Shared/Plaza/Model/PlazaKeyedFields.h"

std::shared_ptr<PlazaModelDashenList> PlazaModelDashenList::create(const foundation::Value& dictionary) {
  auto model = std::make_shared<PlazaModelDashenList>();
  if (!dictionary.is_object()) return model;
  for (const auto& [key, value] : dictionary.items()) model->setValueForKey(value, key);
  return model;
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
