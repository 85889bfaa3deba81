// Identical GETs under way at once: the newest reply answers them all, and a
// reply that lands after a newer one is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/XFR/KPHTTPEngine.h"
#include "platform/foundation/Value.h"
#include "platform/net/DataTask.h"
#include "platform/net/NetError.h"
#include "platform/net/Task.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/ReplyGate.h"

using foundation::Value;
using testsupport::ScriptedReply;

namespace {

// Tests drive the order of replies by holding the first request at a gate on the server while a
// second one is answered. The usual sequence is get, waitForHeld, get again, then openAndFinish
// before the final comparison.
class KPHTTPEngineTest : public MainLoopFixture {
 protected:
  // The first request of the path waits at the gate and answers "old";
  // every later one answers "new" at once.
  void serveOldThenNew(const std::string& path) {
    // Shared with the handler, which outlives this call, and atomic because a second request is
    // handled while the first is still blocked.
    auto count = std::make_shared<std::atomic<int>>(0);
    server.route(path).handle([gate = _gate, count](const testsupport::RecordedRequest&) {
      // Requests are counted as they arrive, so a test must call waitForHeld before sending the
      // second one; otherwise either could become the held one.
      if (++*count == 1) {
        gate->wait();
        return ScriptedReply::html("old");
      }
      return ScriptedReply::html("new");
    });
  }
  // Sends a GET whose blocks write what they got into heard, one entry a call.
  std::shared_ptr<net::DataTask> get(const std::string& path, const Value& parameters,
                                     std::shared_ptr<std::vector<std::string>> heard) {
    auto task = engine->GET(
        server.url(path), parameters,
        [heard](const std::shared_ptr<net::Task>&, const std::string& data) { heard->push_back(data); },
        [heard](const std::shared_ptr<net::Task>&, const net::NetError& error) {
          // Cancellation comes through the same block as other failures, and only isCancelled
          // tells them apart.
          heard->push_back(error.isCancelled() ? "cancelled" : "failed");
        });
    // Remembered so that openAndFinish can wait for this task too.
    _tasks.push_back(task);
    return task;
  }
  // The gate's request has reached the server.
  void waitForHeld() {
    ASSERT_TRUE(runUntil([&] { return _gate->waiting() > 0; }));
  }
  // Opens the gate and runs until every task sent has completed.
  void openAndFinish() {
    // Must come first: the held task can't complete while its handler waits.
    _gate->open();
    ASSERT_TRUE(runUntil([&] {
      return std::all_of(_tasks.begin(), _tasks.end(), [](const std::shared_ptr<net::DataTask>& task) {
        return task->state() == net::Task::State::Completed;
      });
    }));
    // Runs the loop further after completion, so that a block called late is recorded before the
    // test compares.
    drain();
    drain();
  }

  testsupport::LocalServer server;
  std::shared_ptr<KPHTTPEngine> engine = KPHTTPEngine::create();
  std::shared_ptr<testsupport::ReplyGate> _gate = std::make_shared<testsupport::ReplyGate>();
  // Built from _gate, so it is declared after it. Reverse destruction also takes it down before
  // server, whose handler may still be waiting.
  testsupport::ReplyGate::Opener _opener{_gate};
  std::vector<std::shared_ptr<net::DataTask>> _tasks;
  // Shared with the blocks, so one that runs late still writes to a living vector.
  std::shared_ptr<std::vector<std::string>> older = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::string>> newer = std::make_shared<std::vector<std::string>>();
};

TEST_F(KPHTTPEngineTest, TheNewerReplyAnswersAnOlderIdenticalRequestAndTheLateOneIsDropped) {
  serveOldThenNew("/list");
  get("/list", Value{{"start", "0"}}, older);
  waitForHeld();
  get("/list", Value{{"start", "0"}}, newer);
  ASSERT_TRUE(runUntil([&] { return !newer->empty(); }));
  EXPECT_EQ(*newer, std::vector<std::string>{"new"});
  // The gate is still closed, so "new" can't be the older request's own reply. The loop isn't run
  // between the two checks, so both requests must have been answered by the time runUntil
  // returned.
  EXPECT_EQ(*older, std::vector<std::string>{"new"}) << "the older request takes the newer reply";

  openAndFinish();
  // Still a single entry after "old" has come in: each request hears one answer.
  EXPECT_EQ(*older, std::vector<std::string>{"new"}) << "the late reply is dropped";
  EXPECT_EQ(*newer, std::vector<std::string>{"new"});
}

TEST_F(KPHTTPEngineTest, RequestsForOtherContentOrAnsweredInOrderEachHearTheirOwnReply) {
  // Other parameters: not the same content.
  serveOldThenNew("/list");
  get("/list", Value{{"start", "0"}}, older);
  waitForHeld();
  get("/list", Value{{"start", "20"}}, newer);
  ASSERT_TRUE(runUntil([&] { return !newer->empty(); }));
  // With start 20 instead of 0 the newer reply doesn't count for the older request, which goes on
  // waiting for its own.
  EXPECT_TRUE(older->empty());
  openAndFinish();
  EXPECT_EQ(*older, std::vector<std::string>{"old"});
  EXPECT_EQ(*newer, std::vector<std::string>{"new"});

  // Identical, answered in the order asked: each in turn.
  server.reply("/inorder", ScriptedReply::html("same"));
  auto first = std::make_shared<std::vector<std::string>>();
  auto second = std::make_shared<std::vector<std::string>>();
  get("/inorder", Value::object(), first);
  // Waiting here keeps the two requests from overlapping, so neither reply can answer the other.
  ASSERT_TRUE(runUntil([&] { return !first->empty(); }));
  get("/inorder", Value::object(), second);
  ASSERT_TRUE(runUntil([&] { return !second->empty(); }));
  drain();
  EXPECT_EQ(*first, std::vector<std::string>{"same"});
  EXPECT_EQ(*second, std::vector<std::string>{"same"});
}

TEST_F(KPHTTPEngineTest, ACancelledRequestHearsOnlyItsCancellation) {
  serveOldThenNew("/list");
  auto task = get("/list", Value::object(), older);
  waitForHeld();
  // Cancelled before the identical request is sent, so the newer reply finds it already given up
  // and must not add "new" to its entries.
  task->cancel();
  get("/list", Value::object(), newer);
  // Waits for both vectors, since the cancellation is heard through a block as well.
  ASSERT_TRUE(runUntil([&] { return !newer->empty() && !older->empty(); }));
  openAndFinish();
  EXPECT_EQ(*older, std::vector<std::string>{"cancelled"});
  EXPECT_EQ(*newer, std::vector<std::string>{"new"});
}

TEST_F(KPHTTPEngineTest, AFailedNewerRequestAnswersTheOlderOneWithItsFailure) {
  auto count = std::make_shared<std::atomic<int>>(0);
  server.route("/list").handle([gate = _gate, count](const testsupport::RecordedRequest&) {
    if (++*count == 1) {
      gate->wait();
      return ScriptedReply::html("old");
    }
    // Status 502 makes the request fail although a body arrives, so the failure block is called.
    return ScriptedReply::html("down", 502);
  });
  get("/list", Value::object(), older);
  waitForHeld();
  get("/list", Value::object(), newer);
  ASSERT_TRUE(runUntil([&] { return !newer->empty(); }));
  openAndFinish();
  EXPECT_EQ(*newer, std::vector<std::string>{"failed"});
  // A failure counts as the newest answer just as a good reply does. The held request's own "old"
  // arrives later with success, yet is neither added nor put in its place.
  EXPECT_EQ(*older, std::vector<std::string>{"failed"});
}

}  // namespace
