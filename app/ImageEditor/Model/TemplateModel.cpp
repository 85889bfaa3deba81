/*
 * Fills the preview picture's name by key, ignoring values that are not text.
 */
#include "app/ImageEditor/Model/TemplateModel.h"

void TemplateModel::setValueForKey(const foundation::Value& value, const std::string& key) {
  if (key == "PreviewImageName" && value.is_string()) PreviewImageName = value.get<std::string>();
}
