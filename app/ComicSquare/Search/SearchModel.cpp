/*
 * Walks the pairs of a decoded object and keeps the known ones as text.
 */
#include "app/ComicSquare/Search/SearchModel.h"

std::shared_ptr<SearchModel> SearchModel::create(const foundation::Value& dictionary) {
  auto model = std::make_shared<SearchModel>();
  if (!dictionary.is_object()) return model;
  for (const auto& [key, value] : dictionary.items()) {
    if (key == "id") model->ID = foundation::stringValue(value);
    // Two keys feed one field: if both are present, the one visited last wins.
    if (key == "content" || key == "match") model->content = foundation::stringValue(value);
    if (key == "type") model->type = foundation::stringValue(value);
  }
  return model;
}
