// One user who praised a plaza work, from one object of
// "data" → "work_praise": "userid", "event_time", "head". The objects'
// "nickname" is read from the objects themselves by the work header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class WorkPraiseModel {
 public:
  static std::shared_ptr<WorkPraiseModel> create() { return std::make_shared<WorkPraiseModel>(); }
  static std::shared_ptr<WorkPraiseModel> initDataWithDic(const foundation::Value& dic);
  static std::vector<std::shared_ptr<WorkPraiseModel>> listWithArray(const foundation::Value& array);

  std::string praiseuserID;
  std::string praiseEventTime;
  std::string praiseHeadURL;
};
