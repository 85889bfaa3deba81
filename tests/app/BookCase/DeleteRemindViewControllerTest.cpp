// The delete pop-up: the four kinds, and which block runs for each way out.
#include <gtest/gtest.h>

#include "app/BookCase/DeleteRemindViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// Opens the pop-up over a bare screen and counts how often each of its two blocks runs, so a test
// can tell one way out from another. The show helper passes counting blocks to the static factory,
// and the test then taps one of the pop-up's own buttons and moves the loop's time forward. Time
// matters because the confirm path runs its second block only after a delay. The counters belong
// to the fixture, so they start at zero in each test and add up over the pop-ups opened within it.
class DeleteRemindViewControllerTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    _screen = ui::ViewController::create();
    _window = ui::testing::makeWindow(_screen);
  }

  std::shared_ptr<DeleteRemindViewController> show(unsigned kind) {
    return DeleteRemindViewController::showDeleteTipsViewOn(
        _screen, kind, [this] { ++_completions; }, [this] { ++_cancels; });
  }

  // Members are destroyed in reverse order, so the window goes first, then the screen, and this
  // reset last.
  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<ui::ViewController> _screen;
  std::shared_ptr<ui::Window> _window;
  int _completions = 0;
  int _cancels = 0;
};

TEST_F(DeleteRemindViewControllerTest, EachKindShowsItsTextsOnItsCard) {
  struct Case {
    unsigned kind;
    const char* title;
    const char* tip;
    double cardHeight;
    bool thirdLine;
  };
  // Only kind 3 has a third line, and its card is 136 high instead of 113. Kind 7 stands for a
  // number with no texts of its own and must fall back to the general title and tip.
  const Case cases[] = {
      {0, "删除下载章节", "是否删除已选中漫画全部下载章节", 113, false},
      {1, "删除下载章节", "是否删除已选中下载章节", 113, false},
      {2, "删除历史记录", "是否删除已选中历史记录", 113, false},
      {3, "设备空间不足", "是否开始下载", 136, true},
      {7, "标题", "提示", 113, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto popUp = show(c.kind);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(ui::testing::showsText(_window, c.title));
    EXPECT_TRUE(ui::testing::showsText(_window, c.tip));
    EXPECT_EQ(ui::testing::showsText(_window, DeleteRemindViewController::kStorageLine), c.thirdLine);
    EXPECT_DOUBLE_EQ(popUp->backgroundView()->frame().height(), c.cardHeight);
    EXPECT_EQ(popUp->parentViewController(), _screen);
    // Closing the pop-up here keeps the passes apart: kinds 0 and 1 share a title, so one left
    // open would satisfy the next pass's title check.
    ASSERT_TRUE(ui::testing::tap(popUp->cancelButton()));
    EXPECT_FALSE(ui::testing::showsText(_window, c.title));
    EXPECT_EQ(popUp->parentViewController(), nullptr);
  }
}

TEST_F(DeleteRemindViewControllerTest, YesRunsTheCompletionAndAQuarterSecondLaterTheCancelBlock) {
  auto popUp = show(DeleteRemindViewController::readingHistory);
  ASSERT_TRUE(ui::testing::tap(popUp->confirmButton()));
  EXPECT_EQ(_completions, 1);
  EXPECT_EQ(_cancels, 0);
  EXPECT_TRUE(ui::testing::showsText(_window, "删除历史记录")) << "it stays up for a quarter second";
  // The second tap lands while the pop-up is still up; the completion count must stay at 1
  // afterwards.
  ui::testing::tap(popUp->confirmButton());
  // The two steps straddle the quarter second: at 0.2 the cancel block has not run, at 0.3 it has.
  advance(0.2);
  EXPECT_EQ(_cancels, 0);
  advance(0.1);
  EXPECT_EQ(_completions, 1);
  EXPECT_EQ(_cancels, 1);
  EXPECT_FALSE(ui::testing::showsText(_window, "删除历史记录"));
}

TEST_F(DeleteRemindViewControllerTest, NoAndTheCloseIconRunOnlyTheCancelBlock) {
  auto popUp = show(DeleteRemindViewController::downloadBooks);
  ASSERT_TRUE(ui::testing::tap(popUp->cancelButton()));
  auto again = show(DeleteRemindViewController::downloadChapters);
  ASSERT_TRUE(ui::testing::tap(again->dismissButton()));
  // A full second is well past the quarter-second delay, so a completion or an extra cancel that
  // came late would still be counted. The expected 2 is one cancel for each pop-up.
  advance(1);
  EXPECT_EQ(_completions, 0);
  EXPECT_EQ(_cancels, 2);
}

TEST_F(DeleteRemindViewControllerTest, FreeTextsKeepTheShortCard) {
  auto popUp = DeleteRemindViewController::showDeleteTipsViewOn(_screen, "清空", "是否清空全部？", nullptr, nullptr);
  EXPECT_TRUE(ui::testing::showsText(_window, "是否清空全部？"));
  // Two lines of text: the 113-high card.
  EXPECT_DOUBLE_EQ(popUp->backgroundView()->frame().height(), 113);
  EXPECT_EQ(popUp->secondTipsLabel(), nullptr);
  // Both blocks are null here, so the tap and the wait after it take the confirm path, including
  // its delayed end, with nothing to call.
  EXPECT_TRUE(ui::testing::tap(popUp->confirmButton()));
  advance(1);
}

}  // namespace
