// One user the logged-in user follows, from an item of the following reply.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class AttentionDashenModel {
 public:
  // `cdn` is the page's "data"."cdn".
  static AttentionDashenModel initWithDic(const foundation::Value& item, const std::string& cdn);

  std::string id;
  std::string nickname;
  std::string head;
  std::string userid;
  std::string work_num;
  std::string attr;
  std::string concern_time;
  std::string concern_id;
  std::string cdn;
};
