// The novel class grid's data, from the tag-list reply's "data": the
// pictures' host and one ClassNameModel per item of its "data", in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class ClassNameModel;

class ClassModel {
 public:
  static std::shared_ptr<ClassModel> initWithDataDic(const foundation::Value& dataDic);

  std::string src_host;
  std::vector<std::shared_ptr<ClassNameModel>> modelArr;
};
