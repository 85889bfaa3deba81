// Circle ranks: a circle's hit state for a user (place, week's tickets and
// the gap to the circle above, the user's tickets, today's tasks), spending
// all of a user's tickets on a circle, and the week's contribution rank of
// the circle whose ranks the user looked at last, as a preview (map_type
// "1") or paged in full ("2", "end" "0" on the last page) with the user's
// own row. Everything is kept in the CircleStore.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/CircleStore.h"

namespace devserver {

using foundation::Value;

namespace {

using RankHandler = DevReply (*)(CircleStore&, const DevRequest&, ServerContext&);

constexpr int kRankCircleNotFound = 2;
constexpr int kRankRefused = 3;
constexpr int kRankNoTickets = 4;
constexpr std::size_t kPreviewSize = 7;
constexpr std::size_t kRankPageSize = 10;

bool rankLoggedIn(const std::string& userid) { return std::atoi(userid.c_str()) > 0; }

// What a place lacks to the one above: "0" for the first; among equals one
// ticket more is needed.
std::string gapToAbove(std::size_t place, std::int64_t above, std::int64_t mine) {
  if (place == 0) return "0";
  return std::to_string(std::max<std::int64_t>(1, above - mine));
}

DevReply hitRank(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  const std::string circleID = request.param("plazaid");
  const auto circle = store.findCircle(circleID);
  if (!circle) return DevReply::failure(kRankCircleNotFound, "圈子不存在");
  store.setRankCircle(userid, circleID);
  const auto ranked = store.rankedCircles();
  const int place = store.rankOf(circleID);
  const std::size_t index = static_cast<std::size_t>(std::max(place - 1, 0));
  const std::int64_t above = index > 0 ? ranked[index - 1].weekTickets : circle->weekTickets;
  const CircleDailyTasks tasks = store.dailyTasks(userid, circleID);
  Value data = Value::object();
  data["sign_num"] = std::to_string(tasks.signIns);
  data["works_num"] = std::to_string(std::min(tasks.posts, CircleStore::kPostTask));
  data["comment_num"] = std::to_string(std::min(tasks.comments, CircleStore::kCommentTask));
  data["user_ticket"] = std::to_string(rankLoggedIn(userid) ? store.ticketsOf(userid) : 0);
  data["rank_num"] = std::to_string(place);
  data["circle_name"] = circle->name;
  data["head_url"] = circle->headPath;
  data["ticket_num"] = std::to_string(circle->weekTickets);
  data["count"] = gapToAbove(index, above, circle->weekTickets);
  data["cdn"] = context.imageURL("");
  return DevReply::success(data);
}

DevReply useTicket(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string userid = request.param("userid");
  if (!rankLoggedIn(userid)) return DevReply::failure(kRankRefused, "请先登录");
  const std::string circleID = request.param("plazaid");
  if (!store.findCircle(circleID)) return DevReply::failure(kRankCircleNotFound, "圈子不存在");
  const auto spent = store.useTickets(userid, circleID);
  if (!spent) return DevReply::failure(kRankRefused, "加入圈子后才能打榜哦");
  if (*spent == 0) return DevReply::failure(kRankNoTickets, "Zibb票不足");
  return DevReply::success(Value{{"user_ticket", std::to_string(*spent)}}, "使用成功");
}

Value contributionRow(const std::vector<CircleContribution>& ranked, std::size_t index, ServerContext& context) {
  const CircleContribution& given = ranked[index];
  Value row = Value::object();
  row["id"] = std::to_string(index + 1);
  row["userid"] = given.userid;
  row["nickname"] = context.people().nickname(given.userid);
  row["head"] = context.people().head(given.userid);
  row["use_ticket"] = std::to_string(given.tickets);
  row["count"] = gapToAbove(index, index > 0 ? ranked[index - 1].tickets : given.tickets, given.tickets);
  return row;
}

DevReply contributionRank(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  const bool preview = request.param("map_type") == "1";
  const auto ranked = store.contributions(store.rankCircleOf(userid));
  Value rows = Value::array();
  Value data = Value::object();
  if (preview) {
    for (std::size_t index = 0; index < ranked.size() && index < kPreviewSize; ++index) {
      rows.push_back(contributionRow(ranked, index, context));
    }
    data["end"] = "0";
  }
  const ListPage page = ListPage::of(ranked.size(), request.param("start"), kRankPageSize, context);
  if (!preview) {
    for (std::size_t index = page.from(); index < page.to(); ++index) rows.push_back(contributionRow(ranked, index, context));
    data["end"] = std::to_string(page.next());
  }
  data["all_rank"] = rows;
  data["cdn"] = context.imageURL("");
  // Someone who gave nothing this week has no own row: an empty list.
  data["self_rank"] = Value::array();
  for (std::size_t index = 0; index < ranked.size(); ++index) {
    if (ranked[index].userid == userid) data["self_rank"] = contributionRow(ranked, index, context);
  }
  // The preview is a strip, no page of the list.
  return preview ? DevReply::success(data) : page.reply(data, "all_rank");
}

}  // namespace

void registerCircleRankRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store) {
  const auto bind = [store](RankHandler handler) {
    return [store, handler](const DevRequest& request, ServerContext& context) {
      return handler(*store, request, context);
    };
  };
  const ServerRole comic = ServerRole::comic;
  const char* const controller = "Plaza_2_9/PlazaHitRankings";
  router.action(comic, controller, "do_circle_hit_rank", bind(hitRank)).method("POST").signedRequest().required({"plazaid"});
  router.action(comic, controller, "circle_use_ticket", bind(useTicket))
      .method("POST")
      .signedRequest()
      .required({"userid", "plazaid"});
  router.action(comic, controller, "get_contribution_rank", bind(contributionRank))
      .method("POST")
      .signedRequest()
      .required({"map_type", "start"});
}

}  // namespace devserver
