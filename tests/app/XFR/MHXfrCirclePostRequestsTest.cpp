/*
 * Checks the requests around circle posts: material lookups, work lists, praise, deletion and the
 * preparation of a post. Plain requests are table rows, each registered as its own test. Two
 * behaviours get hand-written tests. The post preparation signs only part of what it sends and
 * takes its time from the clock, and a successful praise posts a notification after the caller's
 * success block. The fixture's helpers make those two calls with fixed arguments, so a test states
 * only what it varies and then inspects the recorded call.
 */
#include "app/XFR/MHXfrCirclePostRequests.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "tests/app/XFR/MHXfrCatalogueRows.h"

namespace {

using catalogue::CatalogueCase;
using catalogue::CatalogueUrl;
using catalogue::Signature;
using foundation::Value;
using CirclePostAPI = MHXfrCirclePostRequests;
using M = MHXfrMethod;
using S = MHXfrSuccessBlock;
using F = MHXfrFailureBlock;

// The post preparation is left to its own tests: its time and partial
// signature do not fit a row.
constinit const CatalogueCase kCirclePostCases[] = {
    {"MatrialChapterInfo", CatalogueUrl::caller, "", M::GET,
     {{"id", "bookId"}, {"ui", "0"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // The caller supplies the whole URL, so the row has an empty path. The argument "ui" is not
       // what travels: this row and the next two expect the key ui to hold "0" whatever is passed,
       // while ui_id is forwarded.
       CirclePostAPI::getMatrialChapterInfoByBookId("bookId", "ui", "ui_id", url, s, f, true);
     }},
    {"MatrialChapter", CatalogueUrl::caller, "", M::GET, {{"cid", "cid"}, {"ui", "0"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) { CirclePostAPI::getMatrialChapterInfoByCid("cid", "ui", "ui_id", url, s, f, true); }},
    {"Matrials", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui", "0"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       CirclePostAPI::getMatrialByUserId("userid", "start", "ui", "ui_id", url, s, f, true);
     }},
    {"MatrialsTips", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"content", "content"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // Unlike the three material rows above, this request forwards the ui argument as given.
       CirclePostAPI::searchMatrialsTipsByUserId("userid", "content", "ui", "ui_id", url, s, f, true);
     }},
    {"PrepareUpLoad", CatalogueUrl::caller, "", M::POST,
     {{"userid", "userid"}, {"page_count", "page_count"}, {"content", "content"}, {"thid", "thid"},
      {"last_id", "last_id"}, {"ui_id", "ui_id"}, {"ui", "ui"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // Here ui_id comes before ui in the argument list, the reverse of most requests in this
       // table. Both are texts, so a swap would compile and be caught only by the values in the
       // row.
       CirclePostAPI::prepareUpLoadByUserId("userid", "page_count", "content", "thid", "last_id", "ui_id", "ui", url, s, f,
                                  true);
     }},
    {"PlazaMyWorks", CatalogueUrl::caller, "", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"ui_id", "ui_id"}, {"ui", "ui"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // This method also takes ui_id before ui.
       CirclePostAPI::getPlazaMyWorksByUserId("userid", "start", "ui_id", "ui", url, s, f, true);
     }},
    {"PlazaWorkList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"thid", "thid"}, {"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       CirclePostAPI::getPlazaWorkListByUserid("userid", "start", "thid", "type", "ui", "ui_id", url, s, f, true);
     }},
    {"PlazaWorksList", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_works_list", M::GET,
     {{"userid", "userid"}, {"start", "start"}, {"thid", "thid"}, {"type", "type"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string& url, S s, F f) {
       // This row and the one above expect the same path and parameters from two differently named
       // methods. A change to one of them has to be made to the other, or one of the rows fails.
       CirclePostAPI::getPlazaWorksListByUserid("userid", "start", "thid", "type", "ui", "ui_id", url, s, f, true);
     }},
    {"TagWorks", CatalogueUrl::fixed, "app/?c=Plaza_2_9/PlazaWorks&a=get_tag_works_list", M::GET,
     {{"userid", "0"}, {"start", "start"}, {"tag_id", "tagID"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::none(),
     [](const std::string&, S s, F f) { CirclePostAPI::getTagWorksByTagID("tagID", "start", "ui", "ui_id", s, f, true); }},
    {"PlazaWorkInfo", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_plaza_work_info", M::GET,
     {{"userid", "userid"}, {"works_id", "worksId"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       // The value is spelled worksId but the key is works_id; the deletion row uses the same key.
       CirclePostAPI::getPlazaWorkInfoByUserid("userid", "worksId", "ui", "ui_id", url, s, f, true);
     }},
    {"PlazaMainBanner", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaMain&a=get_plaza_advertise", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::none(),
     [](const std::string& url, S s, F f) {
       CirclePostAPI::getPlazaMainBannerByUserid("userid", "ui", "ui_id", url, s, f, true);
     }},
    {"PlazaPraise", CatalogueUrl::defaultUrl, "app/index.php?c=Plaza_2_9/PlazaPraise&a=praise", M::POST,
     {{"userid", "userid"}, {"tid", "tid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) {
       // The post travels under the key tid. The same value reappears as thid in the notification
       // that a successful praise posts.
       CirclePostAPI::plazaPraiseByUserid("userid", "tid", "ui", "ui_id", url, s, f, true);
     }},
    {"DeleteWorks", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=delete_works_status", M::POST,
     {{"userid", "userid"}, {"works_id", "worksID"}, {"time", "time"}, {"ui", "ui"}, {"ui_id", "ui_id"}},
     Signature::withAction("delete_works_status"),
     [](const std::string& url, S s, F f) {
       // The time is an argument here, whereas the post preparation reads it from the clock. This
       // is the only row in the table whose signature is given an action, and that action repeats
       // the one in the path.
       CirclePostAPI::plazaDeleteWorksByUserid("userid", "worksID", "time", "ui", "ui_id", url, s, f, true);
     }},
    {"UserWorksNum", CatalogueUrl::defaultUrl, "app/?c=Plaza_2_9/PlazaWorks&a=get_user_works_num", M::GET,
     {{"userid", "userid"}, {"ui", "ui"}, {"ui_id", "ui_id"}}, Signature::plain(),
     [](const std::string& url, S s, F f) { CirclePostAPI::getUserWorksNumByUserid("userid", "ui", "ui_id", url, s, f, true); }},
};

// Rows/MHXfrCirclePostCatalogueTest.BuildsTheRequestOfItsRow/<row>
[[maybe_unused]] const bool kCirclePostRowsRegistered =
    catalogue::registerComicRows("Rows/MHXfrCirclePostCatalogueTest", "BuildsTheRequestOfItsRow", kCirclePostCases,
                                 __FILE__, __LINE__);

// Holds the two calls that several tests repeat, with their unvaried arguments fixed in one place.
class MHXfrCirclePostRequestsTest : public catalogue::CatalogueFixture {
 protected:
  // Sends user 7, page count 3 and thid 41, so the signed values change between calls only through
  // the clock. The text "caller sign" is passed to prove that it is not what ends up under sign.
  // An empty requestUrl selects the default address.
  void prepare(const Value& content, const Value& arr_tag, const std::string& requestUrl = "") {
    CirclePostAPI::plaza_2_9_PrepareWorksByUserid("7", "3", content, "41", arr_tag, "caller sign", requestUrl, "0", "0",
                                                  nullptr, MHXfrFailureBlock::nothingWaits(), false);
  }

  // Praise with a success block that records what it saw.
  void praise(const Value& reply, std::vector<std::string>* log) {
    // A test may praise several times, so earlier calls are dropped to leave exactly one for
    // onlyCall to return.
    calls().clear();
    CirclePostAPI::plazaPraiseByUserid(
        "7", "555", "0", "0", "", [log](Value&) { log->push_back("success"); }, MHXfrFailureBlock::nothingWaits(),
        false);
    // The success block takes a non-const reference, so the constant reply is copied before it is
    // handed over.
    Value copy = reply;
    onlyCall().successBlock(copy);
  }
};

// Eight values travel besides the sign, but only six of them are signed; arr_tag and content are
// left out. The expected object is built in that order: sign the six, then add the other two.
TEST_F(MHXfrCirclePostRequestsTest, ThePostPreparationSignsTheSixKeysBeforeSignOnly) {
  prepare("画了一只猫", R"(["1","2"])");
  const Value& params = onlyCall().params;
  EXPECT_EQ(onlyCall().url, std::string(kComicBase) +
                                "app/index.php?c=Plaza_2_9/PlazaWorks&a=prepare_plaza_works");
  EXPECT_EQ(onlyCall().networkType, 2);

  // The time is the fixture's clock at the start of the test. It is sent and signed as decimal
  // text, not as a number.
  const Value signedPart = {{"time", "1700000000"}, {"userid", "7"}, {"page_count", "3"},
                            {"thid", "41"},         {"ui", "0"},      {"ui_id", "0"}};
  Value expected = signedPart;
  expected["sign"] = QuickAsy::getSign(signedPart);
  expected["arr_tag"] = R"(["1","2"])";
  expected["content"] = "画了一只猫";
  EXPECT_EQ(params, expected);
  // The counter-check: signing all eight values must give a different result. It would fail if the
  // tags and the content ever slipped into the signed part.
  Value everything = params;
  everything.erase("sign");
  EXPECT_NE(params["sign"], QuickAsy::getSign(everything));
}

// The clock is not moved between the three calls, so the six signed values are equal and the signs
// must be too. The second call passes nil for both, which drops the two keys and still leaves the
// sign unchanged.
TEST_F(MHXfrCirclePostRequestsTest, ThePostPreparationSignIsTheSameWhateverTheContentAndTags) {
  prepare("one", "[]");
  prepare(Value(), Value());
  prepare("two", R"(["9"])");
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_FALSE(foundation::hasKey(calls()[1].params, "content"));
  EXPECT_FALSE(foundation::hasKey(calls()[1].params, "arr_tag"));
  EXPECT_EQ(calls()[0].params["sign"], calls()[1].params["sign"]);
  EXPECT_EQ(calls()[2].params["sign"], calls()[1].params["sign"]);
}

// The time is one of the signed values, so one second, from 1700000000 to 1700000001, is enough to
// change the sign although all arguments are equal.
TEST_F(MHXfrCirclePostRequestsTest, PostPreparationsASecondApartDifferInTimeAndSign) {
  prepare("c", "[]");
  advance(1);
  prepare("c", "[]");
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].params["time"], "1700000000");
  EXPECT_EQ(calls()[1].params["time"], "1700000001");
  EXPECT_NE(calls()[0].params["sign"], calls()[1].params["sign"]);
}

// A non-empty URL replaces the default one completely, and the sign is still computed rather than
// copied from the caller's argument.
TEST_F(MHXfrCirclePostRequestsTest, ThePostPreparationGoesToTheCallersUrlWhenGivenOne) {
  prepare("c", "[]", catalogue::kCallerUrl);
  EXPECT_EQ(onlyCall().url, catalogue::kCallerUrl);
  EXPECT_FALSE(onlyCall().params["sign"] == "caller sign");
}

// The method has no user argument. The userid comes from the login state: 8812 after logIn, while
// the table row, which passes no user either, expects "0".
TEST_F(MHXfrCirclePostRequestsTest, TheTagsPostsCarryTheLoggedInUser) {
  logIn("8812");
  CirclePostAPI::getTagWorksByTagID("5", "0", "0", "0", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  EXPECT_EQ(onlyCall().params["userid"], "8812");
}

// One log records both events, so it proves their order as well as their number: the caller's
// block runs first, then the notification is posted.
TEST_F(MHXfrCirclePostRequestsTest, APraiseAnsweredWithCodeZeroPostsAfterTheCallersBlock) {
  std::vector<std::string> log;
  Value object;
  foundation::Subscription observer = foundation::NotificationCenter::defaultCenter().addObserver(
      CirclePostAPI::kPraiseNotification, [&](const foundation::Notification& note) {
        log.push_back("notification");
        // objectAs gives a pointer that is tested before use. If the notification carried
        // something other than a Value, object would stay empty and the comparison below would
        // fail.
        if (const Value* sent = note.objectAs<Value>()) object = *sent;
      });

  praise({{"code", 0}, {"data", {{"praise_count", 12}, {"is_praise", "1"}}}}, &log);
  EXPECT_EQ(log, (std::vector<std::string>{"success", "notification"}));
  // The notification carries the data part of the reply, not the whole reply, with the praised
  // post added as thid. The values keep their types: praise_count stays a number and is_praise
  // stays text.
  EXPECT_EQ(object, Value({{"praise_count", 12}, {"is_praise", "1"}, {"thid", "555"}}));

  // Two replies that must not post: one with code 1 and one with no code at all. The second shows
  // that a missing code is not taken for zero.
  for (const Value& reply : {Value({{"code", 1}, {"data", Value::object()}}), Value({{"msg", "x"}})}) {
    log.clear();
    praise(reply, &log);
    EXPECT_EQ(log, (std::vector<std::string>{"success"}));
  }
}

// The notification depends on the caller having given a success block, even when the reply has
// code 0.
TEST_F(MHXfrCirclePostRequestsTest, APraiseWithoutSuccessBlockPostsNothing) {
  int notifications = 0;
  foundation::Subscription observer = foundation::NotificationCenter::defaultCenter().addObserver(
      CirclePostAPI::kPraiseNotification, [&](const foundation::Notification&) { ++notifications; });
  CirclePostAPI::plazaPraiseByUserid("7", "555", "0", "0", "", nullptr, MHXfrFailureBlock::nothingWaits(), false);
  // The recorded call may hold no block at all, and an empty one must not be called. The test
  // accepts either form, as long as nothing is posted.
  if (onlyCall().successBlock) {
    Value reply = {{"code", 0}, {"data", Value::object()}};
    onlyCall().successBlock(reply);
  }
  EXPECT_EQ(notifications, 0);
}

// A timeout runs the failure block once and leaves the observer untouched, since the notification
// belongs to the success path.
TEST_F(MHXfrCirclePostRequestsTest, APraiseFailureReachesTheCallerAndPostsNothing) {
  int notifications = 0;
  int failures = 0;
  foundation::Subscription observer = foundation::NotificationCenter::defaultCenter().addObserver(
      CirclePostAPI::kPraiseNotification, [&](const foundation::Notification&) { ++notifications; });
  CirclePostAPI::plazaPraiseByUserid(
      "7", "555", "0", "0", "", [](Value&) {}, [&failures](const net::NetError&) { ++failures; }, false);
  onlyCall().fail(net::NetError(net::NetErrorCode::TimedOut, "u"));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(notifications, 0);
}

}  // namespace
