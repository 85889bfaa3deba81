// Buying chapters with coins and recharging coins: "prepare_pay" hands out a
// sealed pay identifier for the user, "confirm_buy_chapter" spends it on the
// listed chapters, "prepare_buy" opens a recharge order and "buy_end"
// credits it once the store has charged the user (the receipt must hold the
// transaction "support_order" of a product worth the order's coins; the same
// transaction sent again credits nothing), "buy_cancel" drops an open order.
// Orders for a pay app ("pay_type" 1 Alipay, 2 WeChat) carry what the pay
// app needs; "buy_end" credits them once the pay app's server reported the
// payment to "payapp_notify.php". A setting "<action>.code"
// makes that request answer with the code instead (51 asks for a phone).
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Random.h"
#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/PayEnvelope.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr int kBadPayIdent = 3;
constexpr int kAlreadyBought = 23;
constexpr int kNotEnoughCoins = 44;
constexpr int kBadOrder = 45;
constexpr int kPayNoSuchChapter = 2;
// Refusals of a recharge receipt: a wrong product, a receipt that does not
// hold the transaction, an order unknown or paid by another transaction.
constexpr int kWrongProduct = 5;
constexpr int kReceiptInvalid = 13;
constexpr int kOrderSettled = 53;
// A pay-app order whose payment was not reported yet.
constexpr int kNotPaidYet = 7;
constexpr const char* kAlipay = "1";
constexpr const char* kWeChat = "2";
constexpr const char* kPayAppNotifyPath = "payapp_notify.php";

std::optional<DevReply> forcedPayReply(const DevRequest& request, const ServerContext& context) {
  const std::string forced = context.setting(request.action + ".code");
  if (forced.empty() || forced == "0") return std::nullopt;
  return DevReply::failure(std::stoi(forced), forced == "51" ? "请先绑定手机号" : "支付暂时不可用");
}

Value payAppOrder(const std::string& payType, const std::string& userId, const std::string& order,
                  const std::string& preid, int coins, ServerContext& context);
DevReply payAppBuyEnd(const DevRequest& request, ServerContext& context);

bool sealedFor(const DevRequest& request, const char* key, std::string& value) {
  if (!request.sealedValue || !request.sealedValue->is_object()) return false;
  value = foundation::stringValue(*request.sealedValue, key);
  return !value.empty();
}

DevReply preparePay(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedPayReply(request, context)) return *forced;
  std::string sealedUser;
  if (!sealedFor(request, "userid", sealedUser) || sealedUser != request.param("userid")) {
    return DevReply::failure(kBadPayIdent, "支付信息不符");
  }
  const std::string ident = context.chapterShop().issuePayIdent(sealedUser);
  const long mask = static_cast<long>(foundation::Random::integer(1, 99999));
  Value data = Value::object();
  data["pay_ident"] = PayEnvelope::seal(ident, context.secrets(), mask);
  return DevReply::success(data);
}

DevReply confirmBuyChapter(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedPayReply(request, context)) return *forced;
  const std::string userId = request.param("userid");
  std::string ident;
  if (!sealedFor(request, "pay_ident", ident) || !context.chapterShop().takePayIdent(userId, ident)) {
    return DevReply::failure(kBadPayIdent, "支付凭证无效");
  }
  const std::optional<Value> ids = foundation::parseJSON(request.param("cid"));
  std::vector<std::string> chapterIds;
  if (ids && ids->is_array()) {
    for (const Value& id : *ids) chapterIds.push_back(foundation::stringValue(id));
  }
  if (chapterIds.empty()) return DevReply::failure(kPayNoSuchChapter, "请选择章节");
  ChapterShop& shop = context.chapterShop();
  switch (shop.buy(userId, chapterIds, request.param("auto") == "1")) {
    case ChapterShop::Purchase::unknownChapter:
      return DevReply::failure(kPayNoSuchChapter, "章节不存在");
    case ChapterShop::Purchase::alreadyOwned:
      return DevReply::failure(kAlreadyBought, "章节已购买");
    case ChapterShop::Purchase::notEnoughCoins:
      return DevReply::failure(kNotEnoughCoins, "Zibb币余额不足");
    case ChapterShop::Purchase::bought:
      break;
  }
  Value data = Value::object();
  data["cur_coin"] = std::to_string(shop.coins(userId));
  return DevReply::success(data, "解锁成功");
}

DevReply prepareBuy(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedPayReply(request, context)) return *forced;
  const int coins = foundation::intValue(Value(request.param("buy_count")));
  if (coins <= 0) return DevReply::failure(kBadOrder, "充值金额不正确");
  const std::string userId = request.param("userid");
  const auto [order, preid] = context.chapterShop().prepareRecharge(userId, coins);
  Value data = Value::object();
  data["buy_count"] = std::to_string(coins);
  data["order"] = order;
  data["preid"] = preid;
  const std::string payType = request.param("pay_type");
  if (payType == kAlipay || payType == kWeChat) {
    data["userid"] = userId;
    data["pay_type"] = payType;
    data["extra"] = payAppOrder(payType, userId, order, preid, coins, context);
  }
  return DevReply::success(data);
}

// What the pay app needs of an order: WeChat's pay request, or Alipay's order
// string. Both name where the pay app's server reports the payment.
Value payAppOrder(const std::string& payType, const std::string& userId, const std::string& order,
                  const std::string& preid, int coins, ServerContext& context) {
  const std::string notifyURL = context.baseURL(ServerRole::pay) + kPayAppNotifyPath;
  const std::string prepayId = "wx" + preid + std::to_string(foundation::Random::integer(1000, 9999));
  context.chapterShop().notePayAppOrder(userId, order, preid, payType == kWeChat ? prepayId : std::string(), coins);
  const std::string amount = std::to_string(coins / 100) + "." + (coins % 100 < 10 ? "0" : "") +
                             std::to_string(coins % 100);
  if (payType == kWeChat) {
    Value extra = Value::object();
    extra["partnerid"] = "1900000109";
    extra["prepayid"] = prepayId;
    extra["package"] = "Sign=WXPay";
    extra["noncestr"] = foundation::Crypto::md5Hex(order);
    extra["timestamp"] = std::to_string(context.clock().now());
    extra["sign"] = foundation::Crypto::md5Hex(prepayId + order);
    extra["notify_url"] = notifyURL;
    return extra;
  }
  const std::string orderString = "partner=\"2088101568358171\"&out_trade_no=\"" + order +
                                  "\"&subject=\"Zibb币\"&total_fee=\"" + amount + "\"&notify_url=\"" + notifyURL +
                                  "\"&sign_type=\"RSA\"&sign=\"" + foundation::Crypto::md5Hex(order + amount) + "\"";
  return Value{{"extra", orderString}};
}

// The pay app's server reporting a payment ("prepayid" of WeChat,
// "out_trade_no" of Alipay).
DevReply payAppNotify(const DevRequest& request, ServerContext& context) {
  const std::string prepayId = request.param("prepayid");
  const std::string key = prepayId.empty() ? request.param("out_trade_no") : prepayId;
  if (!context.chapterShop().markPayAppPaid(key)) return DevReply::bytes("FAIL", "text/plain");
  return DevReply::bytes("SUCCESS", "text/plain");
}

// The coins of the store product a transaction of the receipt paid for
// ("brimel_money_<coins>daibi"), or 0 when the receipt does not hold it.
int paidCoins(const std::string& receipt, const std::string& transaction) {
  const auto bytes = foundation::Crypto::base64Decode(receipt);
  const auto parsed = bytes ? foundation::parseJSON(*bytes) : std::nullopt;
  if (!parsed || transaction.empty()) return 0;
  for (const Value& entry : foundation::arrayValue(*parsed, "in_app")) {
    if (foundation::stringValue(entry, "transaction_id") != transaction) continue;
    const std::string product = foundation::stringValue(entry, "product_id");
    const std::string prefix = "brimel_money_";
    const std::string suffix = "daibi";
    if (product.size() <= prefix.size() + suffix.size() || product.rfind(prefix, 0) != 0) return 0;
    return foundation::intValue(Value(product.substr(prefix.size(), product.size() - prefix.size() - suffix.size())));
  }
  return 0;
}

DevReply buyEnd(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedPayReply(request, context)) return *forced;
  const std::string payType = request.param("pay_type");
  if (payType == kAlipay || payType == kWeChat) return payAppBuyEnd(request, context);
  const std::string transaction = request.param("support_order");
  const int coins = paidCoins(request.param("receipt"), transaction);
  if (coins <= 0) return DevReply::failure(kReceiptInvalid, "支付凭据无效");
  const std::string userId = request.param("userid");
  const auto result = context.chapterShop().completeRecharge(userId, request.param("preid"), request.param("order"),
                                                             transaction, coins);
  switch (result.outcome) {
    case ChapterShop::Recharge::wrongAmount:
      return DevReply::failure(kWrongProduct, "充值商品不符");
    case ChapterShop::Recharge::unknownOrder:
    case ChapterShop::Recharge::transactionUsed:
      return DevReply::failure(kOrderSettled, "订单不存在或已处理");
    case ChapterShop::Recharge::credited:
    case ChapterShop::Recharge::alreadyCredited:
      break;
  }
  Value data = Value::object();
  data["userid"] = userId;
  data["order"] = request.param("order");
  data["cur_coin"] = std::to_string(result.balance);
  return DevReply::success(data, "充值成功");
}

// Credits a pay-app order once its pay app reported the payment; an order
// not paid yet stays open (the app asks again later).
DevReply payAppBuyEnd(const DevRequest& request, ServerContext& context) {
  const std::string userId = request.param("userid");
  const std::string order = request.param("order");
  ChapterShop& shop = context.chapterShop();
  switch (shop.payAppState(userId, order)) {
    case ChapterShop::PayAppState::unknown:
      return DevReply::failure(kOrderSettled, "订单不存在或已处理");
    case ChapterShop::PayAppState::unpaid:
      return DevReply::failure(kNotPaidYet, "订单尚未支付");
    case ChapterShop::PayAppState::paid:
      break;
  }
  const auto result = shop.completeRecharge(userId, request.param("preid"), order, order, shop.payAppCoins(order));
  if (result.outcome != ChapterShop::Recharge::credited && result.outcome != ChapterShop::Recharge::alreadyCredited) {
    return DevReply::failure(kOrderSettled, "订单不存在或已处理");
  }
  Value data = Value::object();
  data["userid"] = userId;
  data["order"] = order;
  data["cur_coin"] = std::to_string(result.balance);
  return DevReply::success(data, "充值成功");
}

DevReply buyCancel(const DevRequest& request, ServerContext& context) {
  if (!context.chapterShop().cancelRecharge(request.param("userid"), request.param("preid"), request.param("order"))) {
    return DevReply::failure(kBadOrder, "订单不存在");
  }
  return DevReply::success(Value::object(), "订单已取消");
}

}  // namespace

void registerPayRequests(RequestRouter& router) {
  router.action(ServerRole::pay, "Pay", "prepare_pay", preparePay)
      .method("POST")
      .signedRequest()
      .sealed()
      .required({"userid", "en_secrt"});
  router.action(ServerRole::comic, "Pay", "confirm_buy_chapter", confirmBuyChapter)
      .method("POST")
      .signedRequest("confirm_buy_chapter")
      .sealed()
      .required({"userid", "cid", "en_secrt"});
  router.action(ServerRole::comic, "Pay", "prepare_buy", prepareBuy)
      .method("POST")
      .signedRequest()
      .required({"userid", "buy_count"});
  router.action(ServerRole::pay, "Pay", "buy_end", buyEnd).method("POST").signedRequest().required({"userid"});
  router.script(ServerRole::pay, kPayAppNotifyPath, payAppNotify).method("POST");
  router.action(ServerRole::comic, "Pay", "buy_cancel", buyCancel)
      .method("POST")
      .signedRequest()
      .required({"userid", "preid", "order"});
}

}  // namespace devserver
