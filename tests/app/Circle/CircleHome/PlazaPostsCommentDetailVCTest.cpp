// The comment page against the stand-in servers: the thread pages to an
// "end" of 0, and a reply written to another reply names its target and
// raises the header's count.
#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"

#include <gtest/gtest.h>

#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PostCommentInputBar.h"
#include "app/General/User/UserManager.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"

namespace {

// Login, settings and the shared network handler belong to the whole process, so what one test
// leaves in them would reach the next.
void resetCommentPageState() {
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
}

class PlazaPostsCommentDetailVCTest : public NavigationWindowFixture {
 protected:
  PlazaPostsCommentDetailVCTest() : NavigationWindowFixture(resetCommentPageState) {}
  // The test's own hold on the page goes first, then the window, and the servers last, so they
  // outlive the screens that send them requests.
  ~PlazaPostsCommentDetailVCTest() override {
    page.reset();
    closeNavigationWindow();
    _server.reset();
  }
  void SetUp() override {
    // A failed assertion here ends the set-up, and the test framework then skips the test body, so
    // no test runs without servers.
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    showNavigationWindow("圈子");
  }
  void open(const std::string& mainID) {
    page = PlazaPostsCommentDetailVC::create();
    // The thread's id is set before the push, so the page already has it when it comes on screen.
    page->setMainID(mainID);
    push(page);
    waitForRequests();
  }

  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<PlazaPostsCommentDetailVC> page;
};

TEST_F(PlazaPostsCommentDetailVCTest, TheThreadPagesToItsEnd) {
  open("1001");
  EXPECT_TRUE(shows("2楼"));
  EXPECT_EQ(page->dataArray().size(), 10u);
  EXPECT_EQ(page->commentCountLabel()->text(), "14");
  // Pulling the footer asks from the number of rows already held: 10 rows give a start of 10, and
  // the 4 remaining replies make 14.
  page->tableView()->refreshFooter()->beginRefreshing();
  ASSERT_TRUE(runUntil([&] { return page->dataArray().size() == 14u; }));
  EXPECT_EQ(_server->calls("get_comment_reply").back().parameter("start"), "10");
  EXPECT_TRUE(toast("没有更多了"));
}

TEST_F(PlazaPostsCommentDetailVCTest, AReplyToAReplyNamesItsTarget) {
  apptest::logIn("7");
  open("1001");
  // The record is held by the test itself, so its name and id can still be compared after the list
  // has changed.
  const auto target = page->dataArray()[1];
  ASSERT_TRUE(ui::testing::selectRow(page->tableView(), {0, 1}));
  EXPECT_EQ(page->inputBar()->placeLabel()->text(), "回复:" + target->username);
  ASSERT_TRUE(ui::testing::tap(page->inputBar()->commentTF()));
  ASSERT_TRUE(ui::testing::typeText("说得对"));
  ASSERT_TRUE(ui::testing::tap(page->inputBar()->sendButton()));
  waitForRequests();
  // The request carries the id of the reply being answered, not the thread's id "1001".
  EXPECT_EQ(_server->calls("write_reply").back().parameter("cid"), target->commentID);
  EXPECT_EQ(page->dataArray().back()->shownReplyText(), "回复 " + target->username + ": 说得对");
  EXPECT_EQ(page->commentCountLabel()->text(), "15");
  EXPECT_EQ(page->inputBar()->placeLabel()->text(), PostCommentInputBar::kHint);
}


// A reply sent before the thread was paged to its end shows at the end at
// once, and once only when the next page brings the server's copy.
TEST_F(PlazaPostsCommentDetailVCTest, AReplySentHereIsListedOnceWhenThePageBringsIt) {
  apptest::logIn("7");
  open("1001");
  ASSERT_EQ(page->dataArray().size(), 10u);
  ASSERT_TRUE(ui::testing::tap(page->inputBar()->commentTF()));
  ASSERT_TRUE(ui::testing::typeText("画得真好"));
  ASSERT_TRUE(ui::testing::tap(page->inputBar()->sendButton()));
  waitForRequests();
  // The new reply is added after the 10 loaded rows although 4 older ones have yet to come, while
  // the header counts all of them: 14 + 1 = 15.
  ASSERT_EQ(page->dataArray().size(), 11u);
  EXPECT_EQ(page->commentCountLabel()->text(), "15");
  page->tableView()->refreshFooter()->beginRefreshing();
  // The next page starts at 10, not 11: the row added here must not count, or one of the server's
  // replies would be skipped.
  ASSERT_TRUE(waitForEveryReply([&] { return _server->calls("get_comment_reply").back().parameter("start") == "10"; }));
  waitForRequests();
  int written = 0;
  for (const auto& row : page->dataArray()) written += row->shownReplyText().find("画得真好") != std::string::npos;
  EXPECT_EQ(written, 1);
  // The 14 replies of the thread and the new one make 15; a reply listed twice would make 16.
  EXPECT_EQ(page->dataArray().size(), 15u);
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 15);
}

}  // namespace
