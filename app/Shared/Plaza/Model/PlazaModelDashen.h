// One work of a star user: the shared work fields; the reply's "userid" fills
// dashenid and "work_pic" is kept as the reply's list.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Shared/Plaza/Model/PlazaWorkRecord.h"
#include "platform/foundation/Value.h"

class PlazaModelDashen : public PlazaWorkRecord {
 public:
  static std::shared_ptr<PlazaModelDashen> create(const foundation::Value& dictionary);

  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string dashenid;
  std::string praised;
  std::string time;
  foundation::Value work_pic = foundation::Value::array();
};
