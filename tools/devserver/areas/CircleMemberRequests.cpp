// The people of a circle: the member-management and profile information
// (master, assistant moderators, pending count and whether the user may
// apply), revoking an assistant, applying, the pending applications paged
// by application id, and the master's decisions. Everything is kept in the
// CircleStore shared with the other circle requests.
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

using MemberHandler = DevReply (*)(CircleStore&, const DevRequest&, ServerContext&);
using Change = CircleStore::MemberChange;

// Both codes go out as the failure code of a reply. 2 answers a circle or application that can't
// be found, 3 everything refused by a rule or by unusable input, such as a blank reason.
constexpr int kMemberNotFound = 2;
constexpr int kMemberRefused = 3;

// atoi gives 0 for empty or non-numeric text, so those count as not logged in, just like "0" and
// negative ids.
bool isMemberViewerLoggedIn(const std::string& userid) { return std::atoi(userid.c_str()) > 0; }

// What the user reads when a change is refused.
std::string memberRefusalText(Change change) {
  // There is no default case, so a new MemberChange value needs its own line here; otherwise it
  // ends at the empty text below and the user is refused without a reason.
  switch (change) {
    // circleInfoMore sends this empty text as "allow_join_info" when the user may apply.
    case Change::ok: return "";
    case Change::unknownCircle: return "圈子不存在";
    case Change::unknownApplication: return "该申请已处理";
    case Change::notMaster: return "只有圈主才能管理小圈主";
    case Change::notMember: return "加入圈子后才能申请小圈主";
    case Change::alreadyModerator: return "你已经是圈子的管理员了";
    case Change::alreadyApplied: return "你已经申请过了，请耐心等待圈主审核";
    case Change::notAssistant: return "该用户不是小圈主";
    case Change::circleFull: return "小圈主已满";
  }
  return "";
}

// Turns the outcome of a store change into the reply. The done text is used only for ok; any other
// outcome brings its own refusal text.
DevReply memberChangeReply(Change change, const std::string& done) {
  if (change == Change::ok) return DevReply::success(Value::object(), done);
  const bool missing = change == Change::unknownCircle || change == Change::unknownApplication;
  return DevReply::failure(missing ? kMemberNotFound : kMemberRefused, memberRefusalText(change));
}

Value memberPerson(const std::string& userid, const std::string& circleID, const char* type, const ServerContext& context) {
  return {{"userid", userid},
          {"cid", circleID},
          {"type", type},
          {"nickname", context.people().nickname(userid)},
          {"headpic", context.people().head(userid)}};
}

// The circle with its master and assistants; the master's page also gets the
// pending count, every other viewer whether and why they may apply.
DevReply circleInfoMore(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string circleID = request.param("cid");
  const auto circle = store.findCircle(circleID);
  if (!circle) return DevReply::failure(kMemberNotFound, "圈子不存在");
  const std::string userid = request.param("userid");
  const bool forMaster = request.param("is_master") == "1";
  // Checked before any data is built, so the pending count reaches only the master. A master who
  // doesn't send is_master=1 gets the ordinary viewer's answer.
  if (forMaster && circle->master != userid) return DevReply::failure(kMemberRefused, memberRefusalText(Change::notMaster));
  Value data = Value::object();
  data["circle_info"] = {{"id", circle->id},
                         {"name", circle->name},
                         {"introduction", circle->introduction},
                         {"head", context.imageURL(circle->headPath)}};
  Value assistants = Value::array();
  for (const std::string& assistant : store.assistantsOf(circleID)) {
    assistants.push_back(memberPerson(assistant, circleID, CircleRole::kAssistant, context));
  }
  data["circle_user_info"] = assistants;
  data["circle_user_info_master"] = memberPerson(circle->master, circleID, CircleRole::kMaster, context);
  if (forMaster) {
    data["apply_num"] = static_cast<std::int64_t>(store.pendingApplications(circleID).size());
    return DevReply::success(data);
  }
  // The store is not asked about a viewer who isn't logged in. The ok used instead is only a
  // filler, which is why the two lines that set "allow_join" and "allow_join_info" test the login
  // again.
  const Change allowed = isMemberViewerLoggedIn(userid) ? store.mayApply(userid, circleID) : Change::ok;
  // Only an existing moderator gets 0 here. Someone who has already applied gets display 1,
  // allow_join 0 and the text telling them to wait.
  data["allow_join_display"] = allowed == Change::alreadyModerator ? 0 : 1;
  data["allow_join"] = isMemberViewerLoggedIn(userid) && allowed == Change::ok ? 1 : 0;
  data["allow_join_info"] = isMemberViewerLoggedIn(userid) ? memberRefusalText(allowed) : "请先登录";
  return DevReply::success(data);
}

DevReply applyOut(CircleStore& store, const DevRequest& request, ServerContext&) {
  // The acting user goes first and the assistant to revoke last. All three arguments are strings,
  // so swapping them would still compile.
  return memberChangeReply(store.revokeAssistant(request.param("userid"), request.param("cid"), request.param("to_userid")),
                     "撤销成功");
}

DevReply applyCircle(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string userid = request.param("userid");
  if (!isMemberViewerLoggedIn(userid)) return DevReply::failure(kMemberRefused, "请先登录");
  const std::string content = request.param("content");
  // npos means that no character other than a space, tab or line break was found, which covers
  // empty text too. The content is passed on untrimmed.
  if (content.find_first_not_of(" \t\r\n") == std::string::npos) return DevReply::failure(kMemberRefused, "申请理由不能为空");
  const std::int64_t now = context.clock().writeTime();
  return memberChangeReply(store.apply(userid, request.param("cid"), content, now), "申请成功");
}

// Pages of pending applications, newest first: "start" is the id below which
// a page begins ("0" from the top), "end" the last id shown, "0" when no
// application follows. Decided applications drop out without moving the
// pages after them.
DevReply applyList(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string circleID = request.param("cid");
  const auto circle = store.findCircle(circleID);
  if (!circle) return DevReply::failure(kMemberNotFound, "圈子不存在");
  if (circle->master != request.param("userid")) return DevReply::failure(kMemberRefused, memberRefusalText(Change::notMaster));
  // Empty or non-numeric text becomes 0, which means from the top.
  const long long start = std::atoll(request.param("start").c_str());
  const auto pending = store.pendingApplications(circleID);
  // The page begins at the first application below the id.
  const auto above = std::count_if(pending.begin(), pending.end(), [&](const CircleApplication& application) {
    // Counting works as an index only because the list runs from newest to oldest. With ids 9, 7,
    // 5, 3 and start 7 the count is 2 and the page begins at 5; if 7 has been decided meanwhile,
    // the count is 1 and the page still begins at 5. Without the start > 0 test, a start of 0
    // would count every positive id and skip the whole list. Ids are compared as numbers because
    // as text "10" sorts before "9".
    return start > 0 && std::atoll(application.id.c_str()) >= start;
  });
  const ListPage page = ListPage::of(pending.size(), static_cast<std::int64_t>(above), CircleStore::kPageSize, context);
  Value list = Value::array();
  for (std::size_t n = page.from(); n < page.to(); ++n) {
    const CircleApplication& application = pending[n];
    list.push_back({{"id", application.id},
                    {"userid", application.userid},
                    {"content", application.content},
                    {"createtime", std::to_string(application.time)},
                    {"nickname", context.people().nickname(application.userid)},
                    {"head", context.people().head(application.userid)}});
  }
  Value data = Value::object();
  data["data"] = list;
  // The empty test must come before back(), which needs at least one row. The client sends this id
  // back as the next "start".
  data["end"] = page.ends() || list.empty() ? std::string("0") : list.back()["id"].get<std::string>();
  return page.reply(data);
}

DevReply applyOperation(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string operation = request.param("operation_type");
  // Anything but the two known values is refused, so a missing or mistyped operation is never
  // taken for a rejection.
  if (operation != "0" && operation != "1") return DevReply::failure(kMemberRefused, "操作类型不正确");
  const bool pass = operation == "1";
  // The success text is picked before the outcome is known; memberChangeReply drops it if the
  // decision fails.
  return memberChangeReply(store.decideApplication(request.param("userid"), request.param("applyid"), pass),
                     pass ? "已通过" : "已拒绝");
}

}  // namespace

void registerCircleMemberRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store) {
  // Adapts a plain handler function to the router's two-argument form. The returned lambda holds
  // its own shared_ptr copy, so the store lives as long as any registered action.
  const auto bind = [store](MemberHandler handler) {
    return [store, handler](const DevRequest& request, ServerContext& context) {
      return handler(*store, request, context);
    };
  };
  const ServerRole comic = ServerRole::comic;
  // The only action here without signedRequest(); its handler also answers viewers who aren't
  // logged in.
  router.action(comic, "Plaza_2_9/PlazaCircle", "get_circle_info_more", bind(circleInfoMore))
      .method("GET")
      .required({"cid"});
  router.action(comic, "Plaza_2_9/PlazaApply", "apply_out", bind(applyOut))
      .method("POST")
      .signedRequest()
      .required({"userid", "cid", "to_userid"});
  // Only cid is required, as the handler itself answers a missing login or reason with a text for
  // the user.
  router.action(comic, "Plaza_2_9/PlazaApply", "apply_circle", bind(applyCircle))
      .method("POST")
      .signedRequest()
      .required({"cid"});
  router.action(comic, "Plaza_2_9/PlazaApply", "apply_list", bind(applyList))
      .method("GET")
      .signedRequest()
      .required({"cid"});
  router.action(comic, "Plaza_2_9/PlazaApply", "apply_operation", bind(applyOperation))
      .method("POST")
      .signedRequest();
}

}  // namespace devserver
