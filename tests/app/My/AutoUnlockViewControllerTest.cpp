// The auto-unlock list as a user meets it from the settings: the comics with
// auto-unlock on and their discount, the question before switching one off,
// and the row going once the server switched it off.
#include <gtest/gtest.h>

#include "app/My/AutoUnlockChapterModel.h"
#include "app/My/AutoUnlockViewController.h"
#include "app/My/CloseAutoUnlockTipsViewController.h"
#include "app/Routes/AppScreens.h"
#include "platform/ui/Switch.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"
#include "tools/devserver/FixtureData.h"

namespace {

using wallettest::WalletFixture;

class AutoUnlockViewControllerTest : public WalletFixture {
 protected:
  // The screen is pushed without animation. The wait for its requests comes before settle(), so
  // callers can read the rows at once.
  std::shared_ptr<AutoUnlockViewController> open() {
    auto screen = std::dynamic_pointer_cast<AutoUnlockViewController>(AppScreens::shared().autoUnlock());
    _navigation->pushViewController(screen, false);
    waitForRequests();
    settle();
    return screen;
  }
  // Looks the switch up afresh at each call, so it follows the rows as they now stand. The result
  // is null if the row does not exist.
  std::shared_ptr<ui::Switch> rowSwitch(int row) {
    return std::dynamic_pointer_cast<ui::Switch>(find("autoUnlockSwitch" + std::to_string(row)));
  }
  // Counts in the server's shop, not on the screen, which lets a test compare the two.
  std::size_t autoUnlockBooks(const std::string& userid) {
    return _server->context().chapterShop().autoUnlockBooks(userid).size();
  }
  // The comic has to exist in the fixtures, since the result is used without a check.
  std::string titleOf(const std::string& bookId) { return _server->context().fixtures().comic(bookId)->title; }
};

TEST_F(AutoUnlockViewControllerTest, LoggedOutShowsTheEmptyTipAndAsksNothing) {
  open();
  EXPECT_TRUE(shows("你还没有勾选“自动解锁下一章”的内容哦"));
  EXPECT_TRUE(toast("请先登录"));
  EXPECT_TRUE(_server->calls("get_cartoon_setting_list").empty());
}

TEST_F(AutoUnlockViewControllerTest, ListsTheComicsWithTheirDiscount) {
  logIn("102");
  const auto books = _server->context().chapterShop().autoUnlockBooks("102");
  // The discount and the first title are checked on a list that has more than one comic, and its
  // full length is compared at the end.
  ASSERT_GE(books.size(), 2u);
  auto screen = open();
  EXPECT_EQ(_server->lastCall("get_cartoon_setting_list").parameter("start"), "0");
  EXPECT_TRUE(shows("自动解锁"));
  EXPECT_TRUE(shows("开启"));
  EXPECT_TRUE(shows(titleOf(books.front())));
  // 8.0折 means paying 80 percent of the price.
  EXPECT_TRUE(shows("8.0折"));
  ASSERT_TRUE(rowSwitch(0));
  EXPECT_TRUE(rowSwitch(0)->isOn());
  EXPECT_EQ(screen->autoUnlockChapterData().size(), books.size());
}

TEST_F(AutoUnlockViewControllerTest, ThinkingAgainKeepsTheRowAndItsSwitchOn) {
  logIn("102");
  const std::size_t before = autoUnlockBooks("102");
  auto screen = open();
  // The tap on the switch only raises the question. Until the answer, neither the server nor the
  // row may change.
  ASSERT_TRUE(ui::testing::tap(rowSwitch(0)));
  EXPECT_TRUE(showsContaining("你确定要关闭 "));
  EXPECT_TRUE(shows("关闭自动解锁"));
  EXPECT_TRUE(shows("关闭后将不享受8.0折优惠"));
  EXPECT_DOUBLE_EQ(find("closeAutoUnlockCard")->frame().height(), 131);
  ASSERT_TRUE(ui::testing::tap(find("closeAutoUnlockThinkAgain")));
  // The extra 0.05 s carries the clock past the end of the fade.
  advance(CloseAutoUnlockTipsViewController::kFadeDuration + 0.05);
  EXPECT_FALSE(find("closeAutoUnlockCard"));
  EXPECT_TRUE(rowSwitch(0)->isOn());
  // Thinking again has to send no request at all, not one that sets the old value again.
  EXPECT_TRUE(_server->calls("set_user_cartoon_pay_setting").empty());
  EXPECT_EQ(screen->autoUnlockChapterData().size(), before);
}

TEST_F(AutoUnlockViewControllerTest, ConfirmingSwitchesTheComicOffOnTheServerAndDropsTheRow) {
  logIn("102");
  const std::size_t before = autoUnlockBooks("102");
  auto screen = open();
  // The id is copied before the confirmation, because the row and its record leave the list
  // afterwards.
  const std::string cid = screen->autoUnlockChapterData().front()->cid;
  ASSERT_TRUE(ui::testing::tap(rowSwitch(0)));
  ASSERT_TRUE(ui::testing::tap(find("closeAutoUnlockConfirm")));
  waitForRequests();
  EXPECT_EQ(_server->lastCall("set_user_cartoon_pay_setting").parameter("id"), cid);
  // Type "0" asks the server to switch the comic off.
  EXPECT_EQ(_server->lastCall("set_user_cartoon_pay_setting").parameter("type"), "0");
  EXPECT_FALSE(_server->context().chapterShop().autoUnlock("102", cid));
  // Server and screen are each compared with the count from before: both have to lose exactly one
  // comic.
  EXPECT_EQ(autoUnlockBooks("102"), before - 1);
  EXPECT_EQ(screen->autoUnlockChapterData().size(), before - 1);
  // The card goes 0.75 s after the confirmation.
  EXPECT_TRUE(find("closeAutoUnlockCard"));
  // The wait adds the delay before dismissal, the fade and a small margin, so the card must be
  // gone afterwards.
  advance(CloseAutoUnlockTipsViewController::kConfirmDismissDelay + CloseAutoUnlockTipsViewController::kFadeDuration +
          0.05);
  EXPECT_FALSE(find("closeAutoUnlockCard"));
}

TEST_F(AutoUnlockViewControllerTest, AFailedSwitchOffKeepsTheRowSwitchedOn) {
  logIn("102");
  auto screen = open();
  const std::size_t before = screen->autoUnlockChapterData().size();
  // This makes the server answer the switch-off with code 5. The list has its own request, so it
  // loaded normally.
  _server->context().setSetting("set_user_cartoon_pay_setting.code", "5");
  ASSERT_TRUE(ui::testing::tap(rowSwitch(0)));
  ASSERT_TRUE(ui::testing::tap(find("closeAutoUnlockConfirm")));
  waitForRequests();
  // Waits until the card would have gone, so that a row dropped late would still be noticed.
  advance(CloseAutoUnlockTipsViewController::kConfirmDismissDelay + CloseAutoUnlockTipsViewController::kFadeDuration +
          0.05);
  EXPECT_EQ(screen->autoUnlockChapterData().size(), before);
  EXPECT_TRUE(rowSwitch(0)->isOn());
}

TEST_F(AutoUnlockViewControllerTest, SwitchingTheLastComicOffLeavesTheEmptyTip) {
  logIn("101");
  // A comic from 102's list is borrowed, because it is known to offer auto-unlock.
  const std::string book = _server->context().chapterShop().autoUnlockBooks("102").front();
  // 101 buys with auto-unlock once: one comic on the list.
  auto& shop = _server->context().chapterShop();
  for (const auto& chapter : _server->context().fixtures().comic(book)->chapters) {
    // Takes the first chapter with lock type 1 that 101 does not own yet. The loop stops after
    // that one purchase.
    if (chapter.lockType == 1 && !shop.owns("101", chapter.id)) {
      shop.buy("101", {chapter.id}, true);
      break;
    }
  }
  // Confirms that the purchase put exactly one comic on 101's list. Otherwise the switch-off below
  // would not empty it.
  ASSERT_EQ(autoUnlockBooks("101"), 1u);
  auto screen = open();
  ASSERT_EQ(screen->autoUnlockChapterData().size(), 1u);
  ASSERT_TRUE(ui::testing::tap(rowSwitch(0)));
  ASSERT_TRUE(ui::testing::tap(find("closeAutoUnlockConfirm")));
  waitForRequests();
  EXPECT_TRUE(screen->autoUnlockChapterData().empty());
  EXPECT_TRUE(shows("你还没有勾选“自动解锁下一章”的内容哦"));
  // The column heading has to go together with the last row.
  EXPECT_FALSE(shows("开启"));
}

TEST_F(AutoUnlockViewControllerTest, AListThatFailsToArriveOffersARetry) {
  logIn("102");
  // The server stops after the login and before the list is asked for, so the list request is the
  // one that fails.
  _server->stop();
  open();
  EXPECT_TRUE(shows("请点击图片重新进行加载"));
}

TEST(AutoUnlockChapterModelTest, DiscountLabelsAndTips) {
  struct Case {
    const char* discount;
    const char* label;
    const char* tips;
  };
  // The label is ten times the factor with one decimal: 0.8500 gives 8.5折. A factor of 0.0000
  // still gets a label but no tip, and the short form 0.8 gets neither.
  for (const Case& c : {Case{"0.8500", "8.5折", "关闭后将不享受8.5折优惠"}, Case{"0.9000", "9.0折", "关闭后将不享受9.0折优惠"},
                        Case{"0.0000", "0.0折", ""}, Case{"0.8", "", ""}}) {
    auto model = AutoUnlockChapterModel::initWithDataDic({{"cid", "7"}, {"discount", c.discount}});
    EXPECT_EQ(AutoUnlockChapterModel::discountLabel(c.discount), c.label) << c.discount;
    EXPECT_EQ(model->closeTips(), c.tips) << c.discount;
  }
}

TEST(CloseAutoUnlockTipsTest, LongTitlesAreCutToFiveCharacters) {
  // Five characters are kept whole; the sixth is what brings the cut and the three dots. The limit
  // counts characters, as these five already take 15 bytes in UTF-8.
  EXPECT_EQ(CloseAutoUnlockTipsViewController::questionText("一二三四五"), "你确定要关闭 一二三四五 的自动解锁吗?");
  EXPECT_EQ(CloseAutoUnlockTipsViewController::questionText("一二三四五六"),
            "你确定要关闭 一二三四五... 的自动解锁吗?");
}

}  // namespace
