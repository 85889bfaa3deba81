// One star user in a star list, filled by key ("id" fills ID); attr is a
// JSON object in text form.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class PlazaModelDashenList {
 public:
  static std::shared_ptr<PlazaModelDashenList> create(const foundation::Value& dictionary);
  // The stars of a reply's "data" list; nothing when the reply failed or
  // holds no list.
  static std::optional<std::vector<std::shared_ptr<PlazaModelDashenList>>> listOfReply(const foundation::Value& reply);

  // One keyed set; unknown keys are ignored.
  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string ID;
  std::string nickname;
  std::string head;
  std::string userid;
  std::string work_num;
  std::string attr;
};
