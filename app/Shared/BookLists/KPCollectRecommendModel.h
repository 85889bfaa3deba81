// One pick of a collect-recommend list, made from a reply item: every key
// is set by name, "description" into my_description and "typeid" into
// typeID; other keys are ignored. Texts take the text form of numbers.
// The novel list's item derives from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class KPCollectRecommendModel {
 public:
  static std::shared_ptr<KPCollectRecommendModel> initWithDic(const foundation::Value& dic);
  virtual ~KPCollectRecommendModel() = default;

  void setValuesForKeysWithDictionary(const foundation::Value& dic);
  // Subclasses take their own keys and pass the rest on.
  virtual void setValueForKey(std::string_view key, const foundation::Value& value);

  // The dictionary a detail page is opened with: "bookid", "title",
  // "thumb" and "view_type".
  foundation::Value bookDictionary() const;

  long index = 0;
  foundation::Value label = foundation::Value::array();
  foundation::Value labeltwo = foundation::Value::array();
  std::string author;
  std::string bookid;
  std::string catid;
  std::string my_description;
  std::string gx_type;
  std::string rank_id;
  std::string status_bz;
  std::string thumb;
  std::string title;
  std::string typeID;
  std::string update_chapter_name;
  std::string updatetime;
  std::string view_type;
  std::string views;
  std::string isCollect;

 protected:
  KPCollectRecommendModel() = default;
};
