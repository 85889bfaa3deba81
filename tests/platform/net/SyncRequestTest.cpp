/*
 * Sends requests that block the calling thread until a reply, an error or a time-out, and checks
 * what came back against what a local server recorded. Each call is made from a worker thread
 * while the test thread waits for the result, and no main loop is run. Failures arrive in the
 * reply's error field.
 */
#include "platform/net/SyncRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "testing/LocalServer.h"

namespace net {
namespace {

using testsupport::ScriptedReply;

// Runs on a worker thread, as its callers do.
Reply sendOnWorker(const Request& request, double timeout, const SessionConfiguration& configuration = {}) {
  // The async policy forces a separate thread; the default one could run the call on the test
  // thread instead. Because get() waits for the end, capturing the arguments by reference is
  // sound.
  return std::async(std::launch::async, [&] { return SyncRequest::send(request, timeout, configuration); }).get();
}

TEST(SyncRequestTest, GetsAReplyOnTheCallingThread) {
  testsupport::LocalServer server;
  server.reply("/app/", ScriptedReply::html("{\"code\":0}"));
  SessionConfiguration configuration;
  configuration.additionalHeaders.set("User-Agent", "ua/1");
  // Narrows the accepted types to HTML, so the JSON reply further down is refused although the
  // server answered it normally.
  configuration.acceptableContentTypes = std::set<std::string>{"text/html"};
  Reply reply = sendOnWorker(Request(server.url("/app/?c=Token")), 10, configuration);
  EXPECT_TRUE(reply.ok());
  EXPECT_EQ(reply.data, "{\"code\":0}");
  EXPECT_EQ(server.lastRequest("/app/").header("User-Agent"), "ua/1");
  EXPECT_EQ(server.lastRequest("/app/").param("c"), "Token");

  server.reply("/json", ScriptedReply::json("{}"));
  Reply refused = sendOnWorker(Request(server.url("/json")), 10, configuration);
  ASSERT_TRUE(refused.error.has_value());
  EXPECT_EQ(refused.error->code, NetErrorCode::UnacceptableContentType);
}

TEST(SyncRequestTest, PostsABody) {
  testsupport::LocalServer server;
  server.reply("/post", ScriptedReply::text("stored"));
  Request request(server.url("/post"), "POST");
  request.setHeader("Content-Type", "application/json");
  request.body = "{\"a\":1}";
  Reply reply = sendOnWorker(request, 10);
  EXPECT_TRUE(reply.ok());
  EXPECT_EQ(server.lastRequest("/post").body, "{\"a\":1}");
  EXPECT_EQ(server.lastRequest("/post").header("Content-Type"), "application/json");
}

TEST(SyncRequestTest, GivesUpAfterItsTimeOut) {
  testsupport::LocalServer server;
  server.reply("/hang", ScriptedReply::html("late").neverAnswering());
  auto started = std::chrono::steady_clock::now();
  Reply reply = sendOnWorker(Request(server.url("/hang")), 0.3);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(reply.error.has_value());
  EXPECT_EQ(reply.error->code, NetErrorCode::TimedOut);
  // Slightly below the 0.3 s asked for, to allow for small timer differences while still showing
  // that the call did wait.
  EXPECT_GE(elapsed, 0.29);
  // Only a bound for a request that never gives up: a busy machine may take long.
  EXPECT_LT(elapsed, 60.0);
}

}  // namespace
}  // namespace net
