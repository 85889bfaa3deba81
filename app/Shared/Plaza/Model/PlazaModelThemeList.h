// One theme in a theme list, filled by key ("id" fills ID).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class PlazaModelThemeList {
 public:
  static std::shared_ptr<PlazaModelThemeList> create(const foundation::Value& dictionary);
  // The themes of a reply's "data" object: its "data" list, each theme with
  // the object's picture host "cdn".
  static std::vector<std::shared_ptr<PlazaModelThemeList>> listOfData(const foundation::Value& data);
  // The same from a whole reply; nothing when the reply failed or holds no
  // list.
  static std::optional<std::vector<std::shared_ptr<PlazaModelThemeList>>> listOfReply(const foundation::Value& reply);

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
