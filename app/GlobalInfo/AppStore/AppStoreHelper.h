// The App Store coin purchase. StartBuy buys the coin pack at an index for
// an order the pay server prepared, has the pay server credit it, and ends
// with the notification "stopRecharge": object nil (failed or cancelled) or
// {"coinCount": the new balance}. The wallet completes the receipt store and
// the re-sending of unconfirmed receipts. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace sdk {
struct PaymentTransaction;
}

class AppStoreHelper : public std::enable_shared_from_this<AppStoreHelper> {
 public:
  static constexpr const char* kStopRechargeNotification = "stopRecharge";
  // The App Store products by index: 600, 3000, 5000, 9800, 19800 and 51800 coins.
  static const std::array<const char*, 6>& productIdentifiers();

  static std::shared_ptr<AppStoreHelper> sharedInstance();
  static void resetForTesting();

  // Keeps the prepared order (order and pre-id from "prepare_buy") as the
  // user's current one and buys the coin pack at productIndex (0 to 5).
  void StartBuy(long productIndex, const std::string& userid, const std::string& order, const std::string& preid);

  const std::string& curUserid() const { return _curUserid; }
  const std::string& curOrder() const { return _curOrder; }
  const std::string& curPreid() const { return _curPreid; }

 private:
  AppStoreHelper();
  void completeTransaction(const sdk::PaymentTransaction& transaction, const std::string& userid,
                           const std::string& order, const std::string& preid);
  static void postStopRecharge(const std::string* coinCount);

  std::string _curUserid;
  std::string _curOrder;
  std::string _curPreid;
};
