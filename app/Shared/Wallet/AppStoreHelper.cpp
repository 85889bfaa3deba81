/*
 * Runs coin purchases through the platform's in-app purchase service and has the server confirm
 * each charge. StartBuy stores the order, looks up the product and adds the payment; the outcome
 * comes back through updatedTransactions. A charge is matched to its order, stored with the
 * receipt and sent to the server, whose answer decides whether the stored row is deleted. The
 * database rows carry orders across restarts, and checkUnCompeleteOder sends the stored ones
 * again. The stop-recharge notification tells a waiting screen that the attempt has ended.
 */
#include "app/Shared/Wallet/AppStoreHelper.h"

#include <algorithm>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Wallet/KPRechargeSuccessView.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

// Confirmation codes of "buy_end".
constexpr long kReceiptRefusedForNow = 56;  // the rows stay for a later re-send
constexpr long kReceiptRefusedCodes[] = {5, 13, 53};  // the rows are dropped

constexpr const char* kWaitingTitle = "等待批准";
constexpr const char* kWaitingMessage = "本次购买需要批准,批准后Zibb币将自动到账";

// Shared ownership is needed because the helper registers itself as an observer through
// shared_from_this().
std::shared_ptr<AppStoreHelper>& appStoreHelperSlot() {
  static std::shared_ptr<AppStoreHelper> shared;
  return shared;
}

// Code 0 also stands for a failed transaction that carries no error, see failedTransaction.
const char* failureMessage(long code) {
  switch (code) {
    case 0: return "未知的错误，请检查账户设置";
    case 1: return "当前苹果账户无法购买商品(如有疑问，可以询问苹果客服)";
    case 2: return "订单已取消";
    case 3: return "订单无效(如有疑问，可以询问苹果客服)";
    case 4: return "当前苹果设备无法购买商品(如有疑问，可以询问苹果客服)";
    case 5: return "当前商品不可用";
    default: return "未知错误";
  }
}

}  // namespace

// StartBuy's productIndex counts into this list: 0 is the 600 pack, 5 the 51800 pack. A change of
// order changes what a caller's index buys.
const std::array<const char*, 6>& AppStoreHelper::productIdentifiers() {
  static const std::array<const char*, 6> products = {
      "brimel_money_600daibi",  "brimel_money_3000daibi",  "brimel_money_5000daibi",
      "brimel_money_9800daibi", "brimel_money_19800daibi", "brimel_money_51800daibi"};
  return products;
}

AppStoreHelper::AppStoreHelper() : _curUserid(UserManager::userid()) {}

// The observer is removed by its plain address, since shared_from_this() no longer works during
// destruction.
AppStoreHelper::~AppStoreHelper() { sdk::InAppPurchase::shared().removeTransactionObserver(this); }

// Kept apart from the constructor because shared_from_this() needs an owning shared_ptr, which
// exists only once sharedInstance has filled the slot.
void AppStoreHelper::setup() {
  sdk::InAppPurchase::shared().addTransactionObserver(
      std::static_pointer_cast<sdk::PaymentTransactionObserver>(shared_from_this()));
  readOrders(_curUserid);
}

// Replaces the list and does not add to it, so rows of a user read earlier do not remain.
void AppStoreHelper::readOrders(const std::string& userid) {
  _receviedOrders.clear();
  for (const Value& row : DataBase::sharedDataBase().selectAllDataFromRechargeTabel(userid)) {
    _receviedOrders.push_back(row);
  }
}

std::shared_ptr<AppStoreHelper> AppStoreHelper::sharedInstance() {
  auto& slot = appStoreHelperSlot();
  if (!slot) {
    slot.reset(new AppStoreHelper());
    slot->setup();
  }
  return slot;
}

std::shared_ptr<AppStoreHelper> AppStoreHelper::sharedInstanceWithContentVC(
    const std::shared_ptr<ui::ViewController>& screen) {
  auto helper = sharedInstance();
  // Only the screen is changed on the shared helper. It is held weakly, and showAlertVC locks it
  // before use.
  helper->_contentVC = screen;
  return helper;
}

void AppStoreHelper::resetForTesting() { appStoreHelperSlot().reset(); }

// --- Buying ---

void AppStoreHelper::StartBuy(long productIndex, const std::string& userid, const std::string& order,
                              const std::string& preid) {
  // These fields are set before any check, because CancelRecharge reads them to know which order
  // to give up. The transaction is cleared so that purchasingTransaction can link a new one.
  _curUserid = userid;
  _curOrder = order;
  _curPreid = preid;
  _curTransaction.clear();
  // Valid indexes are 0 to 5. For -1 or 6 the product stays empty and the order is cancelled
  // further down.
  const bool known = productIndex >= 0 && productIndex < static_cast<long>(productIdentifiers().size());
  _curProduct = known ? productIdentifiers()[static_cast<std::size_t>(productIndex)] : "";
  if (!sdk::InAppPurchase::shared().canMakePayments()) {
    showAlert("", "不允许程序内付费购买");
    CancelRecharge();
    return;
  }
  // The row is written before the store is asked, so orderPaidBy can find the order even if the
  // charge is reported in a later run.
  DataBase::sharedDataBase().addRechargeidWithUserid(userid, order, preid, _curProduct);
  if (!known) {
    showAlert("Alert", "没有该商品信息");
    CancelRecharge();
    return;
  }
  RequestProductData(_curProduct);
}

void AppStoreHelper::RequestProductData(const std::string& productIdentifier) {
  sdk::InAppPurchase::shared().requestProducts(
      {productIdentifier},
      foundation::guard(weak_from_this(), [this](const std::vector<sdk::StoreProduct>& products,
                                                 const std::optional<sdk::StoreError>& error) {
        // An error ends only the waiting and the order's row stays. An empty product list, below,
        // cancels the order as well.
        if (error) {
          showAlert("Alert", error->localizedDescription);
          postStopRecharge(nullptr);
          return;
        }
        if (products.empty()) {
          showAlert("Alert", "没有该商品信息");
          CancelRecharge();
          return;
        }
        // Nothing is concluded here: the outcome of the payment arrives through
        // updatedTransactions.
        sdk::InAppPurchase::shared().addPayment(products.front().productIdentifier);
      }));
}

void AppStoreHelper::updatedTransactions(const std::vector<sdk::PaymentTransaction>& transactions) {
  // The handlers post notifications, and an observer may release the helper during the loop.
  auto protector = shared_from_this();
  for (const auto& transaction : transactions) {
    switch (transaction.state) {
      case sdk::PaymentTransaction::State::purchasing:
        purchasingTransaction(transaction);
        break;
      case sdk::PaymentTransaction::State::purchased:
      case sdk::PaymentTransaction::State::restored:
        completeTransaction(transaction);
        break;
      case sdk::PaymentTransaction::State::failed:
        failedTransaction(transaction);
        break;
      case sdk::PaymentTransaction::State::deferred:
        deferredTransaction(transaction);
        break;
    }
  }
}

// Links the current order to one transaction, once. A report for another product, or one that
// comes when a transaction is already linked, changes no order.
void AppStoreHelper::purchasingTransaction(const sdk::PaymentTransaction& transaction) {
  _isCurrentBuy = true;
  // The purchase just asked for: its order keeps the transaction, so the
  // charge pays that order whenever it is reported, after a restart too.
  if (_curOrder.empty() || !_curTransaction.empty() || transaction.productIdentifier != _curProduct) return;
  _curTransaction = transaction.transactionIdentifier;
  DataBase::sharedDataBase().setRechargeTransactionWithUserid(_curUserid, _curOrder, _curTransaction);
}

bool AppStoreHelper::isWaitedFor(const sdk::PaymentTransaction& transaction) const {
  // The test for empty keeps a transaction without an identifier from matching when nothing is
  // waited for.
  return !_curTransaction.empty() && transaction.transactionIdentifier == _curTransaction;
}

// The stored link decides first, since it names the order exactly. Otherwise, if orders A and B
// both wait for the same pack and B is current, B is taken; if neither is current, the first one
// is. A null Value means that no order fits.
Value AppStoreHelper::orderPaidBy(const sdk::PaymentTransaction& transaction) const {
  DataBase& base = DataBase::sharedDataBase();
  Value order = base.selectOrderForTransaction(transaction.transactionIdentifier);
  if (order.is_object()) return order;
  // No order kept the transaction: an order of the user for the same pack
  // that no other transaction pays, the current one first.
  const Value candidates = base.selectOrdersWithoutTransaction(_curUserid, transaction.productIdentifier);
  for (const Value& candidate : candidates) {
    if (foundation::stringValue(candidate, "order") == _curOrder) return candidate;
  }
  return candidates.empty() ? Value() : candidates.front();
}

// The receipt and its order are stored and sent before the transaction is finished. If the
// server's answer never comes, the stored row is what checkUnCompeleteOder sends again.
void AppStoreHelper::completeTransaction(const sdk::PaymentTransaction& transaction) {
  const std::string receipt = transaction.productIdentifier.empty() ? std::string() : appStoreReceipt();
  const Value order = orderPaidBy(transaction);
  if (receipt.empty()) {
    // Nothing can be confirmed; a screen waiting for this purchase still
    // gets its end.
    postStopRecharge(nullptr);
  } else if (order.is_object()) {
    const std::string orderID = foundation::stringValue(order, "order");
    // A charge for an order other than the current one is left over from earlier, so the user gets
    // the reminder about unfinished orders.
    if (orderID != _curOrder) showAlertVC();
    completeOrder(foundation::stringValue(order, "userid"), orderID, foundation::stringValue(order, "preid"),
                  transaction.transactionIdentifier, receipt);
  }
  if (isWaitedFor(transaction)) _curTransaction.clear();
  sdk::InAppPurchase::shared().finishTransaction(transaction.transactionIdentifier);
}

void AppStoreHelper::completeOrder(const std::string& userid, const std::string& order, const std::string& preid,
                                   const std::string& iosorder, const std::string& iosreceipt) {
  DataBase& base = DataBase::sharedDataBase();
  const Value stored = base.selectAllDataFromRechargeTabel(userid);
  // The order and the transaction must both match. A row sent again finds itself here and is not
  // added a second time, while the same order with another transaction is.
  const bool alreadyStored = std::any_of(stored.begin(), stored.end(), [&](const Value& row) {
    return foundation::stringValue(row, "order") == order && foundation::stringValue(row, "iosorder") == iosorder;
  });
  if (!alreadyStored) base.addRechargeidWithUserid(userid, order, preid, iosorder, iosreceipt);
  validtatingReceipt(iosreceipt, iosorder, userid, order, preid);
}

// A receipt that the server has confirmed with code 0 is not sent again; any other goes to the
// server.
void AppStoreHelper::validtatingReceipt(const std::string& receipt, const std::string& iosOrder,
                                        const std::string& userID, const std::string& orderID,
                                        const std::string& preid) {
  const bool credited = std::find(_compeletedReceiptArray.begin(), _compeletedReceiptArray.end(), receipt) !=
                        _compeletedReceiptArray.end();
  if (!credited) {
    ServerConFirmVerifi(iosOrder, receipt, userID, preid, orderID);
    return;
  }
  // Credited already in this run: only the current order is given up.
  if (orderID != _curOrder) return;
  CancelRecharge();
  HudHelpers::show("本笔充值已经入账,请检查账单", 2);
}

void AppStoreHelper::ServerConFirmVerifi(const std::string& iosOrder, const std::string& receipt,
                                         const std::string& userID, const std::string& preID,
                                         const std::string& orderID) {
  // The handlers copy the identifiers and the receipt, as the answer comes after this call has
  // returned. On a network error the row is left in the database for another attempt, and only the
  // current order ends the waiting.
  MHXfrNetworkAPI::completeRecharge_userid(
      Value(userID), Value(preID), Value(orderID), Value(iosOrder), Value(receipt), Value("0"), Value("0"),
      Value("0"), {},
      foundation::guard(weak_from_this(),
                        [this, userID, orderID, receipt](Value& reply) {
                          confirmAnswered(reply, userID, orderID, receipt);
                        }),
      foundation::guard(weak_from_this(),
                        [this, orderID](const net::NetError&) {
                          KPRechargeSuccessView::showResult(false, {}, _noticeString);
                          if (orderID == _curOrder) postStopRecharge(nullptr);
                        }),
      false);
}

void AppStoreHelper::confirmAnswered(Value& reply, const std::string& userID, const std::string& orderID,
                                     const std::string& receipt) {
  ui::StatusHUD::dismiss();
  // An empty order never counts as current. Without that test it would match the empty _curOrder
  // of a run in which nothing was bought.
  const bool current = !orderID.empty() && orderID == _curOrder;
  const Value& data = foundation::dictValue(reply, "data");
  const std::string balance = foundation::stringValue(data, "cur_coin");
  const long code = foundation::integerValue(reply, "code");
  DataBase& base = DataBase::sharedDataBase();
  // Code 0 deletes the row named in the reply, a refusal code the row that was sent. With code 56
  // or one not listed the row stays. All of these paths go on to the notification at the end.
  if (code == 0) {
    base.delRechargeidWithUserid(foundation::stringValue(data, "userid"), foundation::stringValue(data, "order"));
    if (current) {
      KPRechargeSuccessView::showResult(true, balance, _noticeString);
    } else {
      HudHelpers::show("已恢复未完成订单,当前Zibb币余额" + balance, 1.5);
    }
    // Only confirmed receipts are remembered, so a refused one can be sent again.
    _compeletedReceiptArray.push_back(receipt);
  } else if (code == kReceiptRefusedForNow) {
    KPRechargeSuccessView::showResult(false, {}, _noticeString);
  } else if (std::find(std::begin(kReceiptRefusedCodes), std::end(kReceiptRefusedCodes), code) !=
             std::end(kReceiptRefusedCodes)) {
    base.delRechargeidWithUserid(userID, orderID);
    KPRechargeSuccessView::showResult(false, {}, _noticeString);
  }
  // The payload carries a balance only for a credited charge: code 0 with "cur_coin" 600 gives
  // "600", while code 0 with 0, or code 56, gives an empty text. An order that is not current is
  // marked with "restoreOrder".
  const bool credited = code == 0 && foundation::integerValue(data, "cur_coin") != 0;
  Value payload = Value::object();
  payload["coinCount"] = credited ? balance : std::string();
  if (!current) payload["restoreOrder"] = "YES";
  postStopRecharge(&payload);
}

void AppStoreHelper::failedTransaction(const sdk::PaymentTransaction& transaction) {
  const long code = transaction.error ? transaction.error->code : 0;
  // Taken now because _curTransaction is cleared below, while the answer is needed again at the
  // end.
  const bool waitedFor = isWaitedFor(transaction);
  // Every failed transaction leaves the queue (one kept there would fail
  // again on each start), so nothing can pay its order any more: the order
  // ends rather than wait for a later purchase's charge.
  const Value order = DataBase::sharedDataBase().selectOrderForTransaction(transaction.transactionIdentifier);
  if (waitedFor) {
    _curTransaction.clear();
    if (code == sdk::StoreError::kPaymentCancelled) {
      CancelRecharge();
    } else {
      dropOrder(Value{{"userid", _curUserid}, {"order", _curOrder}, {"preid", _curPreid}});
    }
  } else if (order.is_object()) {
    // A purchase that waited for approval was refused; no screen waits for
    // it any more.
    dropOrder(order);
  }
  sdk::InAppPurchase::shared().finishTransaction(transaction.transactionIdentifier);
  showAlert("充值失败", failureMessage(code));
  // A refused purchase from earlier, which has a linked order, ends silently. A failure with no
  // linked order still posts, so a screen is not left waiting when its purchase was never linked.
  if (waitedFor || !order.is_object()) postStopRecharge(nullptr);
}

void AppStoreHelper::deferredTransaction(const sdk::PaymentTransaction& transaction) {
  // Reported again at a later start: nothing waits for it.
  if (!isWaitedFor(transaction)) return;
  // Clearing only the memory of the transaction ends the waiting. The link in the database
  // remains, so a later approval still finds its order through orderPaidBy. The transaction is not
  // finished, as it is still pending.
  _curTransaction.clear();
  _isCurrentBuy = false;
  postStopRecharge(nullptr);
  showAlert(kWaitingTitle, kWaitingMessage);
}

// Gives up the current order: the waiting screen is told first, then the row goes and the server
// is told.
void AppStoreHelper::CancelRecharge() {
  postStopRecharge(nullptr);
  DataBase::sharedDataBase().delRechargeidWithUserid(_curUserid, _curOrder);
  cancelOrder(_curUserid, _curPreid, _curOrder);
}

// Does the same to any given order but posts no notification, so a caller with a screen waiting
// must post it itself.
void AppStoreHelper::dropOrder(const Value& order) {
  const std::string userid = foundation::stringValue(order, "userid");
  const std::string orderID = foundation::stringValue(order, "order");
  DataBase::sharedDataBase().delRechargeidWithUserid(userid, orderID);
  cancelOrder(userid, foundation::stringValue(order, "preid"), orderID);
}

// Both handlers are empty, so the outcome is not used. The callers have already deleted the local
// row.
void AppStoreHelper::cancelOrder(const std::string& userid, const std::string& preid, const std::string& order) {
  MHXfrNetworkAPI::cancelToRecharge_userid(Value(userid), Value(preid), Value(order), Value("0"), Value("0"),
                                           Value("0"), {}, [](Value&) {}, [](const net::NetError&) {}, false);
}

// --- Re-sending ---

void AppStoreHelper::checkUnCompeleteOder() {
  auto protector = shared_from_this();
  // The lists follow whoever is logged in now; with no purchase of this run
  // the helper works for that user too.
  const std::string userid = UserManager::userid();
  // During a purchase of this run the user of that purchase is kept, because the order must still
  // be confirmed or cancelled under that id.
  if (_curOrder.empty()) _curUserid = userid;
  readOrders(userid);
  // The loop runs on a copy, so a call on the way that fills _receviedOrders again cannot break
  // the iteration.
  const std::vector<Value> stored = _receviedOrders;
  for (const Value& entry : stored) {
    // The ids are compared as numbers, so it does not matter whether a row holds the id as text or
    // as a number.
    if (foundation::integerValue(entry, "userid") != foundation::integerValue(Value(userid))) continue;
    showAlertVC();
    completeOrder(foundation::stringValue(entry, "userid"), foundation::stringValue(entry, "order"),
                  foundation::stringValue(entry, "preid"), foundation::stringValue(entry, "iosorder"),
                  foundation::stringValue(entry, "iosreceipt"));
  }
}

void AppStoreHelper::showAlertVC() {
  // Shown once per helper, however many orders are left over. The flag is set only after a screen
  // was found, so a call without one does not use up the reminder.
  if (_isShowAlert) return;
  auto screen = _contentVC.lock();
  if (!screen) return;
  _isShowAlert = true;
  auto alert = ui::AlertController::create("提醒", "您有未完成的订单,系统将自动帮你完成", ui::AlertControllerStyle::alert);
  alert->addAction(ui::AlertAction::create("知道了", ui::AlertActionStyle::cancel));
  screen->presentViewController(alert, true);
}

// --- Helpers ---

std::string AppStoreHelper::appStoreReceipt() {
  // The receipt is read from disk at each call. An unreadable file gives an empty text, which
  // completeTransaction takes to mean that nothing can be confirmed.
  const auto bytes = foundation::FileManager::readFile(sdk::InAppPurchase::shared().appStoreReceiptPath());
  if (!bytes) return {};
  return foundation::Crypto::base64Encode(*bytes);
}

// Without a payload the notification only says that the attempt is over; confirmAnswered adds the
// balance and the restore mark.
void AppStoreHelper::postStopRecharge(const Value* payload) {
  auto& center = foundation::NotificationCenter::defaultCenter();
  if (!payload) {
    center.post(kStopRechargeNotification, nullptr);
    return;
  }
  center.post(kStopRechargeNotification, *payload);
}

void AppStoreHelper::showAlert(const std::string& title, const std::string& message) {
  ui::AlertView::create(title, message, {}, "Close")->show();
}
