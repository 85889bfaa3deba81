// A book of the novel home's rank strip. Fields take the item's values as
// text; a missing key leaves "".
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class NVZheBenModel {
 public:
  static std::shared_ptr<NVZheBenModel> initWithRankDic(const foundation::Value& dic);

  // The fields the novel detail page opens with ("bookid", "title",
  // "thumb", "thumb_big", "author", "description", ...).
  foundation::Value dictionary() const;

  std::string author;
  std::string bookid;
  std::string catid;
  std::string descriptionStr;  // "description"
  std::string rank_id;
  std::string thumb;
  std::string thumb_big;
  std::string title;
  std::string typeidStr;  // "typeid"
  std::string update_chapter_name;
  std::string updatetime;
};
