// One comic with auto-unlock switched on: its id, its title and the discount
// its chapters are bought at ("0.0000" for none, "0.8500" for 85 %).
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class AutoUnlockChapterModel {
 public:
  static constexpr const char* kNoDiscount = "0.0000";

  static std::shared_ptr<AutoUnlockChapterModel> initWithDataDic(const foundation::Value& item);

  // "8.5折" for "0.8500": the third and fourth characters around a point;
  // empty for a discount too short to read.
  static std::string discountLabel(const std::string& discount);
  bool hasDiscount() const { return discount != kNoDiscount; }
  // "关闭后将不享受8.5折优惠", empty without a discount.
  std::string closeTips() const;

  std::string cid;
  std::string ctitle;
  std::string discount;
  std::string type;
  std::string bookId;  // key "id"
};
