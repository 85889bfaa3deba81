// One hot tag: its id, name and picture path.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class ReMenClassNameModel {
 public:
  // Reads "label_id", "labelname" and "pic_url_2" (into pic_url).
  static std::shared_ptr<ReMenClassNameModel> initWithDataDic(const foundation::Value& dic);

  std::string label_id;
  std::string labelname;
  std::string pic_url;
};
