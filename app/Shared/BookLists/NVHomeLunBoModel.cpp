/*
 * Copies a banner or topic item key by key into a new shared model. Nothing is checked: an item
 * lacking these keys still gives a model, with empty fields.
 */
#include "app/Shared/BookLists/NVHomeLunBoModel.h"

std::shared_ptr<NVHomeLunBoModel> NVHomeLunBoModel::initWithHomeLunBoDic(const foundation::Value& dic) {
  auto model = std::make_shared<NVHomeLunBoModel>();
  model->advertise_type = foundation::stringValue(dic, "advertise_type");
  model->cover = foundation::stringValue(dic, "cover");
  model->man_id = foundation::stringValue(dic, "man_id");
  model->title = foundation::stringValue(dic, "title");
  model->type = foundation::stringValue(dic, "type");
  model->type_str = foundation::stringValue(dic, "type_str");
  return model;
}
