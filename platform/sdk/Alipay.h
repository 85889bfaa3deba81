// A stand-in for the Alipay payment interface: the app hands an order string
// made by its pay server and its own URL scheme to the Alipay app, and later
// gets the app's return link "<scheme>://safepay/?<result as escaped JSON>",
// which processOrderWithPaymentResult turns into the result dictionary
// {"resultStatus", "memo", "result"}.
//
// The order string is the server's "key=\"value\"" pairs joined by "&"; its
// "out_trade_no" and "notify_url" are read. The user's answer is chosen by
// setNextResultStatus (kSucceeded by default; the environment variable
// BRIMEL_ALIPAY_STATUS chooses it for a whole run): 9000 paid, 8000 still
// processing, 4000 failed, 6001 cancelled by the user, 6002 network error.
// On 9000 Alipay reports the payment to "notify_url" ("out_trade_no" and
// "trade_status" "TRADE_SUCCESS") before the user comes back (see
// PayAppTrip). Orders are recorded. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace sdk {

class Alipay {
 public:
  static constexpr int kSucceeded = 9000;
  static constexpr int kProcessing = 8000;
  static constexpr int kFailed = 4000;
  static constexpr int kCancelled = 6001;
  static constexpr int kNetworkError = 6002;

  using Callback = std::function<void(const foundation::Value& resultDic)>;

  static Alipay& shared();
  static void resetForTesting();

  // The Alipay app is there, so the result comes back through the return
  // link; callback is kept for a payment without the app and not called.
  void payOrder(const std::string& orderString, const std::string& fromScheme, Callback callback);
  const std::vector<std::string>& orders() const { return _orders; }
  void setNextResultStatus(int status) { _nextStatus = status; }

  // The result carried by a "safepay" return link; a link without a result
  // gives {"resultStatus": "6002"}.
  void processOrderWithPaymentResult(const std::string& url, const Callback& completion);

  static std::string returnLink(const std::string& scheme, int status);
  // The value of key in an order string; "" when absent.
  static std::string orderValue(const std::string& orderString, const std::string& key);

 private:
  Alipay();

  int _nextStatus = kSucceeded;
  std::vector<std::string> _orders;
  Callback _webCallback;
};

}  // namespace sdk
