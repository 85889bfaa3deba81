// A book of a comic rank list, filled by key from a reply item ("typeid"
// goes to typeID, "description" to descriptionStr; other keys are ignored).
// Every field is text; a view_type that is not text becomes "0".
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class KPRankModel {
 public:
  static std::shared_ptr<KPRankModel> initWithDic(const foundation::Value& dic);

  void setView_type(const foundation::Value& value);
  // The values a detail page shows while it loads.
  foundation::Value basicInfoDic() const;

  std::string author;
  std::string bookid;
  std::string catid;
  std::string descriptionStr;
  std::string gx_type;
  std::string help;
  std::string rank_id;
  std::string status_bz;
  bool hasStatus = false;
  std::string thumb;
  std::string thumb_1;
  std::string thumb_3;
  std::string title;
  std::string typeID;
  std::string update_chapter_name;
  std::string updatetime;
  std::string views;
  std::string show_label;
  std::string contribute;
  bool hasContribute = false;
  std::string view_type = "0";
};
