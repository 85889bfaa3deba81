// The snatch chest: points that users left on books for other readers, a few
// per book of the first comics and novels, each claimable once per user
// after its countdown ("remain" seconds). The list pages by item id: "start"
// is the last id seen, "end" the last id sent. Claims credit the chapter
// shop's points. A setting "<action>.code" makes a request answer with that
// code instead.
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/WalletRequests.h"

namespace devserver {

using foundation::Value;

namespace {

// Caps each shelf separately, so at most three comics and three novels get a chest, with ids 501
// to 506 when both shelves are full.
constexpr std::size_t kSnatchBooks = 3;
constexpr int kSnatchFirstId = 501;
constexpr int kSnatchPoints = 20;
constexpr int kSnatchTakers = 5;
constexpr int kNoSuchItem = 58;
constexpr int kAlreadyTaken = 57;
constexpr int kSnatchUnknownUser = 3;

// The book and giver pointers refer into the fixtures' own vectors, so an item is only usable
// while those stay unchanged.
struct SnatchItem {
  int id = 0;
  const FixtureBook* book = nullptr;
  bool novel = false;
  const FixtureUser* giver = nullptr;
  int remain = 0;
};

// Builds the chests afresh for each request. The list and the claim agree on ids only because the
// same fixtures in the same order give the same numbering. Without users there is nobody to give,
// and the early return also keeps the modulo below from dividing by zero.
std::vector<SnatchItem> snatchItems(const FixtureData& fixtures) {
  std::vector<SnatchItem> items;
  const auto& users = fixtures.users();
  if (users.empty()) return items;
  int id = kSnatchFirstId;
  const auto add = [&](const std::vector<FixtureBook>& books, bool novel) {
    for (std::size_t i = 0; i < books.size() && i < kSnatchBooks; ++i) {
      // The id picks the giver in rotation: with 4 users, chest 501 belongs to users[1] and 502 to
      // users[2].
      const FixtureUser& giver = users[static_cast<std::size_t>(id) % users.size()];
      // Countdowns cycle through 0, 15 and 30 seconds: 501 % 3 is 0, so it opens at once, 502
      // waits 15 and 503 waits 30.
      items.push_back({id, &books[i], novel, &giver, (id % 3) * 15});
      // The counter is captured by reference and runs on from comics to novels, so after three
      // comics the first novel's chest is 504.
      ++id;
    }
  };
  add(fixtures.comics(), false);
  add(fixtures.novels(), true);
  return items;
}

// An unset or "0" setting lets the handler go on. A value such as "57" becomes that failure code;
// it must be numeric, since std::stoi throws otherwise.
std::optional<DevReply> forcedSnatchReply(const DevRequest& request, const ServerContext& context) {
  const std::string forced = context.setting(request.action + ".code");
  if (forced.empty() || forced == "0") return std::nullopt;
  return DevReply::failure(std::stoi(forced), "暂时不可用");
}

DevReply snatchList(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedSnatchReply(request, context)) return *forced;
  const std::string userId = request.param("userid");
  const int start = foundation::intValue(Value(request.param("start")));
  Value list = Value::array();
  // Starting from the request's cursor keeps "end" in place when no chest is left to send.
  int end = start;
  for (const SnatchItem& item : snatchItems(context.fixtures())) {
    // Ids ascend, so a start of 502 resumes at 503. Users are not offered the chests they gave
    // themselves.
    if (item.id <= start || item.giver->id == userId) continue;
    Value record = Value::object();
    record["id"] = std::to_string(item.id);
    record["book_id"] = item.book->id;
    record["book_type"] = item.novel ? 1 : 0;
    record["take_times"] = kSnatchTakers;
    record["remain_size"] = kSnatchTakers;
    record["take_values"] = std::to_string(kSnatchPoints * kSnatchTakers);
    record["remain_value"] = std::to_string(kSnatchPoints * kSnatchTakers);
    const std::string giverName = context.people().nickname(item.giver->id);
    const int giverLevel = context.people().level(item.giver->id).level;
    record["description"] = giverName + "在《" + item.book->title + "》留下了" +
                            std::to_string(kSnatchPoints * kSnatchTakers) + "Zibb坷垃";
    record["userid"] = item.giver->id;
    record["nickname"] = giverName;
    record["book_title"] = item.book->title;
    record["title"] = "Lv" + std::to_string(giverLevel);
    record["title_id"] = std::to_string(giverLevel);
    record["head"] = context.people().head(item.giver->id);
    record["remain"] = item.remain;
    // Looks the claim up by the decimal id string, the same key takeSnatch passes to the shop.
    record["take"] = context.chapterShop().tookSnatch(userId, record["id"].get<std::string>());
    list.push_back(record);
    end = item.id;
  }
  return DevReply::success(Value{{"data", list}, {"end", std::to_string(end)}});
}

DevReply takeSnatch(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedSnatchReply(request, context)) return *forced;
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return DevReply::failure(kSnatchUnknownUser, "请先登录");
  const std::string itemId = request.param("id");
  for (const SnatchItem& item : snatchItems(context.fixtures())) {
    // The ids are compared as text, so "0501" does not match chest 501.
    if (std::to_string(item.id) != itemId) continue;
    // A false result is reported as already claimed, so the shop's record decides, not this
    // handler.
    if (!context.chapterShop().takeSnatch(userId, itemId, kSnatchPoints)) {
      return DevReply::failure(kAlreadyTaken, "你已经领过了");
    }
    Value score{{"record", "抢宝箱"}, {"add_score", std::to_string(kSnatchPoints)}, {"add_exp", "0"}};
    return DevReply::success(Value{{"get_score", score}}, "领取成功");
  }
  return DevReply::failure(kNoSuchItem, "宝箱已被抢光");
}

}  // namespace

void registerSnatchRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "Pay", "get_take_give_list", snatchList).method("GET").signedRequest();
  router.action(ServerRole::comic, "Pay", "take_give_item", takeSnatch)
      .method("POST")
      .signedRequest()
      .required({"userid", "id"});
}

}  // namespace devserver
