// One plaza work in a waterfall: the shared work fields and the author's
// "userid".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Shared/Plaza/Model/PlazaWorkRecord.h"
#include "platform/foundation/Value.h"

class PlazaModelTheme : public PlazaWorkRecord {
 public:
  static std::shared_ptr<PlazaModelTheme> create(const foundation::Value& dictionary);

  // One keyed set; unknown keys are ignored.
  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string userid;
};
