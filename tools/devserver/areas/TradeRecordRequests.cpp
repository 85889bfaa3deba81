// The trade records of a user: the coin changes of the chapter shop's
// ledger, consumption ("is_type" 0, spent coins) or recharge (1), newest
// first, as pages of "datas" with "end". A setting
// "get_user_coin_transaction_log.code" makes the request answer with that
// code instead.
#include <string>
#include <vector>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/WalletRequests.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kTradePageSize = 10;

DevReply tradeRecords(const DevRequest& request, ServerContext& context) {
  const std::string forced = context.setting(request.action + ".code");
  if (!forced.empty() && forced != "0") return DevReply::failure(std::stoi(forced), "暂时不可用");
  const bool recharges = request.param("is_type") == "1";
  std::vector<Value> records;
  const auto entries = context.chapterShop().ledger(request.param("userid"), false);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if ((it->amount > 0) != recharges) continue;
    Value record = Value::object();
    record["id"] = std::to_string(it->number);
    record["committime"] = std::to_string(it->time);
    record["years"] = std::to_string(it->time);
    record["title"] = it->title;
    record["coin"] = std::to_string(it->amount);
    record["order_sn"] = it->order.empty() ? "XF" + std::to_string(100000 + it->number) : it->order;
    records.push_back(record);
  }
  const ListPage page = ListPage::of(records.size(), request.param("start"), kTradePageSize, context);
  Value data = Value::object();
  data["datas"] = page.rowsOf(records);
  data["end"] = std::to_string(page.next());
  return page.reply(data, "datas");
}

}  // namespace

void registerTradeRecordRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "Pay", "get_user_coin_transaction_log", tradeRecords)
      .method("GET")
      .signedRequest("get_user_coin_transaction_log")
      .required({"userid", "is_type"});
}

}  // namespace devserver
