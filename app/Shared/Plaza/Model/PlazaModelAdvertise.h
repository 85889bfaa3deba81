// One banner of the plaza home, filled by key ("id" fills ID).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class PlazaModelAdvertise {
 public:
  static std::shared_ptr<PlazaModelAdvertise> create(const foundation::Value& dictionary);

  // One keyed set; unknown keys are ignored.
  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string ID;
  std::string title;
  std::string thumb;
  std::string type;
  std::string man_id;
};
