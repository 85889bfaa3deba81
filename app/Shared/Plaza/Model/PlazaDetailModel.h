// One entry of a theme's same-theme block.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class PlazaDetailModel {
 public:
  static std::shared_ptr<PlazaDetailModel> initWithDic(const foundation::Value& dictionary);

  std::string wBookid;
  std::string wID;
  std::string wThumb;
  std::string wTitle;
  std::string work_num;
};
