// A comic of a tag list (its view_type picks the detail page).
#pragma once

#include <memory>

#include "app/Ranking/Class/ClassficationRecord.h"

class KPClassficationModel : public ClassficationRecord {
 public:
  static std::shared_ptr<KPClassficationModel> modelWithDictionary(const foundation::Value& dic) {
    auto model = std::make_shared<KPClassficationModel>();
    model->setValuesForKeysWithDictionary(dic);
    return model;
  }
};
