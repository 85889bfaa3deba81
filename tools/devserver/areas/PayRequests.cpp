// Buying chapters with coins and recharging coins: "prepare_pay" hands out a
// sealed pay identifier for the user, "confirm_buy_chapter" spends it on the
// listed chapters, "prepare_buy" opens a recharge order and "buy_end"
// credits it once the store has charged the user. A setting "<action>.code"
// makes that request answer with the code instead (51 asks for a phone).
#include <optional>
#include <string>
#include <vector>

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

std::optional<DevReply> forcedPayReply(const DevRequest& request, const ServerContext& context) {
  const std::string forced = context.setting(request.action + ".code");
  if (forced.empty() || forced == "0") return std::nullopt;
  return DevReply::failure(std::stoi(forced), forced == "51" ? "请先绑定手机号" : "支付暂时不可用");
}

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
  const auto [order, preid] = context.chapterShop().prepareRecharge(request.param("userid"), coins);
  Value data = Value::object();
  data["order"] = order;
  data["preid"] = preid;
  return DevReply::success(data);
}

DevReply buyEnd(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedPayReply(request, context)) return *forced;
  if (request.param("receipt").empty()) return DevReply::failure(kBadOrder, "缺少支付凭据");
  const auto balance =
      context.chapterShop().completeRecharge(request.param("userid"), request.param("preid"), request.param("order"));
  if (!balance) return DevReply::failure(kBadOrder, "订单不存在");
  Value data = Value::object();
  data["cur_coin"] = std::to_string(*balance);
  return DevReply::success(data, "充值成功");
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
}

}  // namespace devserver
