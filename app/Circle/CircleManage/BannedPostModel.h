// One banned user of a circle, as the banned list's reply item gives it.
// Every field is text; numbers arrive as their text.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class BannedPostModel {
 public:
  // Filled by key; keys the record does not have are left out.
  static std::shared_ptr<BannedPostModel> modelWithDictionary(const foundation::Value& item);

  std::string userid;
  std::string cid;
  std::string prohibittime;
  std::string prohibit_creattiem;
  std::string nickname;
  std::string head;
};
