// The pay confirmation beside the facade's, sent through the request handler
// to a local server.
#include "app/XFR/RechargeHttpHelper.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/NetError.h"
#include "platform/ui/StatusHUD.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;
using testsupport::ScriptedReply;

namespace {

// Settings, the shared request handler and the HUD outlive a single test, so they are put back to
// their starting state both before and after each one. Logging is silenced while a test runs and
// turned on again in the destructor.
class RechargeHttpHelperTest : public MainLoopFixture {
 protected:
  RechargeHttpHelperTest() {
    foundation::DebugLog::setSilenced(true);
    MHXfrSettings::resetToDefaults();
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    ui::StatusHUD::resetForTesting();
  }

  ~RechargeHttpHelperTest() override {
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    ui::StatusHUD::resetForTesting();
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  // Both fields stay empty until one of the two blocks runs, so done() can be waited on and also
  // shows that nothing has been reported yet.
  struct Outcome {
    std::optional<Value> reply;
    std::optional<net::NetError> error;
    bool done() const { return reply || error; }
  };

  // Both blocks hold the outcome by shared pointer, so a block that runs after this function has
  // returned still has a live object to write to. The caller must run the main loop before reading
  // a result.
  std::shared_ptr<Outcome> confirm(const std::string& url, bool showHUD = false) {
    auto outcome = std::make_shared<Outcome>();
    RechargeHttpHelper::confirm_payByUserid(
        "101", "0", "SEALED==", "SIGNED", "g7", "2", "12", -3, url,
        [outcome](Value& reply) { outcome->reply = reply; },
        [outcome](const net::NetError& error) { outcome->error = error; }, showHUD);
    return outcome;
  }

  testsupport::TemporarySandbox sandbox;
  testsupport::LocalServer server;
};

TEST_F(RechargeHttpHelperTest, PostsTheValuesAsGivenAndHandsOverTheReply) {
  server.reply("/app/", ScriptedReply::html(R"({"code":0,"data":{"coin":30}})"));
  const auto outcome = confirm(server.url("/app/?c=Pay&a=confirm_pay"), true);
  // The count is already 1 when the call returns, before the loop has turned, and must be back at
  // 0 once the reply is in.
  EXPECT_EQ(MHXfrNetworkHandler::sharedInstance()->showHUDReqCount(), 1u);
  ASSERT_TRUE(runUntil([&] { return outcome->done(); }));

  ASSERT_TRUE(outcome->reply);
  EXPECT_EQ(*outcome->reply, (Value{{"code", 0}, {"data", {{"coin", 30}}}}));
  EXPECT_EQ(MHXfrNetworkHandler::sharedInstance()->showHUDReqCount(), 0u);
  const auto recorded = server.lastRequest("/app/");
  EXPECT_EQ(recorded.method, "POST");
  EXPECT_EQ(recorded.param("a"), "confirm_pay");
  // Nothing is sealed or signed here: the caller's values arrive untouched.
  const std::pair<const char*, const char*> expected[] = {
      {"userid", "101"}, {"ident_type", "0"}, {"en_secrt", "SEALED=="}, {"sign", "SIGNED"},
      {"goods_id", "g7"}, {"buy_count", "2"},  {"book_id", "12"},       {"book_type", "-3"},
  };
  // Equal sizes rule out extra parts, so together with the lookups below the form holds exactly
  // these eight.
  EXPECT_EQ(recorded.parts.size(), std::size(expected));
  for (const auto& [name, value] : expected) {
    const testsupport::RecordedPart* part = recorded.part(name);
    ASSERT_NE(part, nullptr) << name;
    EXPECT_EQ(part->content, value) << name;
  }
}

TEST_F(RechargeHttpHelperTest, RefusedTransfersAndMissingUrlsReachTheFailureBlock) {
  server.reply("/app/", ScriptedReply::html("down", 502));
  const auto refused = confirm(server.url("/app/?c=Pay&a=confirm_pay"));
  ASSERT_TRUE(runUntil([&] { return refused->done(); }));
  // The 502 reply has a body, yet it counts as an error and must not reach the success block.
  EXPECT_TRUE(refused->error);
  EXPECT_FALSE(refused->reply);

  const auto unsent = confirm("");
  EXPECT_FALSE(unsent->done()) << "the failure comes on a later turn";
  drain();
  ASSERT_TRUE(unsent->error);
  EXPECT_EQ(unsent->error->code, net::NetErrorCode::BadURL);
  // The one request is the refused transfer above; the empty URL failed without reaching the
  // server.
  EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace
