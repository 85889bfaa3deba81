/*
 * Turns a server record into the strings the screens show, and derives the month key and header by
 * which the records are grouped.
 */
#include "app/My/CenterList/ViewController/TradingRecordModel.h"

#include "app/General/Categorys/NSDateUility.h"

namespace {

double recordSeconds(const foundation::Value& committime) {
  return static_cast<double>(foundation::integerValue(committime));
}

}  // namespace

std::shared_ptr<TradingRecordModel> TradingRecordModel::initWithDataDic(const foundation::Value& item) {
  auto model = std::make_shared<TradingRecordModel>();
  model->years = foundation::stringValue(item, "years");
  model->title = foundation::stringValue(item, "title");
  model->coin = foundation::stringValue(item, "coin");
  model->order_sn = foundation::stringValue(item, "order_sn");
  const foundation::Value* time = foundation::find(item, "committime");
  // A missing or null time leaves committime empty instead of formatting a date the server never
  // sent.
  if (time && !time->is_null()) {
    model->committime = NSDateUility::serverTimeString(recordSeconds(*time), "yyyy-MM-dd HH:mm:ss");
  }
  return model;
}

std::string TradingRecordModel::monthKey(const foundation::Value& committime) {
  return NSDateUility::serverTimeString(recordSeconds(committime), "yyyy-MM");
}

std::string TradingRecordModel::monthHeader(const std::string& monthKey) {
  // "2017-03" splits at the dash into "2017" and "03" and becomes "2017年03月"; a key without a dash
  // comes back unchanged.
  const std::size_t dash = monthKey.find('-');
  if (dash == std::string::npos) return monthKey;
  return monthKey.substr(0, dash) + "年" + monthKey.substr(dash + 1) + "月";
}
