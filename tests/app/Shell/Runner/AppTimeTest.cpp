// How a headless run waits for replies before it lets app time pass: a slow
// reply is waited for however long the machine takes, and only a reply the
// servers hold back on purpose is left out.
#include "app/Shell/Runner/AppTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

#include "platform/net/HttpSession.h"
#include "platform/net/Reply.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"

namespace {

class AppTimeTest : public MainLoopFixture {
 protected:
  // Sends a request without waiting for it; the reply lands in _reply.
  void send(const std::string& path) {
    _task = _session->dataTask(net::Request(_server.url(path)), [this](const net::Reply& reply) { _reply = reply; });
    _task->resume();
  }

  testsupport::LocalServer _server;
  std::shared_ptr<net::HttpSession> _session = net::HttpSession::create();
  std::shared_ptr<net::DataTask> _task;
  std::optional<net::Reply> _reply;
  AppTime _time;
};

// A loaded machine (a sanitizer build, other suites at once) answers later
// than the second a run waits for servers it knows nothing of.
TEST_F(AppTimeTest, AReplySlowerThanASecondIsWaitedForWhenTheServersSayWhatTheyHold) {
  _server.route("/slow").reply(testsupport::ScriptedReply::text("late").withDelay(1.5));
  _time.setRepliesHeldByServers([] { return std::size_t{0}; });
  send("/slow");
  _time.settle();
  ASSERT_TRUE(_reply.has_value());
  EXPECT_EQ(_reply->data, "late");
}

TEST_F(AppTimeTest, AReplyTheServersHoldOnPurposeIsNotWaitedFor) {
  _server.route("/held").reply(testsupport::ScriptedReply::text("").neverAnswering());
  std::atomic<std::size_t> held = 0;
  _time.setRepliesHeldByServers([&] { return held.load(); });
  send("/held");
  ASSERT_TRUE(runUntil([&] { return _server.requestCount("/held") > 0; }));
  held = 1;
  _time.settle();
  EXPECT_FALSE(_reply.has_value());
}

}  // namespace
