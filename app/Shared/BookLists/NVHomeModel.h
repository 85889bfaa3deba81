// A book of the novel home's recommend sections. Fields take the item's
// values as text; a missing key leaves "".
//
// show_label comes from a list of pairs (or that list as JSON text): the
// second member of the first pair, "小说" when that is empty. A null label, an
// empty list or a first pair with fewer than two members also give "小说".
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NVHomeModel {
 public:
  static constexpr const char* kDefaultLabel = "小说";

  static std::shared_ptr<NVHomeModel> initWithJingPinDic(const foundation::Value& dic);
  // The label of a "show_label" value by the rule above.
  static std::string showLabelFrom(const foundation::Value& showLabel);

  // Every field under the reply's key, as the novel detail page takes it
  // ("bookid", "title", "thumb", "thumb_big", "description", ...).
  foundation::Value dictionary() const;

  std::string bookid;
  std::string catid;
  std::string descriptionStr;  // "description"
  std::string gx_type;
  std::string thumb;
  std::string thumb_big;
  std::string title;
  std::string typeidStr;  // "typeid"
  std::string update_chapter_name;
  std::string recommend_des;
  std::string show_label;
  std::string show_str;
  std::string views;
};
