/*
 * Builds a picker page from a dictionary; the server base comes separately, and imageURL() later
 * joins it to the path without adding a slash.
 */
#include "app/ImageEditor/Model/FanItemModel.h"

std::shared_ptr<FanItemModel> FanItemModel::create(const foundation::Value& dictionary, std::string cdn) {
  auto model = std::make_shared<FanItemModel>();
  model->image = foundation::stringValue(dictionary, "image");
  model->carid = foundation::stringValue(dictionary, "carid");
  model->ID = foundation::stringValue(dictionary, "id");
  model->cdn = std::move(cdn);
  return model;
}
