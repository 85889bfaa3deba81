// The circles: the circle tab's hot posts and banner, a circle's page
// (information, posts, joining and leaving, daily sign-in),
// the joined circles and the circle rank, posts by author and by tag, a
// user's post count, one post, praising, deleting and reporting posts and
// pinning. Everything is kept in the CircleStore shared with the post
// comments; the user's own list and post count are the person's works
// (PersonWorks), plaza works among them. Lists page by position: "start" is where a page begins and "end"
// where the next one does, "0" on the last page.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/Areas.h"
#include "tools/devserver/areas/CircleStore.h"
#include "tools/devserver/areas/PersonWorks.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace devserver {

using foundation::Value;

namespace {

using CircleHandler = DevReply (*)(CircleStore&, const DevRequest&, ServerContext&);
using WorksHandler = DevReply (*)(const PersonWorks&, const DevRequest&, ServerContext&);

constexpr int kCircleNotFound = 2;
// The code for several refusals: not logged in, not the author, no role in the circle, leaving
// refused, not a member, signed in already. The text beside it tells them apart.
constexpr int kCircleRefused = 3;
constexpr int kCircleAlreadyReported = 50;
// Also the answer for an id that is found nowhere, and for a pin request whose "cid" is not the
// post's circle.
constexpr int kCirclePostDeleted = 63;
// Above this many unseen posts a joined circle shows "99+".
constexpr std::int64_t kMostUnseenShown = 99;

// One page of rows from "start"; "end" is where the next page begins, "0"
// when this page holds the last row.
ListPage circleListPage(const std::vector<Value>& rows, const std::string& startText, const ServerContext& context) {
  // Takes just the number of rows: the page holds positions, and the rows themselves are cut out
  // later in circlePage.
  return ListPage::of(rows.size(), startText, CircleStore::kPageSize, context);
}

// The page has to be made from these same rows, since its positions index into them. "end" goes
// out as text here.
Value circlePage(const std::vector<Value>& rows, const ListPage& page) {
  Value data = Value::object();
  data["end"] = std::to_string(page.next());
  data["data"] = page.rowsOf(rows);
  return data;
}

DevReply circlePageReply(const std::vector<Value>& rows, const std::string& startText, const ServerContext& context) {
  // One page object serves both the cut and the reply, so the two can't disagree. Callers that
  // must add fields of their own, such as joinedCircles, make these steps themselves.
  const ListPage page = circleListPage(rows, startText, context);
  return page.reply(circlePage(rows, page));
}

// Keeps the order of the posts. Every post is turned into a row before the page is cut, so the
// cost grows with the whole list and not with the page size.
std::vector<Value> postRows(const CircleStore& store, const std::vector<CirclePost>& posts,
                            const std::string& viewer, const ServerContext& context) {
  std::vector<Value> rows;
  for (const CirclePost& post : posts) rows.push_back(store.postJSON(post, viewer, context));
  return rows;
}

// Text that doesn't begin with a number, the empty text among it, reads as 0 and so counts as not
// logged in, as do "0" and negative ids.
bool isLoggedIn(const std::string& userid) { return std::atoi(userid.c_str()) > 0; }

// The user's own list holds all the user's works, plaza works among them.
std::vector<Value> userWorkRows(const PersonWorks& works, const std::string& userid, ServerContext& context) {
  // Held until the rows are finished, because both the list of works and the plaza rows are read
  // under it. The finished rows are paged by postList after the lock has ended.
  const auto locked = works.lock(context.fixtures());
  std::vector<Value> rows;
  for (const PersonWork& work : works.ofLocked(userid)) {
    // A work is either a circle post or a plaza work. Without a post the plaza pointer is followed
    // unchecked, so one of the two must be set.
    rows.push_back(work.post ? works.circles().postJSON(*work.post, userid, context)
                             : works.circleRowLocked(*work.plaza, userid, context));
  }
  return rows;
}

// Picks one of three lists by "type": the user's own works, the hot posts, or, for every other
// value and for none, the posts of the circle in "thid". Reading a circle's list can also change
// the store, as it may mark posts as seen.
DevReply postList(const PersonWorks& works, const DevRequest& request, ServerContext& context) {
  const CircleStore& store = works.circles();
  const std::string type = request.param("type");
  const std::string userid = request.param("userid");
  const std::string thid = request.param("thid");
  if (type == "user_works_list") {
    // Leaves early because these rows are already built: they mix posts and plaza works, which
    // postRows can't take.
    return circlePageReply(userWorkRows(works, userid, context), request.param("start"), context);
  }
  std::vector<CirclePost> posts;
  if (type == "hot_works_list") {
    posts = store.hotPosts();
  } else {
    // The posts are fetched before markSeen runs below. An empty "start" reads as 0 there and
    // counts as the first page too; a later page, say "start" 20, leaves the seen mark alone.
    posts = store.posts([&](const CirclePost& post) { return post.circleID == thid; });
    // The first page shows the user the circle's newest posts.
    if (isLoggedIn(userid) && std::atoi(request.param("start").c_str()) == 0) works.circles().markSeen(userid, thid);
  }
  return circlePageReply(postRows(store, posts, userid, context), request.param("start"), context);
}

// The "帖子" count of the My page: the works the user's post list shows.
DevReply userPostCount(const PersonWorks& works, const DevRequest& request, ServerContext& context) {
  // Takes no lock here but passes the fixtures on, the same that userWorkRows gives to lock. If
  // the rules for what userWorkRows lists change, this count has to follow.
  const auto count = works.count(request.param("userid"), context.fixtures());
  return DevReply::success(Value{{"counts", static_cast<long long>(count)}});
}

DevReply tagPostList(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string tagID = request.param("tag_id");
  // A post is listed once even if several of its tags match, and a post without tags is left out.
  const auto posts = store.posts([&](const CirclePost& post) {
    return std::any_of(post.tags.begin(), post.tags.end(), [&](const CircleTag& tag) { return tag.id == tagID; });
  });
  return circlePageReply(postRows(store, posts, request.param("userid"), context), request.param("start"), context);
}

// A post, or a plaza work the user's own list shows among the posts.
DevReply postInfo(const PersonWorks& works, const DevRequest& request, ServerContext& context) {
  const std::string id = request.param("works_id");
  const std::string userid = request.param("userid");
  Value data = Value::object();
  // Posts are looked up first, so an id that both stores knew would be answered as a post. The
  // plaza works are locked only when no post is found.
  if (const auto post = works.circles().findPost(id)) {
    data["work_info"] = works.circles().postJSON(*post, userid, context);
    data["mine"] = post->userid == userid ? "1" : "0";
    return DevReply::success(data);
  }
  // Must stay held until the row is built: work points straight at the plaza store's own record.
  const auto locked = works.lock(context.fixtures());
  const PlazaWork* work = works.plaza().work(id);
  // deletePost leaves a deleted plaza work in place with its flag set, so finding the record isn't
  // enough. An unknown id and a deleted work get the same answer.
  if (!work || work->deleted) return DevReply::failure(kCirclePostDeleted, "帖子已被删除");
  data["work_info"] = works.circleRowLocked(*work, userid, context);
  data["mine"] = work->userid == userid ? "1" : "0";
  return DevReply::success(data);
}

DevReply banner(CircleStore& store, const DevRequest&, ServerContext& context) {
  // The front post is the same one that leads postList's "hot_works_list". With no hot posts the
  // first banner item stays, with an empty "man_id".
  const auto hot = store.hotPosts();
  Value items = Value::array();
  // A post, a web page, a paged comic and a vertical comic.
  items.push_back({{"id", "1"}, {"title", "本周热帖"}, {"type", "0"}, {"man_id", hot.empty() ? "" : hot.front().id}});
  // What "man_id" holds depends on "type": a post's id for "0", a full web address for "1", a
  // comic's id for "2" and "3".
  items.push_back({{"id", "2"}, {"title", "圈子活动"}, {"type", "1"}, {"man_id", context.rootURL(ServerRole::comic) + "activity/circle.html"}});
  items.push_back({{"id", "3"}, {"title", "新作推荐"}, {"type", "2"}, {"man_id", "1001"}});
  items.push_back({{"id", "4"}, {"title", "条漫推荐"}, {"type", "3"}, {"man_id", "1002"}});
  // The picture is chosen by the item's "id", which is read back as a string, so a new item needs
  // a textual id of its own.
  for (Value& item : items) item["thumb"] = context.imageURL(FixturePictures::bannerPath(item["id"].get<std::string>()));
  return DevReply::success(items);
}

DevReply praise(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string userid = request.param("userid");
  if (!isLoggedIn(userid)) return DevReply::failure(kCircleRefused, "请先登录");
  // Two answers in one: an empty result means there is no such post, while a false inside it is a
  // success and goes out as "status" 0.
  const auto praised = store.togglePraise(userid, request.param("tid"));
  if (!praised) return DevReply::failure(kCirclePostDeleted, "帖子已被删除");
  return DevReply::success(Value{{"status", *praised ? 1 : 0}});
}

// A post, or a plaza work of the user's own list.
DevReply deletePost(const PersonWorks& works, const DevRequest& request, ServerContext& context) {
  const std::string id = request.param("works_id");
  const std::string userid = request.param("userid");
  // Looks in the same order as postInfo, posts before plaza works, so an id means the same item in
  // both. In each branch existence is checked before ownership.
  if (const auto post = works.circles().findPost(id)) {
    if (post->userid != userid) return DevReply::failure(kCircleRefused, "只能删除自己的帖子");
    works.circles().deletePost(post->id);
    return DevReply::success(Value::object(), "删除成功");
  }
  const auto locked = works.lock(context.fixtures());
  // The handler's works are const, yet plaza() hands out a record that can be written, which is
  // how the flag below reaches the store. The lock above covers both the check and the change.
  PlazaWork* work = works.plaza().work(id);
  if (!work || work->deleted) return DevReply::failure(kCirclePostDeleted, "帖子已被删除");
  if (work->userid != userid) return DevReply::failure(kCircleRefused, "只能删除自己的帖子");
  // Only marks the work, the record stays. A second request for the same id then fails with
  // kCirclePostDeleted.
  work->deleted = true;
  return DevReply::success(Value::object(), "删除成功");
}

DevReply report(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!isLoggedIn(userid)) return DevReply::failure(kCircleRefused, "请先登录");
  // The time comes from the server's clock and not from the request. A false from the store is
  // answered as a repeated report, whatever its cause.
  if (!store.addReport(userid, request.param("target_type"), request.param("target_id"), request.param("cause_type"),
                       context.clock().writeTime())) {
    return DevReply::failure(kCircleAlreadyReported, "您已经举报过了");
  }
  return DevReply::success(Value::object(), "举报成功");
}

// Shared by pinning and unpinning, so both need the same rights. It sets the given state and
// doesn't toggle, so repeating a request asks for the same state again.
DevReply pin(CircleStore& store, const DevRequest& request, bool pinned) {
  const auto post = store.findPost(request.param("tid"));
  // The test for a missing post must come first, as the second half reads the post. It also makes
  // sure that the role checked next belongs to the circle named in the request.
  if (!post || post->circleID != request.param("cid")) return DevReply::failure(kCirclePostDeleted, "帖子已被删除");
  // Every role but kNone may pin. Being the post's author gives no right to it.
  if (store.roleOf(request.param("userid"), post->circleID) == CircleRole::kNone) {
    return DevReply::failure(kCircleRefused, "没有权限");
  }
  store.setPinned(post->id, pinned);
  return DevReply::success(Value::object());
}

// These two exist because a CircleHandler has no room for the pinned flag.
DevReply setNotice(CircleStore& store, const DevRequest& request, ServerContext&) { return pin(store, request, true); }
DevReply outNotice(CircleStore& store, const DevRequest& request, ServerContext&) { return pin(store, request, false); }

// Notices are not stored on their own: they are the circle's pinned posts, built anew for each
// request, so a pin or unpin shows in the next circleInfo.
Value noticeList(const CircleStore& store, const std::string& circleID) {
  Value notices = Value::array();
  for (const CirclePost& post : store.posts([&](const CirclePost& p) { return p.circleID == circleID && p.pinned; })) {
    // The "n" keeps notice ids apart from post ids: post "12" becomes notice "n12". "notice_tid"
    // carries the bare "12", the form pin looks up as "tid".
    notices.push_back({{"id", "n" + post.id},
                       {"notice_introduction", post.content},
                       {"notice_cid", circleID},
                       {"notice_type", "0"},
                       {"notice_url", ""},
                       {"notice_tid", post.id}});
  }
  return notices;
}

DevReply circleInfo(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string circleID = request.param("cid");
  const auto circle = store.findCircle(circleID);
  // Must come before the fields below, which read the circle.
  if (!circle) return DevReply::failure(kCircleNotFound, "圈子不存在");
  const std::string userid = request.param("userid");
  Value info = Value::object();
  info["name"] = circle->name;
  info["head"] = circle->headPath;
  info["member_num"] = std::to_string(store.memberCount(circleID));
  info["article_num"] = std::to_string(store.postCount(circleID));
  info["introduction"] = circle->introduction;
  Value inner = Value::object();
  // The types differ on purpose of the reply's format: "circle_is_join" and "master_info" are
  // numbers, "sign" and "rank" are texts. Keep each as it is when changing the values.
  inner["circle_is_join"] = store.isMember(userid, circleID) ? 1 : 0;
  inner["sign"] = store.hasSignedIn(userid, circleID) ? "1" : "0";
  inner["rank"] = std::to_string(store.rankOf(circleID));
  // The store keeps roles as text, compared as such in pin; here the text is turned into its
  // number.
  inner["master_info"] = std::atoi(store.roleOf(userid, circleID).c_str());
  inner["circle_info"] = info;
  inner["notice_info"] = noticeList(store, circleID);
  Value data = Value::object();
  // The circle's "head" is a path without a server, so the image server's base address goes along
  // with it. The circle itself sits one level deeper, in a "data" within the data.
  data["cdn"] = context.imageURL("");
  data["data"] = inner;
  return DevReply::success(data);
}

DevReply joinCircle(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string userid = request.param("userid");
  if (!isLoggedIn(userid)) return DevReply::failure(kCircleRefused, "请先登录");
  // With the login checked above, a false from the store is reported as an unknown circle.
  if (!store.join(userid, request.param("cid"))) return DevReply::failure(kCircleNotFound, "圈子不存在");
  return DevReply::success(Value::object(), "加入成功");
}

DevReply leaveCircle(CircleStore& store, const DevRequest& request, ServerContext&) {
  // Has no login check of its own: the store decides, and any false from it becomes the same
  // refusal.
  if (!store.leave(request.param("userid"), request.param("cid"))) {
    return DevReply::failure(kCircleRefused, "不能退出圈子");
  }
  return DevReply::success(Value::object(), "退出成功");
}

DevReply signIn(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string userid = request.param("userid");
  const std::string circleID = request.param("plazaid");
  // Checked before signing in so that a false from signIn can be answered as a second sign-in on
  // the same day.
  if (!store.isMember(userid, circleID)) return DevReply::failure(kCircleRefused, "加入圈子后才能签到哦");
  if (!store.signIn(userid, circleID)) return DevReply::failure(kCircleRefused, "您今天已签到过了");
  // The "1" is fixed here and not read from the store. If the store's reward for signing in
  // changes, this text must change with it.
  return DevReply::success(Value{{"ticket_nums", "1"}});
}

DevReply joinedCircles(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  std::vector<Value> rows;
  for (const Circle& circle : store.joinedCircles(userid)) {
    // The posts the circle's page would show the user as new.
    const std::int64_t unseen = store.unseenPosts(userid, circle.id);
    // 99 unseen posts show as "99", 100 and more as "99+". Opening the first page of the circle in
    // postList marks its posts as seen for a logged-in user.
    rows.push_back({{"cid", circle.id},
                    {"name", circle.name},
                    {"head", circle.headPath},
                    {"up_num", unseen > kMostUnseenShown ? std::to_string(kMostUnseenShown) + "+" : std::to_string(unseen)}});
  }
  // Built step by step and not through circlePageReply, because "cdn" has to be added before the
  // reply is made.
  const ListPage page = circleListPage(rows, request.param("start"), context);
  Value data = circlePage(rows, page);
  data["cdn"] = context.imageURL("");
  return page.reply(data);
}

DevReply circleRank(CircleStore& store, const DevRequest& request, ServerContext& context) {
  std::vector<Value> rows;
  // Counted over the whole ranking before the page is cut, so places run on across pages. Circles
  // with equal tickets still get different places, in the order the store ranks them.
  int place = 0;
  for (const Circle& circle : store.rankedCircles()) {
    rows.push_back({{"circle_id", circle.id},
                    {"circle_name", circle.name},
                    {"head_url", circle.headPath},
                    {"ticket_num", std::to_string(circle.weekTickets)},
                    {"id", std::to_string(++place)}});
  }
  const ListPage page = circleListPage(rows, request.param("start"), context);
  Value data = circlePage(rows, page);
  data["cdn"] = context.imageURL("");
  return page.reply(data);
}

// A circle's picture on the image server: a badge with its name's first
// character.
DevReply circleHead(CircleStore& store, const DevRequest& request, ServerContext& context) {
  for (const Circle& circle : store.circles()) {
    // The whole path is compared, so a circle's headPath must begin with the "circle/" this
    // handler is registered for.
    if (circle.headPath != request.path) continue;
    // The badge is handed over as a function that draws it from the circle's name. It refers to
    // the loop's circle, so it may not be kept beyond this pass.
    const auto picture = context.pictures().picture(
        circle.headPath, [&circle] { return FixturePictures::badge(circle.headPath, circle.name); });
    if (picture) return DevReply::bytes(picture->bytes, picture->contentType);
  }
  return DevReply::notFound("no circle picture at " + request.path);
}

}  // namespace

void registerCircleRequests(RequestRouter& router, const std::shared_ptr<PersonWorks>& works) {
  // Points at the circle store inside works but shares ownership of works itself, so the store
  // can't vanish while a handler still holds it. Both kinds of handler thus work on the same
  // circles.
  const std::shared_ptr<CircleStore> store(works, &works->circles());
  // Turns a plain function into a route's handler; each one holds its own share of the store for
  // as long as the router keeps it.
  const auto bind = [store](CircleHandler handler) {
    return [store, handler](const DevRequest& request, ServerContext& context) {
      return handler(*store, request, context);
    };
  };
  // For the handlers that need plaza works as well as circle posts.
  const auto bindWorks = [works](WorksHandler handler) {
    return [works, handler](const DevRequest& request, ServerContext& context) {
      return handler(*works, request, context);
    };
  };
  const ServerRole comic = ServerRole::comic;
  // Requires no parameters, since which of them matter depends on "type".
  router.action(comic, "Plaza_2_9/PlazaWorks", "get_plaza_works_list", bindWorks(postList)).method("GET");
  router.action(comic, "Plaza_2_9/PlazaWorks", "get_user_works_num", bindWorks(userPostCount))
      .method("GET")
      .required({"userid"});
  router.action(comic, "Plaza_2_9/PlazaWorks", "get_tag_works_list", bind(tagPostList)).method("GET").required({"tag_id"});
  router.action(comic, "Plaza_2_9/PlazaWorks", "get_plaza_work_info", bindWorks(postInfo)).method("GET").required({"works_id"});
  // The action's name is passed to signedRequest as well, unlike in the other routes here; a
  // rename has to change both.
  router.action(comic, "Plaza_2_9/PlazaWorks", "delete_works_status", bindWorks(deletePost))
      .method("POST")
      .signedRequest("delete_works_status")
      .required({"userid", "works_id"});
  router.action(comic, "Plaza_2_9/PlazaMain", "get_plaza_advertise", bind(banner)).method("GET");
  router.action(comic, "Plaza_2_9/PlazaPraise", "praise", bind(praise)).method("POST").signedRequest().required({"tid"});
  // CircleReportRequests.cpp registers the moderators' actions under this same controller, so
  // action names must differ between the two.
  router.action(comic, "Plaza_2_9/PlazaReport", "plaza_add_report", bind(report))
      .method("POST")
      .required({"target_type", "target_id", "cause_type"});
  router.action(comic, "Plaza_2_9/PlazaNotice", "set_notice", bind(setNotice)).method("POST").signedRequest();
  router.action(comic, "Plaza_2_9/PlazaNotice", "out_notice", bind(outNotice)).method("POST").signedRequest();
  router.action(comic, "Plaza_2_9/PlazaCircle", "get_circle_info", bind(circleInfo)).method("GET").required({"cid"});
  router.action(comic, "Plaza_2_9/PlazaCircle", "join_circle", bind(joinCircle)).method("POST").signedRequest().required({"cid"});
  router.action(comic, "Plaza_2_9/PlazaCircle", "out_circle", bind(leaveCircle)).method("POST").signedRequest().required({"cid"});
  router.action(comic, "Plaza_2_9/PlazaCircle", "get_circle_user", bind(joinedCircles)).method("GET").signedRequest();
  // This controller is shared too, with the hit state and ticket actions in
  // CircleRankRequests.cpp.
  router.action(comic, "Plaza_2_9/PlazaHitRankings", "get_circle_rank", bind(circleRank)).method("GET");
  router.action(comic, "Plaza_2_9/PlazaHitRankings", "do_circle_sign", bind(signIn))
      .method("POST")
      .signedRequest()
      .required({"plazaid"});
  // The one route here on the image server; the others belong to the comic server.
  router.files(ServerRole::image, "circle/", bind(circleHead)).method("GET");
}

}  // namespace devserver
