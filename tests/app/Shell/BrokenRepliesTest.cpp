// The wallet, the bills, the task list and my posts against broken replies:
// bytes that are not a reply, an HTML error page, a cut reply, a reply with
// the wrong types, a server error, an empty body and a very large body. The
// screen must stay whole (nothing cut or left over, no content from nowhere),
// offer a way on, and show its content once the server answers properly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/ScreenExpectations.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using wallettest::WalletFixture;

struct BrokenReply {
  const char* name;
  int status;
  std::string body;
  bool unreadable;  // no reply the request layer can read: the error picture shows
};

// Built on first use: every process of this program would pay for the 4 MB body.
const std::vector<BrokenReply>& brokenReplies() {
  static const std::vector<BrokenReply> replies = {
    {"garbage", 200, std::string("\x01\x7f\xfe garbage {{", 14), true},
    {"html page", 200, "<html><body><h1>502 Bad Gateway</h1></body></html>", true},
    {"cut reply", 200, R"({"code":0,"msg":"","data":{"list":[{"id":"1","tit)", true},
    {"server error", 500, "Internal Server Error", true},
    {"empty body", 200, "", true},
    {"large body", 200, std::string(4 << 20, '['), true},
    {"data as text", 200, R"({"code":0,"msg":"","data":"nothing here"})", false},
    {"list as object", 200, R"({"code":0,"msg":"","data":{"list":{"0":{"id":1}},"end_id":[]}})", false},
    {"code as text", 200, R"({"code":"zero","msg":7,"data":null})", false},
  };
  return replies;
}

class BrokenRepliesTest : public WalletFixture {
 protected:
  void breakAction(const std::string& action, const BrokenReply& reply) {
    _server->context().setSetting(action + ".rawReply", reply.body);
    _server->context().setSetting(action + ".rawStatus", std::to_string(reply.status));
  }
  void mendAction(const std::string& action) {
    _server->context().clearSetting(action + ".rawReply");
    _server->context().clearSetting(action + ".rawStatus");
  }
  bool tap(const std::string& identifier) {
    auto view = find(identifier);
    return view && ui::testing::tap(view);
  }
};

TEST_F(BrokenRepliesTest, ScreensHoldAndComeBackOnceTheServerAnswers) {
  logInWithBills();
  for (const auto& screen : wallettest::filledScreens()) {
    for (const BrokenReply& reply : brokenReplies()) {
      SCOPED_TRACE(std::string(screen.name) + ", " + reply.name);
      breakAction(screen.action, reply);
      _navigation->pushViewController(screen.make(), false);
      waitForRequests();
      settle();
      advance(3);
      EXPECT_FALSE(testsupport::seesText(screen.content));
      // The page's failure, or under what came above the list, the list's.
      const std::string retryID = find("netErrorPicture") ? "netErrorPicture" : "sectionRetry.listEnd";
      if (reply.unreadable) {
        EXPECT_TRUE(find(retryID)) << "a reply nobody can read offers the retry";
      }
      EXPECT_TRUE(testsupport::screenLooksRight());

      mendAction(screen.action);
      if (find(retryID)) {
        ASSERT_TRUE(tap(retryID));
      } else {
        // No retry on the screen: leaving and coming back asks again.
        _navigation->popToRootViewController(false);
        settle();
        _navigation->pushViewController(screen.make(), false);
      }
      waitForRequests();
      settle();
      advance(3);
      EXPECT_FALSE(find("netErrorPicture"));
      EXPECT_TRUE(testsupport::seesText(screen.content));
      EXPECT_TRUE(testsupport::screenLooksRight());
      _navigation->popToRootViewController(false);
      settle();
    }
  }
}

}  // namespace
