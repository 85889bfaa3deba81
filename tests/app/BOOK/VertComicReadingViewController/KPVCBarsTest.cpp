// The vertical reader's bars on their own: sliding in and out, the comment
// badge, the side margins and forwarding taps.
#include <gtest/gtest.h>

#include "app/BOOK/VertComicReadingViewController/KPVCBottomSettingBar.h"
#include "app/BOOK/VertComicReadingViewController/KPVCTopBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// Shows the two bars in an otherwise empty window and checks their frames, texts and callbacks.
// The fixture is itself the delegate of both bars: a button's callback appends a word to _taps, so
// a run of taps can be compared with one list. Tests get that delegate from self(), put a bar into
// the root view with showWithFrame at a frame outside the visible area, and call advance to let
// the slide finish before they read positions or tap.
class KPVCBarsTest : public MainLoopFixture, public KPVCTopBarDelegate, public KPVCBottomSettingBarDelegate {
 protected:
  void SetUp() override {
    _root = ui::ViewController::create();
    _window = ui::testing::makeWindow(_root);
  }
  void backBtnClicked(ui::Button&) override { _taps.push_back("back"); }
  void chapterBtnClicked(ui::Button&) override { _taps.push_back("chapters"); }
  void shareBtnClicked(ui::Button&) override { _taps.push_back("share"); }
  void commentBtnClicked(ui::Button&) override { _taps.push_back("comment"); }
  void collectionBtnClicked(ui::Button&) override { _taps.push_back("collect"); }
  void preBtnClicked(ui::Button&) override { _taps.push_back("previous"); }
  void nextBtnClicked(ui::Button&) override { _taps.push_back("next"); }

  // The no-op deleter is needed because the test framework owns the fixture; a default one would
  // delete it a second time. Keep the result in a local for the whole test: once the last copy
  // goes, a weak delegate made from it expires and taps no longer reach _taps.
  std::shared_ptr<KPVCBarsTest> self() {
    // The bars hold their delegate weakly; the fixture outlives them.
    return std::shared_ptr<KPVCBarsTest>(this, [](KPVCBarsTest*) {});
  }
  double width() const { return _root->view()->bounds().width(); }
  double height() const { return _root->view()->bounds().height(); }

  // Declared first, so it is constructed before the controller and the window and destroyed after
  // them.
  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<ui::ViewController> _root;
  std::shared_ptr<ui::Window> _window;
  std::vector<std::string> _taps;
};

TEST_F(KPVCBarsTest, TheCommentBadgeTextsAndVisibility) {
  struct Case {
    long count;
    const char* text;
  };
  // The counts sit on both sides of the cap: 99 is still written out, 100 is the first to become
  // "99+", and 0 gives an empty text.
  for (const Case& badge : {Case{0, ""}, Case{1, "1"}, Case{99, "99"}, Case{100, "99+"}, Case{12345, "99+"}}) {
    EXPECT_EQ(KPVCBottomSettingBar::commentCountText(badge.count), badge.text) << badge.count;
  }
  auto owner = self();
  // The bar starts with a count of 0, which must hide the badge. No time has to pass here, as
  // neither the text nor the hidden flag is a matter of position.
  auto bar = KPVCBottomSettingBar::showWithFrame({0, height() + 50, width(), 50}, _root->view(), false, 0, owner);
  EXPECT_TRUE(bar->commentCountLabel()->isHidden());
  bar->refreshCommentCount(7);
  EXPECT_FALSE(bar->commentCountLabel()->isHidden());
  EXPECT_EQ(bar->commentCountLabel()->text(), "7");
}

TEST_F(KPVCBarsTest, BarsSlideInAndRemoveThemselvesWhenHidden) {
  auto owner = self();
  // Held weakly so that the test does not keep the bar alive itself; with a shared_ptr here the
  // expired() checks at the end could not succeed.
  std::weak_ptr<KPVCTopBar> top =
      KPVCTopBar::showWithFrame({0, -64, width(), 64}, _root->view(), "第1话", std::weak_ptr<KPVCTopBarDelegate>(owner));
  std::weak_ptr<KPVCBottomSettingBar> bottom = KPVCBottomSettingBar::showWithFrame(
      {0, height() + 50, width(), 50}, _root->view(), true, 3, std::weak_ptr<KPVCBottomSettingBarDelegate>(owner));
  ASSERT_FALSE(top.expired());
  // The extra 0.01 takes the clock just past the end of the slide. The top bar's duration serves
  // for both bars.
  advance(KPVCTopBar::kAnimationDuration + 0.01);
  EXPECT_EQ(top.lock()->frame().y(), 0);
  EXPECT_EQ(bottom.lock()->frame().maxY(), ui::Screen::mainScreen().bounds().height());
  EXPECT_TRUE(bottom.lock()->collectionBtn()->isSelected());
  EXPECT_EQ(top.lock()->titleLabel()->text(), "第1话");

  // Both bars start hiding before the clock moves, so one advance covers them. The pointers from
  // lock() last for one statement and do not delay the bars' destruction.
  top.lock()->animationHide(true);
  bottom.lock()->animationHide(true);
  advance(KPVCTopBar::kAnimationDuration + 0.01);
  EXPECT_TRUE(top.expired());
  EXPECT_TRUE(bottom.expired());
}

TEST_F(KPVCBarsTest, EveryButtonTellsTheDelegate) {
  auto owner = self();
  auto top = KPVCTopBar::showWithFrame({0, -64, width(), 64}, _root->view(), "第1话",
                                       std::weak_ptr<KPVCTopBarDelegate>(owner));
  auto bottom = KPVCBottomSettingBar::showWithFrame({0, height() + 50, width(), 50}, _root->view(), false, 0,
                                                    std::weak_ptr<KPVCBottomSettingBarDelegate>(owner));
  advance(KPVCTopBar::kAnimationDuration + 0.01);
  _window->layoutIfNeeded();
  // The expected list below follows this order, the top bar's two buttons first, so a callback
  // wired to the wrong button shows up as a wrong word.
  for (const auto& button : {top->backBtn(), top->chapterBtn(), bottom->collectionBtn(), bottom->commentBtn(),
                             bottom->shareBtn(), bottom->preBtn(), bottom->nextBtn()}) {
    EXPECT_TRUE(ui::testing::tap(button));
  }
  EXPECT_EQ(_taps, (std::vector<std::string>{"back", "chapters", "collect", "comment", "share", "previous", "next"}));
}

TEST_F(KPVCBarsTest, TheBottomBarLaysOutFromTheRightWithTheSideMargin) {
  auto owner = self();
  auto bottom = KPVCBottomSettingBar::showWithFrame({0, height() + 50, width(), 50}, _root->view(), false, 0,
                                                    std::weak_ptr<KPVCBottomSettingBarDelegate>(owner));
  // No slide is awaited: the buttons' frames are relative to the bar, so they hold wherever the
  // bar is.
  bottom->layoutIfNeeded();
  const double margin = KPVCTopBar::sideMargin();
  // The margin grows with the screen width: 12 at 375 points, 24 at 750.
  EXPECT_DOUBLE_EQ(margin, ui::Screen::mainScreen().bounds().width() / 375 * 12);
  EXPECT_NEAR(bottom->nextBtn()->frame().maxX(), width() - margin, 0.001);
  EXPECT_NEAR(bottom->collectionBtn()->frame().x(), margin, 0.001);
  // The gap comes from where the previous button really lies, so the left group depends on the
  // right one. With that button at x 250 and a margin of 12 it would be (250 - 69 - 12) / 2.77,
  // about 61.
  const double gap = (bottom->preBtn()->frame().x() - 69 - margin) / 2.77;
  EXPECT_NEAR(bottom->commentBtn()->frame().x(), bottom->collectionBtn()->frame().maxX() + gap, 0.001);
  EXPECT_NEAR(bottom->shareBtn()->frame().x(), bottom->commentBtn()->frame().maxX() + gap, 0.001);
}

}  // namespace
