// Circle moderation: deleting a post and banning its author, the banned
// users of a circle with their end times, lifting a ban, and the joined
// circles with their place in this week's rank. Comments are deleted and
// their writers banned by the comment requests, through the same rules.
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
#include "tools/devserver/areas/CircleModeration.h"
#include "tools/devserver/areas/CircleStore.h"

namespace devserver {

using foundation::Value;

std::optional<DevReply> CircleModeration::refuseNonModerator(const CircleStore& store, const std::string& userid,
                                                             const std::string& circleID) {
  if (store.roleOf(userid, circleID) != CircleRole::kNone) return std::nullopt;
  return DevReply::failure(kNotModerator, kNotModeratorText);
}

std::optional<DevReply> CircleModeration::refuseBanned(const CircleStore& store, const std::string& userid,
                                                       const std::string& circleID, const std::string& doing,
                                                       std::int64_t now) {
  if (!store.bannedUntil(userid, circleID, now)) return std::nullopt;
  return DevReply::failure(kBanned, "你已被禁言，暂时不能" + doing);
}

std::optional<int> CircleModeration::banDays(const std::string& day) {
  if (day == "0") return 0;
  if (day == "1") return 1;
  if (day == "15") return 15;
  return std::nullopt;
}

DevReply CircleModeration::prohibitPost(CircleStore& store, const DevRequest& request, std::int64_t now) {
  const auto days = banDays(request.param("day"));
  if (!days) return DevReply::failure(kBadDay, "参数错误");
  const auto post = store.findPost(request.param("target_id"));
  if (!post) return DevReply::failure(kGone, "该帖子已被删除");
  const std::string userid = request.param("userid");
  if (auto refusal = refuseNonModerator(store, userid, post->circleID)) return *refusal;
  store.deletePost(post->id);
  // A moderator's own post is only deleted.
  if (*days > 0 && post->userid != userid) store.ban(post->userid, post->circleID, *days, now);
  return DevReply::success(Value{{"work_id", post->id}});
}

namespace {

using ModerationHandler = DevReply (*)(CircleStore&, const DevRequest&, ServerContext&);

constexpr std::size_t kBanPageSize = 10;
// The circle rank shows three joined circles, then one more page.
constexpr std::size_t kJoinedPageSize = 3;

// One page of bans, newest first, from "starttime" (0: the newest);
// "endtime" is where the next page starts, 0 on the last page.
DevReply silenceList(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string circleID = request.param("plazaid");
  if (auto refusal = CircleModeration::refuseNonModerator(store, request.param("userid"), circleID)) return *refusal;
  const CircleBanPage page = store.banPage(circleID, context.clock().now(),
                                           std::atoll(request.param("starttime").c_str()), kBanPageSize);
  Value list = Value::array();
  for (const CircleBan& ban : page.bans) {
    list.push_back({{"userid", ban.userid},
                    {"cid", ban.circleID},
                    {"prohibittime", std::to_string(ban.ends)},
                    {"prohibit_creattiem", std::to_string(ban.created)},
                    {"nickname", context.people().nickname(ban.userid)},
                    {"head", context.people().head(ban.userid)}});
  }
  const long long end = page.next;
  return DevReply::success(Value{{"data", list}, {"endtime", end}});
}

DevReply liftSilence(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string circleID = request.param("plazaid");
  if (auto refusal = CircleModeration::refuseNonModerator(store, request.param("userid"), circleID)) return *refusal;
  if (!store.liftBan(request.param("to_userid"), circleID, context.clock().now())) {
    return DevReply::failure(CircleModeration::kGone, "该用户未被禁言");
  }
  return DevReply::success(Value::object(), "解除成功");
}

// The joined circles as the circle rank lists them: the place this week and
// the tickets missing to the circle just above ("0" for the first).
DevReply joinedCircleRanks(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const auto ranked = store.rankedCircles();
  std::vector<Value> rows;
  for (const Circle& circle : store.joinedCircles(request.param("userid"))) {
    const auto place = static_cast<std::size_t>(std::max(1, store.rankOf(circle.id)));
    const std::int64_t above = place > 1 ? ranked[place - 2].weekTickets : circle.weekTickets;
    rows.push_back({{"circle_id", circle.id},
                    {"circle_name", circle.name},
                    {"head_url", circle.headPath},
                    {"ticket_num", std::to_string(circle.weekTickets)},
                    {"rank_num", std::to_string(place)},
                    {"count", std::to_string(above - circle.weekTickets)}});
  }
  const ListPage page = ListPage::of(rows.size(), request.param("start"), kJoinedPageSize, context);
  return page.reply(
      Value{{"data", page.rowsOf(rows)}, {"end", std::to_string(page.next())}, {"cdn", context.imageURL("")}});
}

}  // namespace

void registerCircleModerationRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store) {
  const auto bind = [store](ModerationHandler handler) {
    return [store, handler](const DevRequest& request, ServerContext& context) {
      return handler(*store, request, context);
    };
  };
  const char* rankings = "Plaza_2_9/PlazaHitRankings";
  router.action(ServerRole::comic, rankings, "get_circle_silence_list", bind(silenceList))
      .method("POST")
      .signedRequest()
      .required({"plazaid"});
  router.action(ServerRole::comic, rankings, "del_user_silence", bind(liftSilence))
      .method("POST")
      .signedRequest()
      .required({"to_userid", "plazaid"});
  router.action(ServerRole::comic, rankings, "get_join_circle_list", bind(joinedCircleRanks))
      .method("GET")
      .signedRequest();
}

}  // namespace devserver
