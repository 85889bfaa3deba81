/*
 * Turns a coin pack index into a store purchase and hands the resulting receipt to the pay server.
 * Control runs from StartBuy through the purchase callback to completeTransaction, and the
 * outcomes handled here leave through postStopRecharge, so a listener needs just that one
 * notification. The current-order fields hold the values of the latest StartBuy, while each
 * purchase callback carries its own copies.
 */
#include "app/GlobalInfo/AppStore/AppStoreHelper.h"

#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/InAppPurchase.h"

using foundation::Value;

namespace {

// Returned by reference so that sharedInstance can fill the slot and resetForTesting can empty it;
// the next sharedInstance call then builds a new helper.
std::shared_ptr<AppStoreHelper>& appStoreHelperSlot() {
  static std::shared_ptr<AppStoreHelper> shared;
  return shared;
}

}  // namespace

const std::array<const char*, 6>& AppStoreHelper::productIdentifiers() {
  static const std::array<const char*, 6> products = {
      "brimel_money_600daibi",  "brimel_money_3000daibi",  "brimel_money_5000daibi",
      "brimel_money_9800daibi", "brimel_money_19800daibi", "brimel_money_51800daibi"};
  return products;
}

AppStoreHelper::AppStoreHelper() : _curUserid(UserManager::userid()) {}

std::shared_ptr<AppStoreHelper> AppStoreHelper::sharedInstance() {
  auto& slot = appStoreHelperSlot();
  if (!slot) slot.reset(new AppStoreHelper());
  return slot;
}

void AppStoreHelper::resetForTesting() { appStoreHelperSlot().reset(); }

void AppStoreHelper::StartBuy(long productIndex, const std::string& userid, const std::string& order,
                              const std::string& preid) {
  _curUserid = userid;
  _curOrder = order;
  _curPreid = preid;
  // The fields above are replaced even when the index is refused. With six products, 5 buys the
  // last one, while 6 or -1 stops here, before the cast to an unsigned index.
  if (productIndex < 0 || productIndex >= static_cast<long>(productIdentifiers().size())) {
    foundation::debugLog("没有这个充值档位");
    postStopRecharge(nullptr);
    return;
  }
  // The order details are captured by value, so a later StartBuy that replaces the fields cannot
  // change which order this receipt is sent with.
  sdk::InAppPurchase::shared().buy(
      productIdentifiers()[static_cast<std::size_t>(productIndex)],
      foundation::guard(weak_from_this(), [this, userid, order, preid](const sdk::PaymentTransaction& transaction) {
        completeTransaction(transaction, userid, order, preid);
      }));
}

void AppStoreHelper::completeTransaction(const sdk::PaymentTransaction& transaction, const std::string& userid,
                                         const std::string& order, const std::string& preid) {
  if (transaction.state != sdk::PaymentTransaction::State::purchased) {
    postStopRecharge(nullptr);
    return;
  }
  MHXfrNetworkAPI::completeRecharge_userid(
      Value(userid), Value(preid), Value(order), Value(transaction.transactionIdentifier), Value(transaction.receipt),
      Value("0"), Value("0"), Value("0"), {},
      [](Value& reply) {
        const Value& coin = foundation::dictValue(reply, "data");
        std::string coinCount;
        if (MHXfrReply::isCodeZero(reply) && foundation::integerValue(coin, "cur_coin") != 0) {
          coinCount = foundation::stringValue(coin, "cur_coin");
        }
        postStopRecharge(&coinCount);
      },
      [](const net::NetError&) { postStopRecharge(nullptr); }, false);
}

// A null pointer, not empty text, selects the nil object.
void AppStoreHelper::postStopRecharge(const std::string* coinCount) {
  auto& center = foundation::NotificationCenter::defaultCenter();
  if (!coinCount) {
    center.post(kStopRechargeNotification, nullptr);
    return;
  }
  center.post(kStopRechargeNotification, Value{{"coinCount", *coinCount}});
}
