// The auto-unlock settings of a user: the comics whose chapters unlock by
// themselves, with the discount they are bought at, and switching one off.
// The settings live in the chapter shop, where buying a chapter with
// auto-unlock switches them on. A setting "<action>.code" makes a request
// answer with that code instead.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"

namespace devserver {

using foundation::Value;

namespace {

constexpr std::size_t kAutoUnlockPageSize = 20;
constexpr int kNotOn = 2;
constexpr int kUnknownUser = 3;

std::optional<DevReply> forcedAutoUnlockReply(const DevRequest& request, const ServerContext& context) {
  const std::string forced = context.setting(request.action + ".code");
  if (forced.empty() || forced == "0") return std::nullopt;
  return DevReply::failure(std::stoi(forced), "暂时不可用");
}

std::string discountText() {
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", ChapterShop::kAutoUnlockDiscount);
  return text;
}

DevReply autoUnlockList(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedAutoUnlockReply(request, context)) return *forced;
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return DevReply::failure(kUnknownUser, "请先登录");
  std::vector<Value> rows;
  long number = 1;
  for (const std::string& bookId : context.chapterShop().autoUnlockBooks(userId)) {
    const FixtureBook* book = context.fixtures().comic(bookId);
    if (!book) continue;
    Value row = Value::object();
    row["id"] = std::to_string(number++);
    row["cid"] = bookId;
    row["ctitle"] = book->title;
    row["discount"] = discountText();
    row["type"] = "1";
    rows.push_back(row);
  }
  const ListPage page = ListPage::of(rows.size(), request.param("start"), kAutoUnlockPageSize, context);
  return page.reply(page.data(rows));
}

DevReply switchAutoUnlock(const DevRequest& request, ServerContext& context) {
  if (auto forced = forcedAutoUnlockReply(request, context)) return *forced;
  const std::string userId = request.param("userid");
  if (!context.people().isAccount(userId)) return DevReply::failure(kUnknownUser, "请先登录");
  // Only switching off ("type" 0) is asked for; switching on happens with a purchase.
  if (request.param("type") != "0") return DevReply::failure(kNotOn, "参数错误");
  if (!context.chapterShop().switchAutoUnlockOff(userId, request.param("id"))) {
    return DevReply::failure(kNotOn, "该作品未开启自动解锁");
  }
  return DevReply::success(Value::object(), "关闭成功");
}

}  // namespace

void registerAutoUnlockRequests(RequestRouter& router) {
  router.action(ServerRole::comic, "UserSetting", "get_cartoon_setting_list", autoUnlockList)
      .method("GET")
      .required({"userid"});
  router.action(ServerRole::comic, "UserSetting", "set_user_cartoon_pay_setting", switchAutoUnlock)
      .method("GET")
      .signedRequest("set_user_cartoon_pay_setting")
      .required({"userid", "id", "type"});
}

}  // namespace devserver
