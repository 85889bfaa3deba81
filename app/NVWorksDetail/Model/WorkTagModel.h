// One tag of a plaza work, from one object of "data" →
// "work_tag": "id", "tag_name", "event_time", "count".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class WorkTagModel {
 public:
  static std::shared_ptr<WorkTagModel> create() { return std::make_shared<WorkTagModel>(); }
  static std::shared_ptr<WorkTagModel> initDataWithDic(const foundation::Value& dic);
  static std::vector<std::shared_ptr<WorkTagModel>> listWithArray(const foundation::Value& array);

  std::string tagID;
  std::string tagName;
  std::string tagTime;
  std::string tagCount;
};
