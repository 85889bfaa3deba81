/*
 * Plays both ends of a payment made through another app. payOrder records the order, picks the
 * report for the pay server from the chosen status and hands it with a return link to PayAppTrip.
 * When that link comes back, processOrderWithPaymentResult unpacks what returnLink packed.
 */
#include "platform/sdk/Alipay.h"

#include <cstdlib>

#include "platform/foundation/Text.h"
#include "platform/sdk/PayAppTrip.h"

namespace sdk {

namespace {

std::unique_ptr<Alipay>& alipaySlot() {
  // This heap slot is never deleted, so it stays usable during static destruction.
  static auto* slot = new std::unique_ptr<Alipay>();
  return *slot;
}

const char* statusMemo(int status) {
  switch (status) {
    case Alipay::kSucceeded: return "订单支付成功";
    case Alipay::kProcessing: return "正在处理中";
    case Alipay::kFailed: return "订单支付失败";
    case Alipay::kCancelled: return "用户中途取消";
    default: return "网络连接出错";
  }
}

}  // namespace

Alipay& Alipay::shared() {
  auto& slot = alipaySlot();
  if (!slot) slot.reset(new Alipay());
  return *slot;
}

// Leaves the slot empty, so the next shared() runs the constructor and reads the environment
// again.
void Alipay::resetForTesting() { alipaySlot().reset(); }

Alipay::Alipay() {
  if (const char* status = std::getenv("BRIMEL_ALIPAY_STATUS")) {
    const int parsed = std::atoi(status);
    // atoi gives 0 for text that is not a number, which keeps the default status.
    if (parsed > 0) _nextStatus = parsed;
  }
}

std::string Alipay::orderValue(const std::string& orderString, const std::string& key) {
  for (const std::string& pair : foundation::text::components(orderString, "&")) {
    // Splits at the first "=" only, so a value may hold more of them: url="a?b=1" gives a?b=1 once
    // its quotes are stripped.
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos || pair.substr(0, equals) != key) continue;
    std::string value = pair.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

void Alipay::payOrder(const std::string& orderString, const std::string& fromScheme, Callback callback) {
  _orders.push_back(orderString);
  _webCallback = std::move(callback);
  const std::string notifyURL = orderValue(orderString, "notify_url");
  foundation::Value report;
  std::string reportURL;
  // Only a paid order with a notify_url fills the report; otherwise the URL stays empty and the
  // report null.
  if (_nextStatus == kSucceeded && !notifyURL.empty()) {
    reportURL = notifyURL;
    report = foundation::Value{{"out_trade_no", orderValue(orderString, "out_trade_no")},
                               {"trade_status", "TRADE_SUCCESS"}};
  }
  PayAppTrip::start(reportURL, report, returnLink(fromScheme, _nextStatus));
}

std::string Alipay::returnLink(const std::string& scheme, int status) {
  const foundation::Value result{
      {"memo", {{"ResultStatus", std::to_string(status)}, {"memo", statusMemo(status)}, {"result", ""}}},
      {"requestType", "safepay"}};
  // Escaping the JSON keeps its quotes and braces out of the link. Status 6001 travels as the text
  // "6001" under "ResultStatus", with a capital R.
  return scheme + "://safepay/?" + foundation::text::percentEncode(result.dump(), "-_.~");
}

void Alipay::processOrderWithPaymentResult(const std::string& url, const Callback& completion) {
  // Starts from 6002 and overwrites it only when the link has a query that decodes, parses and
  // holds a memo with "ResultStatus"; the key handed to the app starts with a small r.
  foundation::Value resultDic{{"resultStatus", std::to_string(kNetworkError)}, {"memo", ""}, {"result", ""}};
  const std::size_t question = url.find('?');
  if (question != std::string::npos) {
    const auto decoded = foundation::text::percentDecode(url.substr(question + 1));
    const auto parsed = decoded ? foundation::parseJSON(*decoded) : std::nullopt;
    const foundation::Value& memo = parsed ? foundation::dictValue(*parsed, "memo") : resultDic;
    if (parsed && memo.is_object() && foundation::hasKey(memo, "ResultStatus")) {
      resultDic["resultStatus"] = foundation::stringValue(memo, "ResultStatus");
      resultDic["memo"] = foundation::stringValue(memo, "memo");
      resultDic["result"] = foundation::stringValue(memo, "result");
    }
  }
  if (completion) completion(resultDic);
}

}  // namespace sdk
