// Coin recharges through the WeChat and Alipay pay apps: starts a payment
// from an order the pay server prepared ("data" of "prepare_buy" with
// "userid", "order", "preid", "pay_type" and "extra"), keeps it as the
// current order (in memory; a pending row in ThirdPayTabel), confirms it
// with the pay server each time the app comes back to the foreground, and
// cancels it when the pay app reports a failure or a cancel. Confirmations
// post "stopRecharge" without a payload and show the recharge result card.
// One instance for the life of the process. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/sdk/WeChatPay.h"

class ThirdPayHelper : public sdk::WeChatPayDelegate, public std::enable_shared_from_this<ThirdPayHelper> {
 public:
  // The app's URL scheme that Alipay returns to.
  static constexpr const char* kAppScheme = "brimel.varnex";
  static constexpr const char* kWeChatPlatform = "2";
  static constexpr const char* kAlipayPlatform = "1";

  static std::shared_ptr<ThirdPayHelper> shareInstance();
  static void resetForTesting();

  static std::shared_ptr<ThirdPayHelper> startWXParam(const foundation::Value& data, const std::string& noticeString);
  static std::shared_ptr<ThirdPayHelper> startAliPayParam(const foundation::Value& data,
                                                          const std::string& noticeString);
  static void cancelCurrentOrder();
  static void deleteCurrentOrder();

  // Asks the pay server to confirm the current order: false (and nothing
  // sent) without one. The completion is not used.
  bool didHasUnCompeleteOrderIfHasShallToRequestWheatherCompelte(const std::function<void(bool)>& completion);
  // The Alipay result: 4000, 6001 and 6002 cancel the current order.
  void handleZhifubaoCallBack(const foundation::Value& resultDic);
  // A WeChat pay response: a non-zero error code cancels the current order.
  void onPayResponse(const sdk::WeChatPayResponse& response) override;
  // Sends the cancel request, for a logged-in user only.
  void cancelRecharge(const foundation::Value& preid, const foundation::Value& order, const foundation::Value& payType);

  // Return links from the pay apps, as the shell hands them over.
  static bool handleWeChatReturn(const std::string& url);
  static void handleAlipayReturn(const std::string& url);

  const std::optional<foundation::Value>& currentOrder() const { return _currentOrder; }
  const std::string& noticeString() const { return _noticeString; }

 private:
  ThirdPayHelper() = default;

  void startOrder(const foundation::Value& data, const std::string& platform, const std::string& noticeString);
  void confirmAnswered(const foundation::Value& reply, const foundation::Value& order);
  void forgetOrder(const foundation::Value& order);

  std::optional<foundation::Value> _currentOrder;
  std::string _noticeString;
};
