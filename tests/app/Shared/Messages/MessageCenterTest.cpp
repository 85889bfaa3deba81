// The unread counters on the manual clock against a local server: a round
// at once when polling starts and every 60 seconds after, nothing after a
// stop, replies that come after a stop dropped, the total and its notices.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/General/User/UserManager.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "testing/AppStandInServers.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using testsupport::LocalServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// Answers every count action with the "new_num" set for it ("" leaves it out).
class CountServer {
 public:
  CountServer() {
    for (const char* path : {"/c/app/", "/n/app/"}) {
      _routes[path] = &_server.route(path);
      _routes[path]->handle([this](const RecordedRequest& request) {
        std::lock_guard lock(_mutex);
        const std::string key = request.path + request.param("a") + "|" + request.param("c");
        const auto found = _replies.find(key);
        return ScriptedReply::html(found == _replies.end() ? R"({"code":0,"data":{"new_num":0}})" : found->second);
      });
    }
  }
  void set(const std::string& path, const std::string& controller, const std::string& action, std::string body) {
    std::lock_guard lock(_mutex);
    _replies[path + action + "|" + controller] = std::move(body);
  }
  static std::string newNum(const std::string& value) {
    return R"({"code":0,"data":{"new_num":)" + value + "}}";
  }
  LocalServer& server() { return _server; }
  // Requests of the path wait until released.
  void hold(const std::string& path) { _routes.at(path)->hold(); }

 private:
  LocalServer _server;
  std::map<std::string, LocalServer::Route*> _routes;
  std::mutex _mutex;
  std::map<std::string, std::string> _replies;
};

class MessageCenterTest : public MainLoopFixture {
 protected:
  MessageCenterTest() {
    foundation::DebugLog::setSilenced(true);
    MessageCenter::resetForTesting();
    UserManager::resetForTesting();
    MHXfrSettings::shared().setComicBase(_counts.server().url("/c/"));
    MHXfrSettings::shared().setNovelBase(_counts.server().url("/n"));
  }
  ~MessageCenterTest() override {
    MessageCenter::resetForTesting();
    UserManager::resetForTesting();
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  MessageCenter& center() { return MessageCenter::sharedMessageCenter(); }
  std::size_t rounds() { return _counts.server().requestCount("/c/app/") / 4; }
  bool idle() const { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }
  void waitForReplies() {
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    drain();
  }
  void setAll() {
    _counts.set("/c/app/", "SystemNotice", "get_system_notice_new_state", CountServer::newNum("1"));
    _counts.set("/c/app/", "Comment", "get_comment_new_state", CountServer::newNum("\"2\""));
    _counts.set("/n/app/", "BookComment", "get_comment_new_state", CountServer::newNum("0"));
    _counts.set("/c/app/", "Comment", "get_comment_prais_new_state", CountServer::newNum("4"));
    _counts.set("/n/app/", "BookComment", "get_comment_prais_new_state", R"({"code":0,"data":{}})");
    _counts.set("/c/app/", "Plaza_2_9/PlazaComment", "get_comment_new_state", CountServer::newNum("9"));
  }

  testsupport::TemporarySandbox _sandbox;
  CountServer _counts;
};

TEST_F(MessageCenterTest, PollingRunsARoundAtOnceThenEverySixtySecondsUntilItStops) {
  apptest::logIn("101");
  setAll();
  center().loopRequest();
  EXPECT_TRUE(center().isPolling());
  advance(0);
  waitForReplies();
  EXPECT_EQ(_counts.server().requestCount("/c/app/"), 4u) << "notices, plaza, comments, comic praises";
  EXPECT_EQ(_counts.server().requestCount("/n/app/"), 2u) << "novel comments, novel praises";
  const RecordedRequest sent = _counts.server().lastRequest("/c/app/");
  EXPECT_EQ(sent.param("userid"), "101");
  EXPECT_EQ(sent.param("ui"), "0");
  EXPECT_EQ(sent.param("ui_id"), "0");
  EXPECT_EQ(center().systemNoticeNum().get(), 1);
  EXPECT_EQ(center().comicCommentNum().get(), 2) << "a text counts as its number";
  EXPECT_EQ(center().comicCommentPraisedNum().get(), 4);
  EXPECT_EQ(center().fictionCommentPraisedNum().get(), 0) << "no new_num leaves the count as it was";
  EXPECT_EQ(center().plazaCommentNum().get(), 9);
  EXPECT_EQ(center().totalNewNotiNum().get(), 7) << "the plaza count is not part of the total";

  advance(59);
  waitForReplies();
  EXPECT_EQ(rounds(), 1u);
  advance(1);
  waitForReplies();
  EXPECT_EQ(rounds(), 2u);
  advance(60);
  waitForReplies();
  EXPECT_EQ(rounds(), 3u);

  center().cancelLoopRequest();
  EXPECT_FALSE(center().isPolling());
  for (auto* counter : {&center().systemNoticeNum(), &center().comicCommentNum(), &center().novelCommentNum(),
                        &center().plazaCommentNum(), &center().comicCommentPraisedNum(),
                        &center().fictionCommentPraisedNum(), &center().totalNewNotiNum()}) {
    EXPECT_EQ(counter->get(), 0);
  }
  advance(600);
  waitForReplies();
  EXPECT_EQ(rounds(), 3u) << "no round after the stop";

  center().loopRequest();
  advance(0);
  waitForReplies();
  EXPECT_EQ(rounds(), 4u) << "the next login resumes with a round at once";
}

TEST_F(MessageCenterTest, AReplyThatArrivesAfterTheStopIsDropped) {
  apptest::logIn("101");
  setAll();
  _counts.hold("/c/app/");
  center().loopRequest();
  advance(0);
  ASSERT_TRUE(runUntil([&] { return _counts.server().heldCount("/c/app/") == 4; }));
  center().cancelLoopRequest();
  _counts.server().release("/c/app/");
  waitForReplies();
  EXPECT_EQ(center().systemNoticeNum().get(), 0);
  EXPECT_EQ(center().comicCommentNum().get(), 0);
  EXPECT_EQ(center().plazaCommentNum().get(), 0);
  EXPECT_EQ(center().totalNewNotiNum().get(), 0);
}

TEST_F(MessageCenterTest, RefusedRepliesAndFailuresKeepTheLastCount) {
  apptest::logIn("101");
  _counts.set("/c/app/", "SystemNotice", "get_system_notice_new_state", CountServer::newNum("3"));
  center().requestNoticeNumber();
  waitForReplies();
  ASSERT_EQ(center().systemNoticeNum().get(), 3);
  _counts.set("/c/app/", "SystemNotice", "get_system_notice_new_state", R"({"code":5,"data":{"new_num":8}})");
  center().requestNoticeNumber();
  waitForReplies();
  EXPECT_EQ(center().systemNoticeNum().get(), 3);
  _counts.set("/c/app/", "SystemNotice", "get_system_notice_new_state", "not json");
  center().requestNoticeNumber();
  waitForReplies();
  EXPECT_EQ(center().systemNoticeNum().get(), 3);
}

// A reply that carries no count is a failure, never a count of 0: the
// counter keeps its value and the asker hears the server's words.
TEST_F(MessageCenterTest, AReplyWithoutAWholeCountIsAFailureNotZero) {
  apptest::logIn("101");
  const struct {
    const char* body;
    const char* words;
  } cases[] = {
      {R"({"code":0,"data":{}})", ""},
      {R"({"code":0,"data":{"new_num":"many"}})", ""},
      {R"({"code":0,"data":{"new_num":[]}})", ""},
      {R"({"code":0,"data":[1,"two"]})", ""},
      {R"({"code":0,"data":"nothing"})", ""},
      {R"({"code":5,"msg":"维护中","data":{"new_num":8}})", "维护中"},
      {"not json", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    _counts.set("/c/app/", "SystemNotice", "get_system_notice_new_state", CountServer::newNum("3"));
    center().requestNoticeNumber();
    waitForReplies();
    ASSERT_EQ(center().systemNoticeNum().get(), 3);

    _counts.set("/c/app/", "SystemNotice", "get_system_notice_new_state", c.body);
    std::vector<std::string> failures;
    center().requestNoticeNumber([&](const std::string& words) { failures.push_back(words); });
    waitForReplies();
    EXPECT_EQ(center().systemNoticeNum().get(), 3);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], c.words);
  }
  // A count sent as its text is a count.
  _counts.set("/c/app/", "SystemNotice", "get_system_notice_new_state", CountServer::newNum("\"12\""));
  bool failed = false;
  center().requestNoticeNumber([&](const std::string&) { failed = true; });
  waitForReplies();
  EXPECT_FALSE(failed);
  EXPECT_EQ(center().systemNoticeNum().get(), 12);
}

TEST_F(MessageCenterTest, EveryAssignmentTellsTheTotalsObserversAndTheStopLowersItStepByStep) {
  std::vector<std::pair<std::int64_t, std::int64_t>> heard;
  auto observer = center().totalNewNotiNum().observe(
      [&](std::int64_t oldValue, std::int64_t newValue) { heard.emplace_back(oldValue, newValue); });
  center().systemNoticeNum().set(1);
  center().comicCommentNum().set(2);
  center().comicCommentPraisedNum().set(4);
  center().plazaCommentNum().set(9);
  EXPECT_EQ(heard.back(), (std::pair<std::int64_t, std::int64_t>{7, 7})) << "a plaza change tells the same total";
  heard.clear();
  center().cancelLoopRequest();
  std::vector<std::int64_t> totals;
  for (const auto& change : heard) totals.push_back(change.second);
  EXPECT_EQ(totals, (std::vector<std::int64_t>{6, 6, 4, 4, 0, 0, 0}));
  EXPECT_FALSE(center().isPolling()) << "a stop before any start makes no timer";
}

TEST_F(MessageCenterTest, LoggedOutRequestsCarryUserZero) {
  center().startLoopRequest();
  waitForReplies();
  EXPECT_EQ(_counts.server().lastRequest("/c/app/").param("userid"), "0");
  EXPECT_EQ(_counts.server().lastRequest("/n/app/").param("userid"), "0");
}

}  // namespace
