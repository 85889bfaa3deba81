// One coin transaction of the trade records: its description, amount (as
// the server sends it), order number and booking time, formatted
// "yyyy-MM-dd HH:mm:ss" in Shanghai time.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

class TradingRecordModel {
 public:
  static std::shared_ptr<TradingRecordModel> initWithDataDic(const foundation::Value& item);
  // "2017-03" of Unix seconds, in Shanghai time.
  static std::string monthKey(const foundation::Value& committime);
  // "2017年03月" of a month key.
  static std::string monthHeader(const std::string& monthKey);

  std::string years;
  std::string title;
  std::string coin;
  std::string order_sn;
  std::string committime;
};
