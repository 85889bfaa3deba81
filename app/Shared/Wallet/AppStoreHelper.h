// The App Store coin purchase. StartBuy buys the coin pack at an index for
// an order the pay server prepared; the helper observes the store's payment
// queue from its creation on, keeps each order in PayTabel (a pending row,
// then a stored-receipt row), has the pay server confirm the receipt and
// ends with the notification "stopRecharge": object nil (the payment ended
// without a balance), {"coinCount"} (the current order was answered) or
// {"coinCount", "restoreOrder": "YES"} (another order was answered);
// "coinCount" is the new balance as text, empty when none came.
// The pending row keeps the pack it buys and, once the store reports the
// purchase, its transaction: a charge, in this run or after a restart, pays
// the order it was bought for (by transaction, else an order for the same
// pack that no transaction pays yet) and never another. A payment that
// fails ends its order. A purchase that waits for approval ends the wait
// with a notice and stays in the store's queue; the approval pays its own
// order and a refusal cancels it.
// checkUnCompeleteOder sends the stored receipts of the logged-in user again
// after a login. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/sdk/InAppPurchase.h"
#include "platform/ui/Forward.h"

class AppStoreHelper : public sdk::PaymentTransactionObserver, public std::enable_shared_from_this<AppStoreHelper> {
 public:
  static constexpr const char* kStopRechargeNotification = "stopRecharge";
  // The App Store products by index: 600, 3000, 5000, 9800, 19800 and 51800 coins.
  static const std::array<const char*, 6>& productIdentifiers();

  static std::shared_ptr<AppStoreHelper> sharedInstance();
  // Keeps screen (weakly) as the one that presents the unfinished-order alert.
  static std::shared_ptr<AppStoreHelper> sharedInstanceWithContentVC(const std::shared_ptr<ui::ViewController>& screen);
  // Drops the shared helper as the end of a process does.
  static void resetForTesting();
  ~AppStoreHelper() override;

  // Keeps the prepared order (order and pre-id from "prepare_buy") as the
  // current one and buys the coin pack at productIndex (0 to 5).
  void StartBuy(long productIndex, const std::string& userid, const std::string& order, const std::string& preid);
  // Sends again the stored receipts of the logged-in user.
  void checkUnCompeleteOder();
  // The notice line of the result card of the next confirmation.
  void setNoticeString(std::string noticeString) { _noticeString = std::move(noticeString); }

  const std::string& curUserid() const { return _curUserid; }
  const std::string& curOrder() const { return _curOrder; }
  const std::string& curPreid() const { return _curPreid; }

  // sdk::PaymentTransactionObserver
  void updatedTransactions(const std::vector<sdk::PaymentTransaction>& transactions) override;

 private:
  AppStoreHelper();
  void setup();
  void readOrders(const std::string& userid);
  void RequestProductData(const std::string& productIdentifier);
  void completeTransaction(const sdk::PaymentTransaction& transaction);
  void completeOrder(const std::string& userid, const std::string& order, const std::string& preid,
                     const std::string& iosorder, const std::string& iosreceipt);
  void validtatingReceipt(const std::string& receipt, const std::string& iosOrder, const std::string& userID,
                          const std::string& orderID, const std::string& preid);
  void ServerConFirmVerifi(const std::string& iosOrder, const std::string& receipt, const std::string& userID,
                           const std::string& preID, const std::string& orderID);
  void confirmAnswered(foundation::Value& reply, const std::string& userID, const std::string& orderID,
                       const std::string& receipt);
  void purchasingTransaction(const sdk::PaymentTransaction& transaction);
  void failedTransaction(const sdk::PaymentTransaction& transaction);
  void deferredTransaction(const sdk::PaymentTransaction& transaction);
  // {"userid", "order", "preid"} of the order the charge pays; null when
  // none of this user's orders was bought with it.
  foundation::Value orderPaidBy(const sdk::PaymentTransaction& transaction) const;
  // Whether the store reported transaction as the purchase a screen waits for.
  bool isWaitedFor(const sdk::PaymentTransaction& transaction) const;
  void CancelRecharge();
  // Drops the order's rows and cancels it on the server.
  static void dropOrder(const foundation::Value& order);
  static void cancelOrder(const std::string& userid, const std::string& preid, const std::string& order);
  void showAlertVC();
  // The whole receipt file as Base64; empty when there is none.
  static std::string appStoreReceipt();
  static void postStopRecharge(const foundation::Value* payload);
  static void showAlert(const std::string& title, const std::string& message);

  std::string _curUserid;
  std::string _curOrder;
  std::string _curPreid;
  // The pack of the current purchase.
  std::string _curProduct;
  // The store transaction of the current purchase, once the store reported
  // it, while a screen waits for it.
  std::string _curTransaction;
  std::string _noticeString;
  std::weak_ptr<ui::ViewController> _contentVC;
  std::vector<std::string> _compeletedReceiptArray;
  std::vector<foundation::Value> _receviedOrders;
  bool _isCurrentBuy = false;
  bool _isShowAlert = false;
};
