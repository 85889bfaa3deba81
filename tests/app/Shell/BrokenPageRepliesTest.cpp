// A user's page, a circle's page (its cover and its posts), a post and its
// comments against broken replies: bytes that are not a reply, an HTML error
// page, a cut reply, a refusal with and without a message, data of the wrong
// kind, a very large body, no answer at all and a server error. No HUD stays,
// the back button takes the user back, nothing broken shows as content, and
// the retry on the screen brings the content once the server answers again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/My/PersonalHomePageController.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/ServerContext.h"

namespace brokenpages {

// User 101 runs circle 801; user 103 has books, collections and plaza works;
// post 60013 of circle 801 has 23 comments.
constexpr const char* kViewer = "101";
constexpr const char* kUser = "103";
constexpr const char* kCircle = "801";
constexpr const char* kPost = "60013";
constexpr const char* kPostText = "分享一个上色教程";
constexpr const char* kRefusal = "服务器正在维护";
// Past the request layer's 15 s time-out.
constexpr double kPastTimeOut = 16;

struct BrokenPageReply {
  const char* name;
  int status = 200;
  std::string body;
  std::string refuse;         // a refusing code instead of the body
  std::string message;        // the refusal's message
  bool unanswered = false;    // no answer until the request times out
};

// Built on first use: every process of this program would pay for the 4 MB body.
const std::vector<BrokenPageReply>& brokenPageReplies() {
  static const std::vector<BrokenPageReply> replies = {
      {"garbage", 200, std::string("\x01\x7f\xfe garbage {{", 14), "", "", false},
      {"html 502 page", 502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "", "", false},
      {"cut reply", 200, R"({"code":0,"msg":"","data":{"data":[{"id":"1","tit)", "", "", false},
      {"refused with a message", 200, "", "5", kRefusal, false},
      {"refused without a message", 200, "", "5", "", false},
      {"data as text", 200, R"({"code":0,"msg":"","data":"nothing here"})", "", "", false},
      {"wrong types", 200,
       R"({"code":0,"msg":"","data":{"data":{"0":{"id":1}},"end":[],"cdn":7,"nickname":["x"],"game":"none",)"
       R"("work_info":"x"}})",
       "", "", false},
      {"data as a list of junk", 200, R"({"code":0,"msg":"","data":[1,"x",null,{"oops":true}]})", "", "", false},
      {"very large body", 200, std::string(4 << 20, '['), "", "", false},
      {"no answer", 200, "", "", "", true},
      {"server error", 500, "Internal Server Error", "", "", false},
  };
  return replies;
}

void resetBrokenPagesState() {
  DataBase::sharedDataBase().closeDataBase();
  TableManager::close();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  foundation::UserDefaults::resetStandardUserDefaults();
}

class BrokenPageRepliesTest;

// A screen whose content comes from one request, and how a user sees it.
struct LoadedPage {
  const char* name;
  const char* action;  // the request broken
  std::function<std::shared_ptr<ui::ViewController>()> open;
  std::function<bool(BrokenPageRepliesTest&)> showsContent;
  // The comments keep the post above them: their retry is at the list's
  // end. The others show the network-error picture.
  bool retryAtListEnd = false;
  std::vector<const char*> backButtons;
};

class BrokenPageRepliesTest : public NavigationWindowFixture {
 public:
  BrokenPageRepliesTest() : NavigationWindowFixture(resetBrokenPagesState) {}
  ~BrokenPageRepliesTest() override {
    closeNavigationWindow();
    drain();
    _server.reset();
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    showNavigationWindow("root");
    apptest::logIn(kViewer);
  }

  std::vector<LoadedPage> loadedPages() {
    return {
        {"personal page", "getTaHomepage",
         [] {
           auto page = PersonalHomePageController::create();
           page->setPersonalID(kUser);
           return std::static_pointer_cast<ui::ViewController>(page);
         },
         [](BrokenPageRepliesTest& test) { return test.seesText(test._server->fixtures().user(kUser)->nickname); },
         false,
         {"backButton"}},
        {"circle cover", "get_circle_info",
         [] { return std::static_pointer_cast<ui::ViewController>(PlazaPersonPageTableVC::create(kCircle)); },
         // The master's own circle: joined, and managed.
         [](BrokenPageRepliesTest& test) { return test.seesText("已加入") && test.seesText("管理"); },
         false,
         {"circleTopBarBack", "circleCoverBack"}},
        {"circle posts", "get_plaza_works_list",
         [] { return std::static_pointer_cast<ui::ViewController>(PlazaPersonPageTableVC::create(kCircle)); },
         [](BrokenPageRepliesTest& test) {
           auto page = std::dynamic_pointer_cast<PlazaPersonPageTableVC>(test._screen);
           return page && !page->posts().empty() && test.seesText(page->posts().front()->author);
         },
         false,
         {"circleTopBarBack", "circleCoverBack"}},
        {"post", "get_plaza_work_info", [] { return post(); },
         [](BrokenPageRepliesTest& test) { return test.seesText(kPostText, ui::testing::TextMatch::contains); },
         false,
         {"backButton"}},
        {"post comments", "get_comment_list", [] { return post(); },
         [](BrokenPageRepliesTest& test) {
           auto page = std::dynamic_pointer_cast<PlazaPostsDetailTVC>(test._screen);
           if (!page || page->dataArr().empty()) return false;
           if (!ui::testing::showRow(page->tableView(), {0, 0})) return false;
           return test.seesText(page->dataArr().front()->content, ui::testing::TextMatch::contains);
         },
         true,
         {"backButton"}},
    };
  }

  static std::shared_ptr<ui::ViewController> post() {
    auto page = PlazaPostsDetailTVC::create();
    page->setWorksID(kPost);
    return page;
  }

  bool seesText(const std::string& text, ui::testing::TextMatch match = ui::testing::TextMatch::exact) {
    return static_cast<bool>(testsupport::seesText(text, match));
  }

  devserver::ServerContext& server() { return _server->context(); }
  void breakAction(const std::string& action, const BrokenPageReply& reply) {
    if (reply.unanswered) {
      server().setSetting(action + ".hold", "1");
    } else if (!reply.refuse.empty()) {
      server().setSetting(action + ".refuse", reply.refuse);
      server().setSetting(action + ".refuseMsg", reply.message);
    } else {
      server().setSetting(action + ".rawReply", reply.body);
      server().setSetting(action + ".rawStatus", std::to_string(reply.status));
    }
  }
  void mendAction(const std::string& action) {
    for (const char* setting : {".hold", ".refuse", ".refuseMsg", ".rawReply", ".rawStatus"}) {
      server().clearSetting(action + setting);
    }
  }
  // The request is held by the server until it is let go.
  bool waitForHeldRequest() {
    return runUntil([&] { return server().heldCount() >= 1; });
  }
  void letHeldRequestsGo(const std::string& action) {
    server().clearSetting(action + ".hold");
    ASSERT_TRUE(runUntil([&] { return server().heldCount() == 0; }));
  }

  std::shared_ptr<ui::RefreshFooter> footer() {
    auto page = std::dynamic_pointer_cast<PlazaPostsDetailTVC>(_screen);
    if (auto circle = std::dynamic_pointer_cast<PlazaPersonPageTableVC>(_screen)) return circle->tableView()->refreshFooter();
    if (auto personal = std::dynamic_pointer_cast<PersonalHomePageController>(_screen)) {
      return personal->tableView()->refreshFooter();
    }
    return page ? page->tableView()->refreshFooter() : nullptr;
  }
  std::shared_ptr<ui::TableView> table() {
    if (auto page = std::dynamic_pointer_cast<PlazaPostsDetailTVC>(_screen)) return page->tableView();
    if (auto circle = std::dynamic_pointer_cast<PlazaPersonPageTableVC>(_screen)) return circle->tableView();
    if (auto personal = std::dynamic_pointer_cast<PersonalHomePageController>(_screen)) return personal->tableView();
    return nullptr;
  }
  // Scrolls to the end of the list, where its footer is.
  void scrollToEnd() {
    auto list = table();
    ASSERT_TRUE(list);
    list->layoutIfNeeded();
    const double end = std::max(0.0, list->contentSize().height + list->contentInset().bottom - list->bounds().height());
    ui::testing::scrollTo(list, {0, end});
    drain();
  }
  // The footer offers the retry, and never says that the list is complete.
  bool offersRetryAtTheEnd(const std::string& serverMessage) {
    auto shown = footer();
    return shown && !shown->isFooterHidden() && shown->state() == ui::RefreshState::idle &&
           shown->stateLabel()->text() == RefreshFooterRetry::failureTitle(serverMessage);
  }
  // The same, as the user sees it at the end of the list.
  bool seesRetryAtTheEnd(const std::string& serverMessage) {
    return offersRetryAtTheEnd(serverMessage) && seesText(RefreshFooterRetry::failureTitle(serverMessage)) &&
           !seesText("已经全部加载完毕");
  }
  bool showsFailure(const LoadedPage& page) {
    if (!page.retryAtListEnd) return find("netErrorPicture") != nullptr;
    auto shown = footer();
    return shown && shown->state() == ui::RefreshState::idle &&
           shown->title(ui::RefreshState::idle).find(RefreshFooterRetry::kRetryText) != std::string::npos;
  }

  // Opens the page and waits until it shows that its request failed.
  bool openBroken(const LoadedPage& page, const BrokenPageReply& reply) {
    _screen = page.open();
    push(_screen);
    if (reply.unanswered) {
      if (!waitForHeldRequest()) return false;
      advance(kPastTimeOut);
    }
    const bool failed = runUntil([&] { return showsFailure(page); });
    drain();
    advance(1);
    return failed;
  }
  // The picture takes a tap; the end of a list asks again as the user
  // scrolls to it, or at a tap on its footer.
  bool tapRetry(const LoadedPage& page) {
    if (!page.retryAtListEnd) return ui::testing::tap(find("netErrorPicture"));
    const std::size_t asked = _server->calls(page.action).size();
    scrollToEnd();
    if (offersRetryAtTheEnd({}) || offersRetryAtTheEnd(kRefusal)) {
      if (!ui::testing::tap(footer()->stateLabel())) return false;
    }
    return waitForEveryReply([&] { return _server->calls(page.action).size() > asked; });
  }
  // Taps the back button the user sees.
  bool tapBack(const LoadedPage& page) {
    for (const char* identifier : page.backButtons) {
      auto button = find(identifier);
      if (button && ui::testing::isVisible(*button)) return ui::testing::tap(button);
    }
    return false;
  }
  bool showsHUD() { return ui::testing::isHUDShowing(_window); }
  void keepPicture(const std::string& name) {
    const auto path = _sandbox.path(name);
    ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
    ui::testing::keepScreenshot(path, name);
  }

  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<ui::ViewController> _screen;
};

TEST_F(BrokenPageRepliesTest, EveryBrokenReplyLeavesAWayBackAndARetry) {
  for (const LoadedPage& page : loadedPages()) {
    for (const BrokenPageReply& reply : brokenPageReplies()) {
      SCOPED_TRACE(std::string(page.name) + ", " + reply.name);
      breakAction(page.action, reply);
      ASSERT_TRUE(openBroken(page, reply)) << "the failure shows";
      // Once the other requests came, no spinner is left.
      waitForRequests();
      advance(ui::StatusHUD::kFadeDuration);
      EXPECT_FALSE(showsHUD()) << ui::testing::hudText(_window);
      EXPECT_FALSE(page.showsContent(*this)) << "a broken reply shows as content";
      if (page.retryAtListEnd) {
        EXPECT_TRUE(offersRetryAtTheEnd(reply.message));
        if (!reply.unanswered) {
          // Scrolled to, the end asks again and offers the retry once more.
          scrollToEnd();
          waitForRequests();
          advance(1);
          EXPECT_TRUE(seesRetryAtTheEnd(reply.message));
        }
      } else if (!reply.message.empty()) {
        // The words, then that a tap asks again.
        EXPECT_TRUE(seesText(reply.message, ui::testing::TextMatch::contains));
      }
      if (std::string(page.action) == "get_circle_info") {
        // No made-up circle: nothing to join, no placeholder words.
        EXPECT_FALSE(seesText("加入圈子"));
        EXPECT_FALSE(seesText("我是介绍"));
        if (auto join = find("circleJoinButton")) ui::testing::tap(join);
        drain();
        EXPECT_TRUE(_server->calls("join_circle").empty());
      }
      EXPECT_TRUE(testsupport::screenLooksRight());
      if (!reply.message.empty()) keepPicture(std::string("broken-") + page.action + ".png");
      ASSERT_TRUE(tapBack(page));
      settle();
      EXPECT_TRUE(visible() == _root) << "the screen is still there";
      EXPECT_FALSE(showsHUD());
      letHeldRequestsGo(page.action);

      // Once more, and the mended server brings the content back.
      breakAction(page.action, reply);
      ASSERT_TRUE(openBroken(page, reply)) << "the failure shows";
      mendAction(page.action);
      if (reply.unanswered) {
        ASSERT_TRUE(runUntil([&] { return server().heldCount() == 0; }));
      }
      ASSERT_TRUE(tapRetry(page));
      EXPECT_TRUE(runUntil([&] { return page.showsContent(*this); }));
      waitForRequests();
      advance(1);
      EXPECT_FALSE(showsFailure(page));
      EXPECT_TRUE(page.showsContent(*this));
      EXPECT_FALSE(showsHUD());
      EXPECT_TRUE(testsupport::screenLooksRight());
      ASSERT_TRUE(tapBack(page));
      settle();
      EXPECT_TRUE(visible() == _root) << "the screen is still there";
      _screen.reset();
      drain();
    }
  }
}

// While a reply is slow to come, the screen's HUD leaves its back button in
// reach and goes with the screen; the circle's cover offers nothing to join.
TEST_F(BrokenPageRepliesTest, ASlowReplyLeavesTheBackButtonInReach) {
  for (const LoadedPage& page : loadedPages()) {
    SCOPED_TRACE(page.name);
    server().setSetting(std::string(page.action) + ".hold", "1");
    _screen = page.open();
    push(_screen);
    ASSERT_TRUE(waitForHeldRequest());
    drain();
    EXPECT_FALSE(page.showsContent(*this));
    if (std::string(page.action) == "getTaHomepage") {
      EXPECT_TRUE(showsHUD()) << "the page shows that it waits";
    }
    if (std::string(page.action) == "get_circle_info") {
      EXPECT_FALSE(seesText("加入圈子"));
      if (auto join = find("circleJoinButton")) ui::testing::tap(join);
      drain();
      EXPECT_TRUE(_server->calls("join_circle").empty());
    }
    EXPECT_TRUE(tapBack(page));
    settle();
    advance(1);
    EXPECT_TRUE(visible() == _root) << "the screen is still there";
    EXPECT_FALSE(showsHUD());
    letHeldRequestsGo(page.action);
    _screen.reset();
    waitForRequests();
    advance(kPastTimeOut);
    EXPECT_FALSE(showsHUD());
  }
}

// A page after the first that fails keeps the rows shown and offers the
// retry at the list's end; the retry brings the page.
TEST_F(BrokenPageRepliesTest, AFailedFurtherPageKeepsTheRowsAndOffersTheRetryAtTheEnd) {
  struct Case {
    const char* name;
    const char* action;
    std::function<std::shared_ptr<ui::ViewController>()> open;
    std::function<std::size_t(BrokenPageRepliesTest&)> rows;
  };
  const Case cases[] = {
      {"circle posts", "get_plaza_works_list",
       [] { return std::static_pointer_cast<ui::ViewController>(PlazaPersonPageTableVC::create(kCircle)); },
       [](BrokenPageRepliesTest& test) {
         return std::dynamic_pointer_cast<PlazaPersonPageTableVC>(test._screen)->posts().size();
       }},
      {"post comments", "get_comment_list", [] { return post(); },
       [](BrokenPageRepliesTest& test) {
         return std::dynamic_pointer_cast<PlazaPostsDetailTVC>(test._screen)->dataArr().size();
       }},
  };
  for (const Case& c : cases) {
    for (const BrokenPageReply& reply : brokenPageReplies()) {
      if (reply.unanswered || reply.body.size() > 1000) continue;
      SCOPED_TRACE(std::string(c.name) + ", " + reply.name);
      _screen = c.open();
      push(_screen);
      ASSERT_TRUE(runUntil([&] { return c.rows(*this) > 0; }));
      waitForRequests();
      const std::size_t shown = c.rows(*this);
      breakAction(c.action, reply);
      const std::size_t asked = _server->calls(c.action).size();
      scrollToEnd();
      ASSERT_TRUE(waitForEveryReply([&] { return _server->calls(c.action).size() > asked; }));
      waitForRequests();
      advance(1);
      EXPECT_EQ(c.rows(*this), shown);
      EXPECT_TRUE(seesRetryAtTheEnd(reply.message));
      EXPECT_FALSE(showsHUD());

      mendAction(c.action);
      ASSERT_TRUE(ui::testing::tap(footer()->stateLabel()));
      ASSERT_TRUE(runUntil([&] { return c.rows(*this) > shown; }));
      waitForRequests();
      _navigation->popToRootViewController(false);
      settle();
      _screen.reset();
      drain();
    }
  }
}

// The works under a user's page come after the page: when they fail the
// page stays, and the end of the list offers them again.
TEST_F(BrokenPageRepliesTest, FailedWorksLeaveThePageAndOfferTheRetryAtTheEnd) {
  breakAction("get_plaza_ds_works", {"refused", 200, "", "5", kRefusal, false});
  auto page = PersonalHomePageController::create();
  page->setPersonalID(kUser);
  _screen = page;
  push(page);
  ASSERT_TRUE(waitForEveryReply([&] { return page->dataModel().has_value() && !_server->calls("get_plaza_ds_works").empty(); }));
  waitForRequests();
  advance(1);
  EXPECT_TRUE(seesText(_server->fixtures().user(kUser)->nickname));
  EXPECT_FALSE(find("netErrorPicture"));
  EXPECT_TRUE(page->plazaWorksArray().empty());
  // The page is shorter than the screen: its end shows.
  EXPECT_TRUE(seesRetryAtTheEnd(kRefusal));
  EXPECT_FALSE(showsHUD());

  mendAction("get_plaza_ds_works");
  ASSERT_TRUE(ui::testing::tap(footer()->stateLabel()));
  ASSERT_TRUE(runUntil([&] { return !page->plazaWorksArray().empty(); }));
  EXPECT_EQ(_server->lastCall("get_plaza_ds_works").parameter("start"), "0");
}

}  // namespace brokenpages
