// A template of the editor as the chooser shows it: its preview picture.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class TemplateModel {
 public:
  virtual ~TemplateModel() = default;

  std::string PreviewImageName;

  // Key-value filling: keys the record lacks are ignored.
  virtual void setValueForKey(const foundation::Value& value, const std::string& key);
};
