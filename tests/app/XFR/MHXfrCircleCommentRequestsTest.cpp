/*
 * Checks the comment and report requests of MHXfrCircleCommentRequests in two ways. The first
 * table pairs a call with the path, method, parameters and signature expected of it, and its rows
 * are registered as catalogue tests. The second table drives a parameterised fixture that sends a
 * comment or a reply, plays an answer into the recorded call by hand and logs which callbacks run.
 * The fixture subscribes to the row's notification before the test body starts, so one event log
 * shows both whether the notification was posted and whether it came after the caller's block.
 */
#include "app/XFR/MHXfrCircleCommentRequests.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "tests/app/XFR/MHXfrCatalogueRows.h"

namespace {

using catalogue::CatalogueCase;
using catalogue::CatalogueUrl;
using catalogue::Signature;
using foundation::Value;
using API = MHXfrCircleCommentRequests;
using M = MHXfrMethod;
using S = MHXfrSuccessBlock;
using F = MHXfrFailureBlock;

// Each row gives the test name, base URL, path, method, expected parameters, expected signature
// and the call that should produce them. Most arguments are words that name their own role, so two
// swapped strings show up as a wrong value under a key: "worksId" must arrive under work_id, for
// example. GET rows expect no signature, and POST rows expect the plain one except for the two
// that post to plaza_add_report. Since the table is constinit, a row whose initialiser is not a
// constant expression fails to compile.
constinit const CatalogueCase kCases[] = {
    {"CommentList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=get_comment_list", M::GET,
     {{"userid", "userid"}, {"work_id", "worksId"}, {"start", "start"}, {"sort", "sort"}, {"type", "type"},
      {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       API::getPlazaCommentListByUserid("userid", "worksId", "start", "sort", "type", "ui", "ui_id", url, s, f, true);
     }},
    {"Comment", CatalogueUrl::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaComment&a=get_comment", M::GET,
     {{"userid", "userid"}, {"cid", "commentID"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // The comment's id travels as cid here, while the row below sends the same argument as id.
       // The keys belong to the single endpoint and can't be unified across rows.
       API::getPlazaCommentByUserid("userid", "commentID", "ui", "ui_id", url, s, f, true);
     }},
    {"CommentReply", CatalogueUrl::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaComment&a=get_comment_reply", M::GET,
     {{"userid", "userid"}, {"id", "commentID"}, {"start", "start"}, {"type", "type"}, {"sort", "sort"},
      {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // Type comes before sort in this signature, whereas getPlazaCommentListByUserid takes sort
       // before type. All are strings, so the compiler can't catch a mix-up; the differing
       // literals do.
       API::getCommentReplyByUseridCommentID("userid", "commentID", "start", "type", "sort", "ui", "ui_id", url, s,
                                             f, true);
     }},
    {"WriteComment", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=write_comment", M::POST,
     {{"userid", "userid"}, {"work_id", "worksId"}, {"content", "content"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       API::plazaWriteCommentByUseridWorksId("userid", "worksId", "content", "ui", "ui_id", url, s, f, true);
     }},
    {"WriteReply", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=write_reply", M::POST,
     {{"userid", "userid"}, {"cid", "commentID"}, {"content", "content"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       API::writePlazaCommentReplyByUserid("userid", "commentID", "content", "ui", "ui_id", url, s, f, true);
     }},
    {"DeleteComment", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=del_comment", M::POST,
     {{"userid", "userid"}, {"cid", "commentID"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       API::plazaCommentDeleteByUserid("userid", "commentID", "ui", "ui_id", url, s, f, true);
     }},
    {"CircleMessages", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=get_comment_reply_user", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       API::getCommentReplyUserCricleByUseridStart("userid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"CommentNewState", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaComment&a=get_comment_new_state", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       API::getCircleCommentNewStateByUserid("userid", "ui", "ui_id", url, s, f, true);
     }},
    {"Report", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_add_report", M::POST,
     {{"userid", "userid"}, {"target_type", "targetType"}, {"target_id", "targetID"}, {"cause_type", "causeType"},
      {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // This method and plazaAddReportByUserid below expect the same path, method and keys. The
       // camel-case values here differ from the snake-case keys, so this row also shows that
       // targetType lands under target_type and causeType under cause_type.
       API::plazaReportByUserid("userid", "targetType", "targetID", "causeType", "ui", "ui_id", url, s, f, true);
     }},
    {"AddReport", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_add_report", M::POST,
     {{"userid", "userid"}, {"target_type", "target_type"}, {"target_id", "target_id"},
      {"cause_type", "cause_type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       API::plazaAddReportByUserid("userid", "target_type", "target_id", "cause_type", "ui", "ui_id", url, s, f,
                                   true);
     }},
    {"ReportWaitList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_get_report_wait_list",
     M::GET, {{"userid", "userid"}, {"circleid", "circleid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       API::plazaGetReportWaitListByUserid("userid", "circleid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"ReportDelList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_get_report_del_list", M::GET,
     {{"userid", "userid"}, {"circleid", "circleid"}, {"start", "start"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       API::plazaGetReportDelListByUserid("userid", "circleid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"ReportsOnATarget", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_get_reported", M::GET,
     {{"userid", "userid"}, {"target_type", "target_type"}, {"target_id", "target_id"}, {"ui", "ui"},
      {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // Despite sharing a name prefix with the call in the CircleMessages row, this one goes to
       // PlazaReport and asks by target_type and target_id, with no start parameter.
       API::getCommentReplyUserCricleByUseridTarget_type("userid", "target_type", "target_id", "ui", "ui_id", url, s,
                                                         f, true);
     }},
    {"ApplyReport", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_apply_report", M::POST,
     {{"userid", "userid"}, {"report_id", "report_id"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       API::plazaApplyReportByUserid("userid", "report_id", "ui", "ui_id", url, s, f, true);
     }},
    {"PassReport", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_pass_report", M::POST,
     {{"userid", "userid"}, {"report_id", "report_id"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       API::plazaPassReportByUserid("userid", "report_id", "ui", "ui_id", url, s, f, true);
     }},
    {"RecReport", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=plaza_rec_report", M::POST,
     {{"userid", "userid"}, {"delete_id", "delete_id"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The id goes out as delete_id, unlike the apply and pass rows, which send report_id.
       API::plazaRecReportByUserid("userid", "delete_id", "ui", "ui_id", url, s, f, true);
     }},
    {"AddProhibit", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaReport&a=add_prohibit", M::POST,
     {{"userid", "userid"}, {"target_type", "target_type"}, {"target_id", "target_id"}, {"day", "day"},
      {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::plain(),
     [](const std::string& url, S s, F f) {
       API::addProhibitByUserid("userid", "target_type", "target_id", "day", "ui", "ui_id", url, s, f, true);
     }},
};

// Rows/MHXfrCircleCommentCatalogueTest.BuildsTheRequestOfItsRow/<row>
[[maybe_unused]] const bool kCircleCommentRowsRegistered =
    catalogue::registerComicRows("Rows/MHXfrCircleCommentCatalogueTest", "BuildsTheRequestOfItsRow", kCases,
                                 __FILE__, __LINE__);

// Writing a comment or a reply tells the app after a reply with code 0.
// Constants only (the values as JSON texts), so the table costs nothing at
// the program's start.
struct WriteCase {
  // Becomes the last part of the gtest name as well as the printed form, so it must be unique in
  // the table and hold only letters, digits or underscores.
  const char* name;
  const char* notification;
  // A plain function pointer, so the lambdas in the table can't capture anything; the test hands
  // in its own blocks as arguments.
  void (*send)(S, F);
  const char* data;            // the reply's data
  const char* expectedObject;  // what the notification carries

  // The text must be valid JSON, because the parse result is unwrapped with no fallback.
  Value dataValue() const { return foundation::parseJSON(data).value(); }
  Value expectedObjectValue() const { return foundation::parseJSON(expectedObject).value(); }
};

// Names a case (gtest would otherwise dump its bytes for each case at start-up).
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// The two rows differ in what the notification should carry. For a comment, the work id given to
// the call is added to the reply's data: sending with "31" turns {id, content} into {id, content,
// work_id: "31"}. For a reply, the data is expected unchanged, with no trace of the comment id
// "900".
constinit const WriteCase kWrites[] = {
    {"Comment", API::kWriteCommentNotification,
     [](S s, F f) { API::plazaWriteCommentByUseridWorksId("7", "31", "好看", "0", "0", "", s, f, false); },
     R"({"id": "900", "content": "好看"})",
     R"({"id": "900", "content": "好看", "work_id": "31"})"},
    {"Reply", API::kWriteCommentReplyNotification,
     [](S s, F f) { API::writePlazaCommentReplyByUserid("7", "900", "同意", "0", "0", "", s, f, false); },
     R"({"reply_count": 4, "mid": "77"})",
     R"({"reply_count": 4, "mid": "77"})"},
};

class MHXfrCircleCommentNotificationTest : public catalogue::CatalogueFixture,
                                           public ::testing::WithParamInterface<WriteCase> {
 protected:
  // Subscribing in the constructor puts the observer in place before any request is sent. It
  // listens only for the notification named by the current row, so a post under another name would
  // go unlogged and fail the code-zero test.
  MHXfrCircleCommentNotificationTest()
      : _observer(foundation::NotificationCenter::defaultCenter().addObserver(
            GetParam().notification, [this](const foundation::Notification& note) {
              _events.push_back("notification");
              // An object of another type, or none, leaves _object at its default value, and the
              // comparison with the expected object then fails.
              if (const Value* object = note.objectAs<Value>()) _object = *object;
            })) {}

  // Sends the row's request and delivers the given reply at once. Recorded calls, events and the
  // stored object are cleared first, so what the test reads afterwards comes from this exchange
  // alone.
  void answer(Value reply) {
    calls().clear();
    _events.clear();
    _object = Value();
    GetParam().send([this](Value&) { _events.push_back("success"); }, MHXfrFailureBlock::nothingWaits());
    // This is the block held by the recorded call, not the lambda passed to send. Running it
    // exercises the request's own reply handling, which in turn calls the caller's block and may
    // post.
    onlyCall().successBlock(reply);
  }

  foundation::Subscription _observer;
  // Shared by the caller's block and the observer; the order of entries is the order in which they
  // ran.
  std::vector<std::string> _events;
  Value _object;
};

// The caller's block must run first, so the vector comparison checks order as well as presence.
// Posting before the block would give {"notification", "success"} and fail.
TEST_P(MHXfrCircleCommentNotificationTest, PostsTheReplyDataAfterTheCallersBlockOnCodeZero) {
  answer({{"code", 0}, {"data", GetParam().dataValue()}, {"msg", ""}});
  EXPECT_EQ(_events, (std::vector<std::string>{"success", "notification"}));
  EXPECT_EQ(_object, GetParam().expectedObjectValue());
}

// A reply with code 2 still arrived, so the caller's success block runs and can read the code and
// message; only the notification is held back.
TEST_P(MHXfrCircleCommentNotificationTest, PostsNothingForAnotherCode) {
  answer({{"code", 2}, {"data", GetParam().dataValue()}, {"msg", "banned"}});
  EXPECT_EQ(_events, (std::vector<std::string>{"success"}));
}

// Sends directly instead of through answer(), which always supplies a success block. With a null
// one, the log could only ever receive "notification", so an empty log means nothing was posted.
TEST_P(MHXfrCircleCommentNotificationTest, PostsNothingWithoutASuccessBlock) {
  GetParam().send(nullptr, MHXfrFailureBlock::nothingWaits());
  // Either outcome is accepted: the recorded call may carry no block at all, or one that copes
  // with the missing caller's block and posts nothing when given code 0.
  if (onlyCall().successBlock) {
    Value reply = {{"code", 0}, {"data", GetParam().dataValue()}};
    onlyCall().successBlock(reply);
  }
  EXPECT_TRUE(_events.empty());
}

// A failed transport must reach the failure block exactly once, and neither the success block nor
// the observer may run.
TEST_P(MHXfrCircleCommentNotificationTest, ATransportFailureReachesTheCallerAndPostsNothing) {
  int failures = 0;
  GetParam().send([this](Value&) { _events.push_back("success"); },
                  [&failures](const net::NetError&) { ++failures; });
  onlyCall().fail(net::NetError(net::NetErrorCode::NotConnectedToInternet, "u"));
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(_events.empty());
}

// Runs the four tests above once per row, eight cases in all, with names such as
// Writes/MHXfrCircleCommentNotificationTest.PostsNothingForAnotherCode/Reply. A new row in kWrites
// is picked up without further changes.
INSTANTIATE_TEST_SUITE_P(Writes, MHXfrCircleCommentNotificationTest, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

}  // namespace
