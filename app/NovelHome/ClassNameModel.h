// One tag of the novel class grid: id, name and picture path.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class ClassNameModel {
 public:
  static std::shared_ptr<ClassNameModel> initWithDataDic(const foundation::Value& dataDic);

  std::string label_id;
  std::string labelname;
  std::string pic_url;
};
