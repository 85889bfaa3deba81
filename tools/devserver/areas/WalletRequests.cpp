// The wallet: the coin packs of the recharge screen and its order notice,
// the balances, the coin and point bills, the reward props and rewarding a
// book with them ("confirm_pay" spends a pay identifier of "prepare_pay").
// Balances, bills and rewards live in the chapter shop, shared with the
// chapter purchases and recharges. A setting "<action>.code" makes a request
// answer with that code instead.
#include "tools/devserver/areas/WalletRequests.h"

#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/RewardProps.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kBillPageSize = 10;
constexpr int kBadPayIdent = 3;
// Props are numbered from 1 in confirmPay's lookup as in the list, so this code covers ids outside
// that range as well as a count below 1.
constexpr int kNoSuchProp = 2;
constexpr int kNotEnough = 44;
// Shares its value with kBadPayIdent, so in confirmPay's replies only the message tells the two
// failures apart.
constexpr int kNotLoggedIn = 3;

// The order matters: a pack's goods_id is its place here counted from 1, so 600 is "1" and 3000 is
// "2". Inserting a pack renumbers those after it.
constexpr int kPackCoins[] = {600, 3000, 5000, 9800, 19800, 51800};

// Handlers call this before anything else, so a forced code leaves balances, pay identifiers and
// rewards untouched. Unset or "0" means no override; other values must be numeric, or std::stoi
// throws.
std::optional<DevReply> forcedReply(const DevRequest& request, const ServerContext& context) {
  const std::string forced = context.setting(request.action + ".code");
  if (forced.empty() || forced == "0") return std::nullopt;
  return DevReply::failure(std::stoi(forced), "暂时不可用");
}

// A page of records under "data"."data" with "data"."end".
DevReply pageReply(const std::vector<Value>& items, const DevRequest& request, const ServerContext& context) {
  // The page is cut from the complete record list, so callers must pass all records in their final
  // order, not a slice.
  const ListPage page = ListPage::of(items.size(), request.param("start"), kBillPageSize, context);
  return page.reply(page.data(items));
}

DevReply rewardProps(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedReply(request, context)) return *forced;
  Value list = Value::array();
  // The number is the prop's place in RewardProps::all(). The client sends it back as goods_id,
  // and confirmPay resolves it with RewardProps::numbered, so both must count alike.
  int number = 1;
  for (const RewardProp& prop : RewardProps::all()) {
    Value item = Value::object();
    item["goods_id"] = std::to_string(number);
    item["goods_name"] = std::string(prop.name);
    item["consume_value"] = std::to_string(prop.price);
    // "1" marks a price in points, "0" one in coins; the same flag is handed to the shop when the
    // prop is paid for.
    item["consume_type"] = prop.points ? "1" : "0";
    item["description"] = "送给作者一份" + std::string(prop.name);
    item["pic_url"] = context.imageURL(FixturePictures::propPath(number));
    item["position"] = std::to_string(number);
    list.push_back(item);
    ++number;
  }
  return DevReply::success(list);
}

DevReply chargeGoods(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedReply(request, context)) return *forced;
  Value goods = Value::array();
  int number = 1;
  for (int coins : kPackCoins) {
    Value item = Value::object();
    item["goods_id"] = std::to_string(number);
    item["goods_name"] = std::to_string(coins) + "Zibb币";
    item["coin"] = std::to_string(coins);
    item["price"] = std::to_string(coins);  // fen: 100 coins a yuan
    item["product"] = "brimel_money_" + std::to_string(coins) + "daibi";
    item["type"] = "0";
    item["description"] = std::to_string(coins) + "Zibb币";
    // Whole yuan by integer division: 600 coins give 6 and 51800 give 518. A pack that is not a
    // multiple of 100 would lose its remainder in this label.
    item["new_description"] = "¥" + std::to_string(coins / 100) + "元";
    goods.push_back(item);
    ++number;
  }
  return DevReply::success(Value{{"data", goods}});
}

DevReply orderNotice(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedReply(request, context)) return *forced;
  return DevReply::success(Value("充值遇到问题请联系客服QQ:800012345"));
}

// Reads both balances from the chapter shop at the time of the request, so they reflect earlier
// purchases, claims and rewards.
DevReply balances(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedReply(request, context)) return *forced;
  const std::string userId = request.param("userid");
  Value balance = Value::object();
  balance["coin"] = std::to_string(context.chapterShop().coins(userId));
  balance["total_score"] = std::to_string(context.chapterShop().points(userId));
  return DevReply::success(Value{{"data", balance}});
}

// Walks the shop's ledger from back to front, so the last entry comes first in the bill. The
// points flag chooses both the ledger and the field names, because the two bills use different
// keys for the same entry.
std::vector<Value> ledgerItems(const std::string& userId, bool points, ServerContext& context) {
  std::vector<Value> items;
  const auto entries = context.chapterShop().ledger(userId, points);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    Value item = Value::object();
    const std::string amount = std::to_string(it->amount);
    if (points) {
      item["id"] = std::to_string(it->number);
      item["score"] = amount;
      item["record"] = it->title;
      item["title"] = it->title;
      item["description"] = it->title;
      // The sign of the amount sets the type: -20 is "1", spent, and 20 is "0", received. The
      // score itself keeps its sign.
      item["type"] = it->amount < 0 ? "1" : "0";
      item["inputtime"] = std::to_string(it->time);
    } else {
      item["coin"] = amount;
      item["order_sn"] = it->order;
      item["description"] = it->title;
      item["committime"] = std::to_string(it->time);
    }
    items.push_back(item);
  }
  return items;
}

DevReply pointBill(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedReply(request, context)) return *forced;
  return pageReply(ledgerItems(request.param("userid"), true, context), request, context);
}

// Differs from pointBill only in the flag, which selects the coin ledger and its record shape.
DevReply coinBill(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedReply(request, context)) return *forced;
  return pageReply(ledgerItems(request.param("userid"), false, context), request, context);
}

// Checks run in a fixed order: account, pay identifier, prop and count, then funds. Nothing is
// charged until the last step.
DevReply confirmPay(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedReply(request, context)) return *forced;
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return DevReply::failure(kNotLoggedIn, "请先登录");
  std::string ident;
  // The identifier is read only from the sealed value. If that is absent or not an object, ident
  // stays empty and the request is refused below.
  if (request.sealedValue && request.sealedValue->is_object()) {
    ident = foundation::stringValue(*request.sealedValue, "pay_ident");
  }
  // The identifier is taken before the goods and funds are checked, so a payment refused further
  // down has already used it up and a retry needs a new one. The empty test comes first to spare
  // the shop a pointless lookup.
  if (ident.empty() || !context.chapterShop().takePayIdent(userId, ident)) {
    return DevReply::failure(kBadPayIdent, "支付凭证无效");
  }
  const int goods = foundation::intValue(Value(request.param("goods_id")));
  const int count = foundation::intValue(Value(request.param("buy_count")));
  const RewardProp* prop = RewardProps::numbered(goods);
  // A count below 1 is refused because the cost grows with the count, and zero or a negative
  // number would make no sense as a price.
  if (!prop || count < 1) return DevReply::failure(kNoSuchProp, "道具不存在");
  ChapterShop::Reward reward;
  reward.userId = userId;
  reward.bookId = request.param("book_id");
  reward.bookType = request.param("book_type");
  reward.goodsId = std::to_string(goods);
  reward.goodsName = std::string(prop->name);
  reward.count = count;
  ChapterShop& shop = context.chapterShop();
  // The unit price goes in separately from the count, which travels inside the reward.
  // prop->points selects the balance to charge, and so also which shortage message fits.
  if (shop.reward(reward, prop->price, prop->points) == ChapterShop::Spend::notEnough) {
    return DevReply::failure(kNotEnough, prop->points ? "Zibb坷垃不足" : "Zibb币余额不足");
  }
  Value data = Value::object();
  // Read after the spend, so the client gets the new balances; both are sent whichever one paid.
  data["cur_coin"] = std::to_string(shop.coins(userId));
  data["cur_score"] = std::to_string(shop.points(userId));
  return DevReply::success(data, "打赏成功");
}

}  // namespace

// Lists the rewards given to one book, in the order the shop returns them. The book type is part
// of the key along with the id.
std::vector<Value> givenRewardRecords(const std::string& bookId, const std::string& bookType,
                                      ServerContext& context) {
  std::vector<Value> records;
  long number = 1;
  for (const auto& reward : context.chapterShop().rewardsOf(bookId, bookType)) {
    const RewardProp* prop = RewardProps::numbered(foundation::intValue(Value(reward.goodsId)));
    // The price is looked up again by goods id, not taken from the reward, so a changed prop price
    // also changes old records. An unknown prop counts as 0.
    const int price = prop ? prop->price : 0;
    Value record = Value::object();
    // Ids restart at 90001 on each call, so they are unique within one book's list but not across
    // books.
    record["id"] = std::to_string(90000 + number++);
    record["userid"] = reward.userId;
    record["nickname"] = context.people().nickname(reward.userId);
    record["head"] = context.people().head(reward.userId);
    record["goods_id"] = reward.goodsId;
    record["goods_name"] = reward.goodsName;
    record["goods_count"] = std::to_string(reward.count);
    // Total for the whole gift: a price of 100 and a count of 3 give "300". Props priced in points
    // use this field too.
    record["coin"] = std::to_string(price * reward.count);
    record["createtime"] = std::to_string(reward.time);
    records.push_back(record);
  }
  return records;
}

// Also registers the auto-unlock, snatch and trade record requests, so a caller needs only this
// one function for them.
void registerWalletRequests(RequestRouter& router) {
  registerAutoUnlockRequests(router);
  registerSnatchRequests(router);
  registerTradeRecordRequests(router);
  router.action(ServerRole::comic, "Pay", "get_items_pos_list", rewardProps).method("GET");
  router.action(ServerRole::comic, "Pay", "get_charge_goods_list", chargeGoods).method("GET");
  router.action(ServerRole::comic, "Pay", "get_order_connect_des", orderNotice).method("GET").signedRequest();
  router.action(ServerRole::comic, "BookDetail", "get_recharge_or_task_points", balances)
      .method("GET")
      .required({"userid"});
  router.action(ServerRole::comic, "Pay", "get_member_socre_record", pointBill)
      .method("GET")
      .signedRequest()
      .required({"userid"});
  router.action(ServerRole::comic, "Pay", "get_user_coin_check_detail", coinBill).method("GET").required({"userid"});
  // Served under the pay role, unlike the other routes here. confirmPay depends on the sealed
  // value for its pay identifier, hence the sealed mark.
  router.action(ServerRole::pay, "Pay", "confirm_pay", confirmPay)
      .method("POST")
      .signedRequest()
      .sealed()
      .required({"userid", "en_secrt", "goods_id", "buy_count"});
}

}  // namespace devserver
