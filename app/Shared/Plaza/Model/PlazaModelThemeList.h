// One theme in a theme list, filled by key ("id" fills ID).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class PlazaModelThemeList {
 public:
  static std::shared_ptr<PlazaModelThemeList> create(const foundation::Value& dictionary);

  // One keyed set; unknown keys are ignored.
  void setValueForKey(const foundation::Value& value, std::string_view key);

  std::string ID;
  std::string cdn;
  std::string title;
  std::string thumb;
  std::string label_id;
  std::string labelname;
  std::string create_time;
  std::string work_num;
  std::string bookid;
  std::string book_type;
  std::string introduction;
};
