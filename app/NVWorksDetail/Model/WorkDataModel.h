// The current user's relation to a plaza work, read from the
// work-information reply's "data" object itself: praised ("0" not yet),
// taged ("0" not yet), collected (the collection entry's id, 1 or more when
// collected), mine ("1" the user's own work) and the theme's name.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class WorkDataModel {
 public:
  static std::shared_ptr<WorkDataModel> create() { return std::make_shared<WorkDataModel>(); }
  static std::shared_ptr<WorkDataModel> initDataWithDic(const foundation::Value& dic);

  // collected as an integer is 1 or more.
  bool isCollected() const;
  // praised is present and not "0".
  bool isPraised() const;

  std::string praised;
  std::string taged;
  std::string collected;
  std::string mine;
  std::string theme;
};
