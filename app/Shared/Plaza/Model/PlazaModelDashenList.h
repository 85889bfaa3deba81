// One star user in a star list, filled by key ("id" fills ID); attr is a
// JSON object in text form.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class PlazaModelDashenList {
 public:
  static std::shared_ptr<PlazaModelDashenList> create(const foundation::Value& dictionary);

  // One keyed set; unknown keys are ignored.
  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string ID;
  std::string nickname;
  std::string head;
  std::string userid;
  std::string work_num;
  std::string attr;
};
