/*
 * Runs NetWorkRequst over HTTP against a local server. The fixture tests script a reply for a
 * path, set the delegate, start the request and pump the main loop until the expected effect
 * shows. The listener turns callbacks into strings, so one vector comparison covers their kind,
 * order, tag and content. Parameter joining is tested apart, with neither loop nor server.
 */
#include "app/XFR/NetWorkRequst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/NetWorkRequstDelegate.h"
#include "platform/net/NetError.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;
using testsupport::ScriptedReply;

namespace {

class Listener : public NetWorkRequstDelegate {
 public:
  void getDataFromNetWork(const std::string& data, std::int64_t tag) override {
    events.push_back("data " + std::to_string(tag) + " " + data);
  }
  void getDataFromNetWorkAndRequestUrl(const std::string& data, std::int64_t tag,
                                       const std::string& requestUrl) override {
    events.push_back("url " + std::to_string(tag) + " " + data + " [" + requestUrl + "]");
  }
  void getDataFromNetWorkFailed(const net::NetError& error, std::int64_t tag) override {
    events.push_back("failed " + std::to_string(tag) + " " + std::to_string(error.statusCode));
  }
  std::vector<std::string> events;
};

class NetWorkRequstTest : public MainLoopFixture {
 protected:
  // Clearing the shared handler on both sides keeps one test's handler out of the next. The
  // destructor body runs before members are destroyed, so the server and sandbox still exist at
  // that point.
  NetWorkRequstTest() { MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr); }
  ~NetWorkRequstTest() override { MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr); }

  testsupport::TemporarySandbox sandbox;
  testsupport::LocalServer server;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  std::shared_ptr<NetWorkRequst> request = NetWorkRequst::create();
};

TEST_F(NetWorkRequstTest, ParametersArePostedAndTheReplyComesWithItsTag) {
  server.reply("/login", ScriptedReply::html("OK"));
  request->setRequstDelegate(listener);
  request->startRequstWithUrl(server.url("/login"), Value{{"userid", "5"}}, 7);
  ASSERT_TRUE(runUntil([&] { return !listener->events.empty(); }));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"data 7 OK"}));
  const auto recorded = server.lastRequest("/login");
  EXPECT_EQ(recorded.method, "POST");
  ASSERT_EQ(recorded.parts.size(), 1u);
  EXPECT_EQ(recorded.parts[0].content, "5");
}

TEST_F(NetWorkRequstTest, WithoutParametersItIsAGetReportedBothWays) {
  server.reply("/home", ScriptedReply::html("{}"));
  request->setRequstDelegate(listener);
  request->startRequstWithUrl(server.url("/home"), Value(), 3);
  // With a null Value the reply arrives as two callbacks, so waiting for the first alone would
  // stop too early. The URL variant comes first, here with an empty requestUrl, hence the empty
  // brackets.
  ASSERT_TRUE(runUntil([&] { return listener->events.size() == 2; }));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"url 3 {} []", "data 3 {}"}));
  EXPECT_EQ(server.lastRequest("/home").method, "GET");
}

TEST_F(NetWorkRequstTest, AFailureIsReportedAsAFailureNotAsReplyBytes) {
  // The 404 has a body too, yet the first thing recorded must be the failure with tag 9 and the
  // status, not "{}" as data.
  server.reply("/gone", ScriptedReply::html("{}", 404));
  request->setRequstDelegate(listener);
  request->startRequstWithUrl(server.url("/gone"), Value::object(), 9);
  ASSERT_TRUE(runUntil([&] { return !listener->events.empty(); }));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"failed 9 404"}));
}

TEST_F(NetWorkRequstTest, AGoneDelegateHearsNothing) {
  server.reply("/home", ScriptedReply::html("{}"));
  request->setRequstDelegate(listener);
  request->startRequstWithUrl(server.url("/home"), Value(), 1);
  // The weak pointer watches the listener without keeping it alive. Once the test drops its own
  // reference, it expires only if the request holds no owning one.
  std::weak_ptr<Listener> weak = listener;
  listener.reset();
  // No listener is left to wait on, so the server's count shows that the request arrived; drain()
  // then lets pending main loop work run.
  EXPECT_TRUE(runUntil([&] { return server.requestCount("/home") == 1; }));
  drain();
  EXPECT_TRUE(weak.expired());
}

TEST(NetWorkRequstPackageTest, JoinsPairs) {
  // The string "1" and the number 2 are both written without quotes, and a null Value gives an
  // empty string.
  EXPECT_EQ(NetWorkRequst::_packageDictionaryToData(Value{{"a", "1"}, {"b", 2}}), "a=1&b=2");
  EXPECT_EQ(NetWorkRequst::_packageDictionaryToData(Value()), "");
}

}  // namespace
