// A plaza work as the work-information reply describes it:
// the object "data" → "work_info". Every field is text as the reply gives
// it (empty when absent); readers convert where they need a number.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class WorksDetailModel {
 public:
  static std::shared_ptr<WorksDetailModel> create() { return std::make_shared<WorksDetailModel>(); }
  // "author", "content", "head", "page_count", "praise", "time", "userid",
  // "comment_num", "share_count", and "exp_lv_id" inside "user_lv_title"
  // (empty when that object is absent).
  static std::shared_ptr<WorksDetailModel> initDataWithDic(const foundation::Value& dic);

  std::string author;
  std::string content;
  std::string headURL;
  std::string page_count;
  std::string praise;
  std::string time;
  std::string userid;
  std::string comment_num;
  std::string share_count;
  std::string exp_lv_id;
};
