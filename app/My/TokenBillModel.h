// Bill records: a coin booking (TokenBillModel) and a point booking
// (PointModel), every field text as the server sends it, filled by key.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class TokenBillModel {
 public:
  static std::shared_ptr<TokenBillModel> initWithDataDic(const foundation::Value& item);

  std::string coin;            // signed
  std::string order_sn;        // empty when the booking has none
  std::string descriptionStr;  // key "description"
  std::string committime;      // Unix seconds
};

class PointModel {
 public:
  static std::shared_ptr<PointModel> initWithDataDic(const foundation::Value& item);

  std::string score;  // signed
  std::string record;
  std::string inputtime;       // Unix seconds
  std::string descriptionStr;  // key "description"
  std::string ids;             // key "id"
  std::string title;
  std::string type;
};
