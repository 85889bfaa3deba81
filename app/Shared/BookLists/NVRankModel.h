// A book of a novel rank list. Every key of the item sets the field of the
// same name, "typeid" sets typeID and "description" descriptionStr; other
// keys are ignored. Values are kept as text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class NVRankModel {
 public:
  static std::shared_ptr<NVRankModel> initWithRankDic(const foundation::Value& dic);

  void setValueForKey(std::string_view key, const foundation::Value& value);

  std::string end;
  std::string author;
  std::string bookid;
  std::string catid;
  std::string descriptionStr;
  std::string gx_type;
  std::string rank_id;
  std::string status_bz;
  std::string thumb;
  std::string thumb_big;
  std::string title;
  std::string typeID;
  std::string update_chapter_name;
  std::string updatetime;
  std::string views;
  std::string contribute;
};
