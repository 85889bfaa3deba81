// A zone title of the novel home: the name shown for a position id.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NVHomeTitleModel {
 public:
  static std::shared_ptr<NVHomeTitleModel> initWithHomeTitleDic(const foundation::Value& dic);

  std::string homeTitleName;  // "name"
  std::string posid;          // "1", "18", "21", "22", "23", "27"
  std::string thumb;
};
