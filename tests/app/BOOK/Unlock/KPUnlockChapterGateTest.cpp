// The chapter-access gate as a user meets it: a chapter is opened from a
// screen, and either the reader comes up, the unlock sheet is laid over the
// screen, or a toast says what went wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../UnlockTestSupport.h"
#include "platform/foundation/Sandbox.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace {

using unlocktest::UnlockFixture;

// Each test opens a chapter with openChapter, which returns once the requests are answered, and
// then reads what came of it: the run's outcomes, the sheet under _father, or a toast. Pages on
// disk, the logged-in user and server settings steer the gate, so they are put in place before the
// chapter is opened.
class KPUnlockChapterGateTest : public UnlockFixture {
 protected:
  // Builds comic/bookID/chapterID under the documents directory. An empty file name leaves the
  // folder empty, which is how a test tells a folder from a download.
  void putPageOnDisk(const std::string& bookID, const std::string& chapterID, const std::string& file) {
    const auto folder = foundation::Sandbox::documentsDirectory() / "comic" / bookID / chapterID;
    std::filesystem::create_directories(folder);
    if (!file.empty()) std::ofstream(folder / file) << "png";
  }
  // Settles first, because the push takes a transition to finish, and then compares instances: the
  // very reader handed to the gate must be on screen.
  bool readerShown(const std::shared_ptr<GateRun>& run) {
    settle();
    return visible() == run->reader;
  }
};

TEST_F(KPUnlockChapterGateTest, DownloadedChapterOpensWithoutAskingTheServer) {
  // Locked on the server, but its pages are on disk.
  putPageOnDisk(unlocktest::kBook, unlocktest::kDearChapter, "1&77.png");
  auto run = openChapter(unlocktest::kDearChapter, "第6话");
  EXPECT_TRUE(readerShown(run));
  EXPECT_EQ(run->outcomes, std::vector<bool>{true});
  // Read after the reader has come up, so it also covers the reader itself: with pages on disk
  // neither of them sends get_chapter.
  EXPECT_TRUE(_server->calls("get_chapter").empty());
  EXPECT_TRUE(shows("第6话"));
  EXPECT_TRUE(_father->view()->isUserInteractionEnabled());
}

TEST_F(KPUnlockChapterGateTest, EmptyChapterFolderCountsAsNotDownloaded) {
  putPageOnDisk(unlocktest::kBook, unlocktest::kDearChapter, "");
  openChapter(unlocktest::kDearChapter);
  // Exactly one call: the gate asks, the sheet comes up, and no reader opens to ask a second time.
  EXPECT_EQ(_server->calls("get_chapter").size(), 1u);
  EXPECT_TRUE(sheetShowing());
}

TEST_F(KPUnlockChapterGateTest, ReadableChaptersOpenTheReader) {
  for (const char* chapter : {unlocktest::kFreeChapter, unlocktest::kLimitedFreeChapter}) {
    SCOPED_TRACE(chapter);
    auto run = openChapter(chapter, "某一话");
    EXPECT_TRUE(readerShown(run));
    EXPECT_EQ(run->outcomes, std::vector<bool>{true});
    // This toast belongs to a chapter bought while the server answers; a chapter that was readable
    // anyway must open without it.
    EXPECT_FALSE(toast("解锁成功！"));
    EXPECT_TRUE(_father->view()->isUserInteractionEnabled());
    // Brings _father back to the top without animation, so the next chapter starts from the same
    // screen as the first.
    _navigation->popToRootViewController(false);
    drain();
  }
  // The request carries the chapter, the user and the signature.
  auto call = _server->lastCall("get_chapter");
  // The loop ends with the limited-free chapter, so the last call is for that one. Nobody is
  // logged in, which the request states as user "0".
  EXPECT_EQ(call.parameter("cid"), unlocktest::kLimitedFreeChapter);
  EXPECT_EQ(call.parameter("userid"), "0");
  EXPECT_EQ(call.code, 0);
}

TEST_F(KPUnlockChapterGateTest, ChapterBoughtByTheUserOpens) {
  logIn("101");
  auto run = openChapter(unlocktest::kOwnedBy101Chapter);
  EXPECT_TRUE(readerShown(run));
  // 101 starts with 100 coins and the chapter costs 30; an unchanged balance shows that an owned
  // chapter is not charged again.
  EXPECT_EQ(coinsOf("101"), 100);
}

TEST_F(KPUnlockChapterGateTest, ChapterUnlockedWhileAnsweringSaysSo) {
  // Auto-unlock is on for user 102: the server buys the chapter as it answers.
  logIn("102");
  auto run = openChapter(unlocktest::kOwnedBy101Chapter);
  // The toast is checked before readerShown, which moves the clock on and could let it expire.
  EXPECT_TRUE(toast("解锁成功！"));
  EXPECT_TRUE(readerShown(run));
  EXPECT_EQ(run->outcomes, std::vector<bool>{true});
  // 200 - 30: the full price is taken. At 8 折 the chapter would cost 24 and leave 176.
  EXPECT_EQ(coinsOf("102"), 170);
}

TEST_F(KPUnlockChapterGateTest, LockedChapterOpensTheSheetForALoggedInUser) {
  logIn("103");
  auto run = openChapter(unlocktest::kDearChapter, "第6话 黎明");
  EXPECT_TRUE(sheetShowing());
  // The block stays uncalled while the sheet is open; the answer comes when the user buys or
  // closes it.
  EXPECT_TRUE(run->outcomes.empty());
  EXPECT_EQ(visible(), _father);
  EXPECT_TRUE(shows("解锁章节"));
  EXPECT_TRUE(showsContaining("第6话 黎明"));
  EXPECT_TRUE(showsContaining("120Zibb币"));
  EXPECT_EQ(labelText("unlockBalance"), "Zibb币余额   300");
  // Auto-unlock is off for this user: the box is offered, ticked, at 8 折.
  EXPECT_TRUE(find("unlockAutoBox"));
  EXPECT_TRUE(shows("限时8.0折"));
  // 120 x 0.8 = 96, the price with the box ticked; the 120 above is the undiscounted price of the
  // chapter.
  EXPECT_EQ(labelText("unlockTotal"), "此次解锁消耗 96 Zibb币");
  EXPECT_TRUE(_father->view()->isUserInteractionEnabled());
}

TEST_F(KPUnlockChapterGateTest, SoonFreeChapterShowsWhenItTurnsFree) {
  logIn("103");
  openChapter(unlocktest::kSoonFreeChapter);
  EXPECT_TRUE(sheetShowing());
  // 3 x 3600 + 25 x 60 = 12300 seconds to go.
  EXPECT_TRUE(shows("此章节在 3小时25分钟 后可免费阅读哦"));
}

TEST_F(KPUnlockChapterGateTest, OnlyAWholeSecondToGoMakesAChapterLimitedFree) {
  // The sale card's wait is "charge_end" minus "cur_tt"; under one whole
  // second the chapter carries no wait and the sheet no limited-free line.
  struct Case {
    const char* chargeEnd;
    // Expected both in the data handed to the sheet and in the line on its card.
    bool limitedFree;
  };
  logIn("103");
  // With "cur_tt" at 1000 the waits are 0.6, 0.999, 1, 1.5 and 12300 seconds, so the answer
  // changes between the second and the third case.
  for (const Case c : {Case{"1000.6", false}, Case{"1000.999", false}, Case{"1001", true}, Case{"1001.5", true},
                       Case{"13300", true}}) {
    SCOPED_TRACE(c.chargeEnd);
    const std::string chargeEnd = c.chargeEnd;
    // Registers a fresh get_chapter answer on each pass. The handler holds its own copy of the
    // text, so it does not depend on the loop variable.
    _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_chapter",
                             [chargeEnd](const devserver::DevRequest&, devserver::ServerContext&) {
                               const foundation::Value sale{{"cur_tt", "1000"}, {"charge_end", chargeEnd},
                                                            {"price", "120"},   {"coin", "300"},
                                                            {"is_auto", "0"},   {"discount", "0.8"}};
                               return devserver::DevReply::success(
                                   foundation::Value{{"cid", unlocktest::kDearChapter}, {"pop_data", sale}});
                             });
    openChapter(unlocktest::kDearChapter);
    // Stops the test here if no sheet came up, since the next line reads through sheet().
    ASSERT_TRUE(sheetShowing());
    const foundation::Value& entry = foundation::at(foundation::arrayValue(sheet()->param(), "chaptersInfo"), 0);
    EXPECT_EQ(foundation::hasKey(entry, "interval"), c.limitedFree);
    EXPECT_EQ(find("unlockLimitLine") != nullptr, c.limitedFree);
    // The sheet has to go before the next pass: sheet() returns the first one it finds among the
    // children of _father, and an old one would be checked in place of the new.
    ASSERT_TRUE(ui::testing::tap(find("unlockCancel")));
    settle();
  }
}

TEST_F(KPUnlockChapterGateTest, LockedChapterOffersLoginToALoggedOutUser) {
  auto run = openChapter(unlocktest::kDearChapter);
  EXPECT_TRUE(sheetShowing());
  EXPECT_TRUE(shows("确认解锁"));
  // Balance, recharge tiles and auto-unlock box all depend on an account, so none is offered here.
  EXPECT_FALSE(find("unlockBalance"));
  EXPECT_FALSE(find("unlockChargeBlock"));
  EXPECT_FALSE(find("unlockAutoBox"));
  EXPECT_TRUE(run->outcomes.empty());
}

TEST_F(KPUnlockChapterGateTest, LoginFromTheSheetRunsTheGateAgain) {
  auto run = openChapter(unlocktest::kOwnedBy101Chapter);
  ASSERT_TRUE(sheetShowing());
  ASSERT_TRUE(ui::testing::tap(find("unlockSubmit")));
  settle();
  EXPECT_NE(visible(), _father);  // the login screen
  // The login screen is pushed above _father, and the sheet waits below as its child, ready to
  // hear that the login is done.
  EXPECT_TRUE(sheet());

  // The user logs in as 101, who owns the chapter; the login screen goes.
  logIn("101");
  _navigation->popToRootViewController(false);
  // The user must be switched before this post: the notification makes the gate ask again, and
  // that request takes the user id of the moment. Posted earlier, it would go out as "0" once
  // more.
  foundation::NotificationCenter::defaultCenter().post(UserManager::kLoginFinishNotification, foundation::Value());
  waitForRequests();
  EXPECT_FALSE(sheet());
  // The gate asked twice; the reader it opened asks for its own pages after.
  const auto chapterCalls = _server->calls("get_chapter");
  // At least two, not exactly two, because the reader's own calls are recorded in the same list.
  // The check also guards the index below.
  ASSERT_GE(chapterCalls.size(), 2u);
  EXPECT_EQ(chapterCalls[1].parameter("userid"), "101");
  EXPECT_TRUE(readerShown(run));
  EXPECT_EQ(run->outcomes, std::vector<bool>{true});
}

TEST_F(KPUnlockChapterGateTest, ClosingALoggedOutSheetCallsNobody) {
  auto run = openChapter(unlocktest::kDearChapter);
  ASSERT_TRUE(ui::testing::tap(find("unlockCancel")));
  EXPECT_FALSE(sheet());
  // Without an account, closing the sheet leaves the block uncalled, whereas a logged-in user's
  // cancel answers false. A caller cannot count on an answer for each opening.
  EXPECT_TRUE(run->outcomes.empty());
}

TEST_F(KPUnlockChapterGateTest, ClosingALoggedInSheetAnswersNo) {
  logIn("103");
  auto run = openChapter(unlocktest::kDearChapter);
  ASSERT_TRUE(ui::testing::tap(find("unlockCancel")));
  EXPECT_FALSE(sheet());
  EXPECT_EQ(run->outcomes, std::vector<bool>{false});
  EXPECT_EQ(visible(), _father);
}

TEST_F(KPUnlockChapterGateTest, RefusedChapterRequests) {
  struct Case {
    const char* code;
    // Code 43 ends the attempt silently, while code 7 is reported with the network message.
    // Neither opens a reader or a sheet, and neither calls the block.
    bool toastShown;
  };
  for (const Case& c : {Case{"43", false}, Case{"7", true}}) {
    SCOPED_TRACE(c.code);
    _server->context().setSetting("get_chapter.code", c.code);
    auto run = openChapter(unlocktest::kFreeChapter);
    EXPECT_EQ(toast("网络连接失败，请检查网络设置"), c.toastShown);
    settle();
    EXPECT_EQ(visible(), _father);
    EXPECT_TRUE(run->outcomes.empty());
    EXPECT_TRUE(_father->view()->isUserInteractionEnabled());
    // Gives a toast time to leave, so that it cannot be taken for the toast of a later case.
    advance(2);
  }
}

TEST_F(KPUnlockChapterGateTest, TransportFailureSaysTheNetworkFailed) {
  MHXfrSettings::shared().setComicBase("http://127.0.0.1:1/rilo_app/");
  auto run = openChapter(unlocktest::kFreeChapter);
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  EXPECT_TRUE(run->outcomes.empty());
  EXPECT_TRUE(_father->view()->isUserInteractionEnabled());
}

}  // namespace
