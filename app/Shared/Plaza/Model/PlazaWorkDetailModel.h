// A theme's block of same-theme entries: the image-server base and the
// entries of "same_theme" in order (entries that are not objects are left
// out).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class PlazaDetailModel;

class PlazaWorkDetailModel {
 public:
  static std::shared_ptr<PlazaWorkDetailModel> initWithDic(const foundation::Value& dictionary);

  std::string cdn;
  std::vector<std::shared_ptr<PlazaDetailModel>> modelArr;
};
