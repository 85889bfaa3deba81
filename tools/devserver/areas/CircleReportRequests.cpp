// A circle's reports as its master and assistant moderators handle them: the
// pending reports and the items deleted through reports, page by page;
// deleting a reported item, ignoring a report, restoring a deleted item.
// Every request is refused to users who do not moderate the report's circle.
// Everything is kept in the CircleStore shared with the other circle areas,
// so a deleted item is gone from every list.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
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

using ReportHandler = DevReply (*)(CircleStore&, const DevRequest&, ServerContext&);

constexpr int kReportNotLoggedIn = 3;
constexpr int kReportRefused = 17;
// The report was handled by someone else, or its item is gone.
constexpr int kReportHandled = 68;
constexpr const char* kRefusedText = "没有管理权限";

bool moderates(const CircleStore& store, const std::string& userid, const std::optional<std::string>& circleID) {
  return circleID && store.roleOf(userid, *circleID) != CircleRole::kNone;
}

Value reportJSON(const CircleReport& report, const std::string& circleName, ServerContext& context) {
  const CircleReportTarget& target = report.target;
  Value json = Value::object();
  json["id"] = report.id;
  json["target_type"] = report.targetType;
  json["target_id"] = report.targetID;
  json["link_id"] = target.linkID;
  json["past_content"] = target.content;
  json["past_userid"] = target.userid;
  json["past_username"] = context.people().nickname(target.userid);
  json["past_time"] = std::to_string(target.time);
  json["head"] = context.people().head(target.userid);
  json["cause_type"] = report.causeType;
  json["input_time"] = std::to_string(report.time);
  json["circle_id"] = report.circleID;
  json["circle_name"] = circleName;
  json["num"] = static_cast<long long>(report.reporters.size());
  return json;
}

// One page from "start"; "end" (a number) is where the next page begins, 0
// on the last page.
DevReply reportPage(const CircleStore& store, const std::vector<CircleReport>& reports, const DevRequest& request,
                    ServerContext& context) {
  const auto circle = store.findCircle(request.param("circleid"));
  const ListPage page = ListPage::of(reports.size(), request.param("start"), CircleStore::kPageSize, context);
  Value list = Value::array();
  for (std::size_t index = page.from(); index < page.to(); ++index) {
    list.push_back(reportJSON(reports[index], circle ? circle->name : "", context));
  }
  return page.reply(Value{{"data", list}, {"end", static_cast<long long>(page.next())}});
}

// The refusal for a user who may not handle the circle's reports, if any.
std::optional<DevReply> refusal(const CircleStore& store, const DevRequest& request,
                                const std::optional<std::string>& circleID) {
  const std::string userid = request.param("userid");
  if (std::atoll(userid.c_str()) < 1) return DevReply::failure(kReportNotLoggedIn, "请先登录");
  if (!moderates(store, userid, circleID)) return DevReply::failure(kReportRefused, kRefusedText);
  return std::nullopt;
}

DevReply waitList(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string circleID = request.param("circleid");
  if (auto refused = refusal(store, request, circleID)) return *refused;
  return reportPage(store, store.pendingReports(circleID), request, context);
}

DevReply deletedList(CircleStore& store, const DevRequest& request, ServerContext& context) {
  const std::string circleID = request.param("circleid");
  if (auto refused = refusal(store, request, circleID)) return *refused;
  return reportPage(store, store.deletedReports(circleID), request, context);
}

DevReply handled(CircleReportHandling handling, const char* doneText) {
  switch (handling) {
    case CircleReportHandling::done: return DevReply::success(Value::object(), doneText);
    case CircleReportHandling::handledBefore: return DevReply::failure(kReportHandled, "该举报已被处理");
    case CircleReportHandling::targetGone: break;
  }
  return DevReply::failure(kReportHandled, "该内容已不存在");
}

DevReply applyReport(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string reportID = request.param("report_id");
  // A report handled before answers with its own code, not a refusal.
  if (const auto circleID = store.circleOfPendingReport(reportID)) {
    if (auto refused = refusal(store, request, circleID)) return *refused;
  }
  return handled(store.applyReport(reportID), "删除成功");
}

DevReply passReport(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string reportID = request.param("report_id");
  if (const auto circleID = store.circleOfPendingReport(reportID)) {
    if (auto refused = refusal(store, request, circleID)) return *refused;
  }
  return handled(store.passReport(reportID), "忽略成功");
}

DevReply restoreDeletion(CircleStore& store, const DevRequest& request, ServerContext&) {
  const std::string deletionID = request.param("delete_id");
  if (const auto circleID = store.circleOfDeletion(deletionID)) {
    if (auto refused = refusal(store, request, circleID)) return *refused;
  }
  return handled(store.restoreDeletion(deletionID), "恢复成功");
}

}  // namespace

void registerCircleReportRequests(RequestRouter& router, const std::shared_ptr<CircleStore>& store) {
  const auto bind = [store](ReportHandler handler) {
    return [store, handler](const DevRequest& request, ServerContext& context) {
      return handler(*store, request, context);
    };
  };
  const char* reports = "Plaza_2_9/PlazaReport";
  router.action(ServerRole::comic, reports, "plaza_get_report_wait_list", bind(waitList))
      .method("GET")
      .required({"circleid"});
  router.action(ServerRole::comic, reports, "plaza_get_report_del_list", bind(deletedList))
      .method("GET")
      .required({"circleid"});
  router.action(ServerRole::comic, reports, "plaza_apply_report", bind(applyReport))
      .method("POST")
      .signedRequest()
      .required({"report_id"});
  router.action(ServerRole::comic, reports, "plaza_pass_report", bind(passReport))
      .method("POST")
      .signedRequest()
      .required({"report_id"});
  router.action(ServerRole::comic, reports, "plaza_rec_report", bind(restoreDeletion))
      .method("POST")
      .signedRequest()
      .required({"delete_id"});
}

}  // namespace devserver
