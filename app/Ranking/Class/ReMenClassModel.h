// A list of hot tags with the host their picture paths hang under.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Ranking/Class/ReMenClassNameModel.h"

class ReMenClassModel {
 public:
  // Reads "src_host" and one tag per entry of "data", in order.
  static std::shared_ptr<ReMenClassModel> initWithDataDic(const foundation::Value& dic);

  std::string src_host;
  std::vector<std::shared_ptr<ReMenClassNameModel>> modelArr;
};
