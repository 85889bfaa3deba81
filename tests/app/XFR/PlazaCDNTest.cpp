/*
 * Checks how the list of image servers is fetched and stored. Each download reports twice: first
 * the built-in list, before the call returns, then the server's list or the built-in one again if
 * the reply is unusable. The tests compare both reports, and where a server answers also the list
 * kept by the app delegate. Settings, network handler and application are shared state, so the
 * fixture resets them around every test.
 */
#include "app/XFR/PlazaCDN.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Shell/AppDelegate.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/ui/Application.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;
using testsupport::ScriptedReply;

namespace {

class PlazaCDNTest : public MainLoopFixture {
 protected:
  PlazaCDNTest() {
    foundation::DebugLog::setSilenced(true);
    MHXfrSettings::resetToDefaults();
    // This must follow resetToDefaults(), which would otherwise discard the address. The server
    // member is already constructed when the constructor body runs.
    MHXfrSettings::shared().setComicBase(server.url("/rilo_app/"));
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    ui::Application::resetForTesting();
    ui::Application::shared()->setDelegate(appDelegate);
  }
  ~PlazaCDNTest() override {
    ui::Application::resetForTesting();
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  // Calls downLoadCDNArray and waits for both reports.
  std::vector<Value> download() {
    std::vector<Value> reports;
    PlazaCDN::sharedPlazaCDN().downLoadCDNArray([&](const Value& list) { reports.push_back(list); });
    // The loop has not been pumped yet, so a report counted here can only have been made
    // synchronously.
    EXPECT_EQ(reports.size(), 1u) << "the built-in list comes before the method returns";
    EXPECT_TRUE(runUntil([&] { return reports.size() == 2; }));
    // The callback holds a reference to the local vector, so leftover work runs before that vector
    // goes out of scope. An extra report would also land in the result.
    drain();
    return reports;
  }

  const Value& builtIn() const { return MHXfrSettings::shared().builtInImageServers(); }

  testsupport::TemporarySandbox sandbox;
  testsupport::LocalServer server;
  std::shared_ptr<AppDelegate> appDelegate = AppDelegate::create();
};

TEST_F(PlazaCDNTest, TheBuiltInListHasTwoServers) {
  ASSERT_EQ(builtIn().size(), 2u);
  EXPECT_EQ(foundation::stringValue(builtIn()[0], "src_id"), "2015");
  EXPECT_EQ(foundation::stringValue(builtIn()[1], "src_id"), "2016");
  for (const Value& entry : builtIn()) {
    EXPECT_FALSE(foundation::stringValue(entry, "cdn").empty());
    EXPECT_EQ(foundation::stringValue(entry, "cdn").back(), '/');
    EXPECT_FALSE(foundation::stringValue(entry, "out").empty());
  }
}

TEST_F(PlazaCDNTest, AGoodReplyReplacesTheListWhateverFormItsCodeTakes) {
  const Value servers = Value::array({{{"cdn", "http://img.test/7/"}, {"out", "10.0.0.7"}, {"src_id", "7"}}});
  // The code may be a number or a string. In the second pass the delegate already holds the
  // fetched list, yet the first report must still be the built-in one.
  for (const Value& code : {Value(0), Value("0")}) {
    server.reply("/rilo_app/app/", ScriptedReply::html(Value{{"code", code}, {"data", servers}}.dump()));
    const std::vector<Value> reports = download();
    EXPECT_EQ(reports[0], builtIn());
    EXPECT_EQ(reports[1], servers);
    EXPECT_EQ(appDelegate->cdnArray(), servers);
  }
  // The target is compared whole, so parameter order counts as well as the values.
  EXPECT_EQ(server.lastRequest("/rilo_app/app/").target,
            "/rilo_app/app/?c=Plaza/PlazaWork&a=get_plaza_src_server&ui=0&ui_id=0&userid=0&src_server_id=0&is_all=1");
}

TEST_F(PlazaCDNTest, AnythingElseFallsBackToTheBuiltInList) {
  // In turn: a non-zero code with a proper array, code 0 with an object instead of an array, a
  // body that does not parse, and an HTTP error whose body does.
  const ScriptedReply replies[] = {
      ScriptedReply::html(R"({"code":1,"data":[{"src_id":"9"}]})"),
      ScriptedReply::html(R"({"code":0,"data":{"src_id":"9"}})"),
      ScriptedReply::html("not json"),
      ScriptedReply::html("{}", 500),
  };
  for (const ScriptedReply& reply : replies) {
    server.reply("/rilo_app/app/", reply);
    // Emptying the stored list makes each pass prove its own fallback; otherwise the list left by
    // the previous pass would satisfy the check below.
    appDelegate->setCdnArray(Value::array());
    const std::vector<Value> reports = download();
    EXPECT_EQ(reports[1], builtIn()) << reply.body;
    EXPECT_EQ(appDelegate->cdnArray(), builtIn()) << reply.body;
  }
}

TEST_F(PlazaCDNTest, WithoutANetworkTheBlockGetsTheBuiltInListTwice) {
  // Replaces the fixture's address with a loopback port where no server is expected, so the
  // connection itself fails instead of a reply being rejected.
  MHXfrSettings::shared().setComicBase("http://127.0.0.1:1/rilo_app/");
  const std::vector<Value> reports = download();
  EXPECT_EQ(reports, (std::vector<Value>{builtIn(), builtIn()}));
}

}  // namespace
