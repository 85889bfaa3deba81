/*
 * Checks two overlays against a window with a button behind them: ProgressHUD, which is created
 * per view and found again among that view's subviews, and StatusHUD, one shared overlay driven
 * through static calls. Tests step a clock by hand to just before and just after a deadline, so
 * delays, fades and minimum times are exact. Taps on the button show whether an overlay blocks
 * touches or lets them through. The last tests cover StatusHUD's count of overlapping waits, which
 * decides when its spinner stays, returns or goes.
 */
#include "platform/ui/ProgressHUD.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/HUDIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StatusHUDWait.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Rect;
using ui::ProgressHUD;
using ui::ProgressHUDMode;
using ui::StatusHUD;
using ui::testing::advance;
using ui::testing::hudText;

class ProgressHUDTest : public ControllerTestFixture {
 protected:
  ProgressHUDTest() {
    root = RecordingController::create("root", log);
    window = ui::testing::makeWindow(root);
    behind = ui::Button::create({100, 300, 175, 60});
    // Counts the taps that get through, so a blocked touch shows as an unchanged number.
    behind->addTarget(ui::ControlEvents::touchUpInside, [this](ui::Control&) { ++behindTaps; });
    root->view()->addSubview(behind);
  }

  // A text toast as the app shows one: label alone, removed when hidden.
  std::shared_ptr<ProgressHUD> toast(const std::shared_ptr<ui::View>& view, const std::string& text, double seconds) {
    auto hud = ProgressHUD::showHUDAddedTo(view, true);
    // Custom view mode with no custom view set gives a null indicator, which leaves the label on
    // its own.
    hud->setMode(ProgressHUDMode::customView);
    hud->setLabelText(text);
    hud->setUserInteractionEnabled(false);
    hud->setRemoveFromSuperViewOnHide(true);
    // Returns at once; the hide itself starts when the given seconds have passed on the test's
    // clock.
    hud->hide(true, seconds);
    return hud;
  }

  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
  std::shared_ptr<RecordingController> root;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::Button> behind;
  int behindTaps = 0;
};

class HiddenCounter : public ui::ProgressHUDDelegate {
 public:
  void hudWasHidden(ProgressHUD&) override { ++hidden; }
  int hidden = 0;
};

TEST_F(ProgressHUDTest, HUDHidesAfterItsDelay) {
  auto hud = toast(window, "复制链接成功", 2);
  auto delegate = std::make_shared<HiddenCounter>();
  hud->setDelegate(delegate);
  int completions = 0;
  // The block captures a local by reference, so the HUD has to finish within this test.
  hud->completionBlock = [&] { ++completions; };

  EXPECT_EQ(hudText(window), "复制链接成功");
  EXPECT_EQ(hud->indicator(), nullptr);
  EXPECT_TRUE(ui::testing::showsText(window, "复制链接成功"));
  // 1.99 seconds is just short of the delay of 2; the next step brings the clock to 2.01, where
  // the fade has begun.
  advance(1.99);
  EXPECT_EQ(hudText(window), "复制链接成功");
  advance(0.02);
  // Fading out: no longer showing, still on the window until the fade ends.
  EXPECT_EQ(hudText(window), "");
  EXPECT_EQ(hud->superview(), window);
  // The fade is under way already, so one full animation duration is enough to pass its end. Only
  // then is the HUD removed and are the block and the delegate called, once each.
  advance(ProgressHUD::kAnimationDuration);
  EXPECT_EQ(hud->superview(), nullptr);
  EXPECT_TRUE(hud->isFinished());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(delegate->hidden, 1);
}

TEST_F(ProgressHUDTest, FoundAmongTheDirectSubviewsOnly) {
  auto first = ProgressHUD::showHUDAddedTo(window, false);
  auto second = ProgressHUD::showHUDAddedTo(window, false);
  auto nested = ProgressHUD::showHUDAddedTo(root->view(), false);
  // Of several HUDs the one added last is found, while the full list keeps the order in which they
  // were added.
  EXPECT_EQ(ProgressHUD::HUDForView(window), second);
  EXPECT_EQ(ProgressHUD::allHUDsForView(window), (std::vector<std::shared_ptr<ProgressHUD>>{first, second}));
  EXPECT_EQ(ProgressHUD::HUDForView(root->view()), nested);

  // Hides the HUD added last; without animation it is off the window when the call returns.
  EXPECT_TRUE(ProgressHUD::hideHUDForView(window, false));
  EXPECT_EQ(second->superview(), nullptr);
  EXPECT_EQ(ProgressHUD::HUDForView(window), first);
  // Returns how many were hidden, here just the first. With none left, the next call answers
  // false.
  EXPECT_EQ(ProgressHUD::hideAllHUDsForView(window, false), 1u);
  EXPECT_FALSE(ProgressHUD::hideHUDForView(window, false));
  // The HUD on the root's view is deeper than the window's direct subviews, so hiding the window's
  // HUDs leaves it in place.
  EXPECT_EQ(nested->superview(), root->view());
}

TEST_F(ProgressHUDTest, ModesChooseWhatShowsAboveTheLabel) {
  auto custom = ui::ImageView::create(Rect{0, 0, 28, 28});
  struct Case {
    ProgressHUDMode mode;
    std::function<bool(const std::shared_ptr<ui::View>&)> check;
  };
  // Builds a check for one kind of drawing. The inner lambda copies the kind, since the parameter
  // is gone by the time the check runs. The cast gives null for a view of another type, so a wrong
  // indicator fails the check instead of crashing it.
  auto drawingOf = [](ui::HUDIndicatorView::Kind kind) {
    return [kind](const std::shared_ptr<ui::View>& view) {
      auto drawing = std::dynamic_pointer_cast<ui::HUDIndicatorView>(view);
      return drawing && drawing->kind() == kind;
    };
  };
  const std::vector<Case> cases = {
      {ProgressHUDMode::indeterminate,
       [](const auto& view) {
         auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicator>(view);
         return spinner && spinner->isAnimating();
       }},
      {ProgressHUDMode::determinate, drawingOf(ui::HUDIndicatorView::Kind::pie)},
      {ProgressHUDMode::annularDeterminate, drawingOf(ui::HUDIndicatorView::Kind::ring)},
      {ProgressHUDMode::determinateHorizontalBar, drawingOf(ui::HUDIndicatorView::Kind::bar)},
      {ProgressHUDMode::customView, [&](const auto& view) { return view == custom; }},
      {ProgressHUDMode::text, [](const auto& view) { return view == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto hud = ProgressHUD::showHUDAddedTo(window, false);
    // The custom view is set in every case, which shows that modes other than customView ignore
    // it: text mode still has a null indicator.
    hud->setCustomView(custom);
    hud->setMode(c.mode);
    hud->setProgress(0.4);
    EXPECT_TRUE(c.check(hud->indicator()));
    EXPECT_EQ(ui::testing::topHUD(window)->mode, c.mode);
    // Takes the HUD off again, so the next round's topHUD() can only find its own.
    ProgressHUD::hideHUDForView(window, false);
  }
  auto hud = ProgressHUD::showHUDAddedTo(window, false);
  hud->setMode(ProgressHUDMode::annularDeterminate);
  // Progress is held to a maximum of 1: 1.7 becomes 1.0 both in the HUD and in the ring it draws.
  hud->setProgress(1.7);
  EXPECT_EQ(hud->progress(), 1.0);
  EXPECT_EQ(std::static_pointer_cast<ui::HUDIndicatorView>(hud->indicator())->progress(), 1.0);
}

TEST_F(ProgressHUDTest, BoxIsCentredWithItsOffsetAndMargin) {
  auto hud = ProgressHUD::showHUDAddedTo(window, false);
  hud->setMode(ProgressHUDMode::text);
  hud->setLabelText("加载中");
  hud->setLabelFont(graphics::Font::systemFont(12));
  hud->setMargin(10);
  // A third of the window's height, about 222.3. The offset is added to the window's middle,
  // 333.5, so the box is centred near y = 555.8.
  hud->setYOffset(667.0 / 3);
  hud->setDetailsLabelText("请稍候");
  window->layoutIfNeeded();
  EXPECT_EQ(hud->frame(), window->bounds());
  Rect box = hud->bezelView()->frame();
  EXPECT_NEAR(box.midX(), 187.5, 0.5);
  EXPECT_NEAR(box.midY(), 333.5 + 667.0 / 3, 0.5);
  Rect label = hud->label()->frame();
  // Label frames are relative to the box. The label starts one margin down, the details follow
  // after the padding, and the box ends one margin below the details.
  EXPECT_NEAR(label.y(), 10, 0.01);
  Rect details = hud->detailsLabel()->frame();
  EXPECT_NEAR(details.y(), label.maxY() + ProgressHUD::kPadding, 0.01);
  EXPECT_NEAR(box.height(), details.maxY() + 10, 0.01);
  EXPECT_EQ(hudText(window), "加载中\n请稍候");

  // Forces equal sides, which needs another layout pass before the frame can be read.
  hud->setSquare(true);
  window->layoutIfNeeded();
  EXPECT_EQ(hud->bezelView()->frame().width(), hud->bezelView()->frame().height());

  // The box is black at the HUD's opacity unless it has a colour.
  EXPECT_EQ(hud->bezelView()->backgroundColor(), graphics::Color::black().withAlpha(0.8));
  hud->setOpacity(0.5);
  EXPECT_EQ(hud->bezelView()->backgroundColor(), graphics::Color::black().withAlpha(0.5));
  // A colour replaces the black box together with its opacity: the alpha stays 0.9 although the
  // opacity was set to 0.5.
  hud->setColor(graphics::Color::rgb255(30, 30, 30, 0.9));
  EXPECT_EQ(hud->bezelView()->backgroundColor(), graphics::Color::rgb255(30, 30, 30, 0.9));
  EXPECT_TRUE(hud->backgroundColor().isClear());
  // Dimming colours the HUD's own background, which covers the window, and not the box.
  hud->setDimBackground(true);
  EXPECT_FALSE(hud->backgroundColor().isClear());
}

TEST_F(ProgressHUDTest, BlocksTouchesUnlessToldToLetThemThrough) {
  auto hud = ProgressHUD::showHUDAddedTo(window, true);
  hud->setDimBackground(true);
  // Lets the animated appearance finish, so the blocked tap is tested against a HUD fully in
  // place.
  advance(ProgressHUD::kAnimationDuration);
  EXPECT_FALSE(ui::testing::tap(behind));
  EXPECT_EQ(behindTaps, 0);
  // The same HUD is still up; only its interaction flag decides whether the button behind gets the
  // tap.
  hud->setUserInteractionEnabled(false);
  EXPECT_TRUE(ui::testing::tap(behind));
  EXPECT_EQ(behindTaps, 1);
}

// The strip the insets leave out stays uncovered: touches there reach the
// views behind.
TEST_F(ProgressHUDTest, CoverInsetsLeaveAStripUncovered) {
  auto hud = ProgressHUD::showHUDAddedTo(window, false);
  hud->setDimBackground(true);
  // The top inset is the button's lower edge, 300 + 60 = 360. The HUD then starts at y = 360 and
  // covers the remaining 307 of 667 points, leaving the whole button free.
  hud->setCoverInsets({behind->frame().maxY(), 0, 0, 0});
  const Rect bounds = window->bounds();
  EXPECT_EQ(hud->frame(), Rect(0, behind->frame().maxY(), bounds.width(), bounds.height() - behind->frame().maxY()));
  EXPECT_TRUE(ui::testing::tap(behind));
  EXPECT_EQ(behindTaps, 1);
  // Empty insets stretch the HUD over the full window again, and the button is blocked.
  hud->setCoverInsets({});
  EXPECT_EQ(hud->frame(), bounds);
  EXPECT_FALSE(ui::testing::tap(behind));
  EXPECT_EQ(behindTaps, 1);
}

TEST_F(ProgressHUDTest, GraceAndMinimumShowTimes) {
  // Hidden within its grace time, a HUD never shows.
  auto quick = ProgressHUD::create(window);
  window->addSubview(quick);
  quick->setGraceTime(0.5);
  quick->show(true);
  EXPECT_FALSE(ui::testing::isHUDShowing(window));
  // Comes before the 0.5 seconds of grace are over. The step of one second that follows passes
  // that point and shows that no late appearance happens, yet the HUD still counts as finished.
  quick->hide(true);
  advance(1);
  EXPECT_FALSE(quick->isShowing());
  EXPECT_TRUE(quick->isFinished());

  // Shown, it stays at least its minimum time.
  auto steady = ProgressHUD::create(window);
  window->addSubview(steady);
  steady->setMinShowTime(1);
  steady->show(false);
  advance(0.2);
  // Only 0.2 of the 1 second minimum has passed, so hiding is put off. The HUD is still there at
  // 0.99 and gone at 1.01.
  steady->hide(false);
  EXPECT_TRUE(steady->isShowing());
  advance(0.79);
  EXPECT_TRUE(steady->isShowing());
  advance(0.02);
  EXPECT_FALSE(steady->isShowing());
}

TEST_F(ProgressHUDTest, NewToastReplacesTheOldOneAtOnce) {
  auto first = toast(window, "first", 2);
  // What the app's helpers do before each toast: remove the HUDs on the view.
  for (const auto& hud : ProgressHUD::allHUDsForView(window)) hud->removeFromSuperview();
  auto second = toast(window, "second", 2);
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(hudText(window), "second");
  // Passes the two-second delay of both toasts, including the hide that was scheduled for the one
  // already removed.
  advance(3);
  EXPECT_EQ(hudText(window), "");
}

TEST_F(ProgressHUDTest, StatusHUDSpinsWithItsStatusAndLetsTouchesThrough) {
  // The status HUD is shared state outside the fixture, so the test first makes sure that nothing
  // is showing.
  EXPECT_FALSE(StatusHUD::isVisible());
  StatusHUD::showWithStatus("加载中...");
  EXPECT_TRUE(StatusHUD::isVisible());
  auto hud = ui::testing::topHUD(window);
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->kind, ui::testing::HudInfo::Kind::statusHUD);
  EXPECT_EQ(hud->state, StatusHUD::State::spinner);
  EXPECT_EQ(hud->text, "加载中...");
  // No view was passed in: the shared view puts itself on the window.
  EXPECT_EQ(StatusHUD::sharedView()->superview(), window);
  EXPECT_TRUE(ui::testing::tap(behind));

  // Replaces the status and adds a mask that blocks touches, so the tap count stays at the 1
  // reached before.
  StatusHUD::showWithStatus("", ui::StatusHUDMaskType::black);
  EXPECT_FALSE(ui::testing::tap(behind));
  EXPECT_EQ(behindTaps, 1);

  StatusHUD::dismiss();
  // Dismissing only starts the fade; the HUD counts as visible until the fade's duration has
  // passed.
  EXPECT_TRUE(StatusHUD::isVisible());
  advance(StatusHUD::kFadeDuration);
  EXPECT_FALSE(StatusHUD::isVisible());
  EXPECT_EQ(StatusHUD::sharedView()->superview(), nullptr);
  EXPECT_TRUE(ui::testing::tap(behind));
}

TEST_F(ProgressHUDTest, StatusHUDSuccessGoesAwayAfterItsDisplayTime) {
  struct Case {
    std::string status;
    double minimum;
    double expected;
  };
  // The time is 0.06 seconds per character plus 0.5, but at least the minimum. "OK" would give
  // 0.62 and is raised to 5; 100 characters give 6.5. The Chinese status counts as 4 characters,
  // not as its UTF-8 bytes, which makes 0.74.
  const std::vector<Case> cases = {
      {"OK", 5, 5},
      {std::string(100, 'x'), 5, 6.5},
      {"收藏成功", 0, 4 * 0.06 + 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The minimum is a static setting that outlasts a single HUD, so each case sets its own before
    // measuring.
    StatusHUD::setMinimumDismissTimeInterval(c.minimum);
    EXPECT_NEAR(StatusHUD::displayDurationForString(c.status), c.expected, 1e-9);
    StatusHUD::showSuccessWithStatus(c.status);
    EXPECT_EQ(ui::testing::topHUD(window)->state, StatusHUD::State::success);
    EXPECT_EQ(hudText(window), c.status);
    // Stops 0.01 before the display time ends; the next step covers that rest and the whole fade.
    advance(c.expected - 0.01);
    EXPECT_TRUE(StatusHUD::isVisible());
    advance(0.01 + StatusHUD::kFadeDuration + 0.001);
    EXPECT_FALSE(StatusHUD::isVisible());
  }
}

TEST_F(ProgressHUDTest, StatusHUDStatesAndDelayedDismiss) {
  StatusHUD::showProgress(0.3, "上传中");
  EXPECT_EQ(StatusHUD::sharedView()->state(), StatusHUD::State::progress);
  EXPECT_DOUBLE_EQ(ui::testing::topHUD(window)->progress, 0.3);
  // Error and info each take over the shared view directly, with no dismissal in between.
  StatusHUD::showErrorWithStatus("失败");
  EXPECT_EQ(StatusHUD::sharedView()->state(), StatusHUD::State::error);
  StatusHUD::showInfoWithStatus("提示");
  EXPECT_EQ(StatusHUD::sharedView()->state(), StatusHUD::State::info);

  StatusHUD::show();
  bool dismissed = false;
  // The delay runs first and the fade after it, so the HUD is still visible at exactly 1 second.
  // The callback is checked after the fade.
  StatusHUD::dismissWithDelay(1, [&] { dismissed = true; });
  advance(1);
  EXPECT_TRUE(StatusHUD::isVisible());
  advance(StatusHUD::kFadeDuration);
  EXPECT_FALSE(StatusHUD::isVisible());
  EXPECT_TRUE(dismissed);

  // Dismissing what is not shown still calls back.
  dismissed = false;
  // With nothing to fade, the callback has already run when dismiss() returns, so a caller waiting
  // for it is not left hanging.
  StatusHUD::dismiss([&] { dismissed = true; });
  EXPECT_TRUE(dismissed);
}

// Waits overlap: the spinner shows from the first to the end of the last,
// whoever dismisses or shows a mark between; a status shown over it stays
// until it ends, and the spinner is back after it while waits remain.
TEST_F(ProgressHUDTest, StatusHUDSpinsUntilTheLastWaitEnds) {
  // Checks the state as well as visibility, because a mark such as an error is visible too.
  const auto spinning = [] {
    return StatusHUD::isVisible() && StatusHUD::sharedView()->state() == StatusHUD::State::spinner;
  };
  StatusHUD::beginWaiting();
  StatusHUD::beginWaiting();
  EXPECT_TRUE(spinning());
  EXPECT_TRUE(ui::testing::tap(behind)) << "the spinner of waits lets touches through";

  StatusHUD::endWaiting();
  // The count has dropped from 2 to 1, and while it is above zero a dismissal does not take the
  // spinner away.
  StatusHUD::dismiss();
  advance(1);
  EXPECT_TRUE(spinning()) << "one wait remains";

  StatusHUD::showErrorWithStatus("失败");
  // The count reaches 0 while the error is showing. Ending the wait does not cut the mark short;
  // it goes after its own display time.
  StatusHUD::endWaiting();
  advance(0.5);
  EXPECT_EQ(StatusHUD::sharedView()->state(), StatusHUD::State::error) << "the last wait leaves another's mark";
  advance(StatusHUD::displayDurationForString("失败") + StatusHUD::kFadeDuration);
  EXPECT_FALSE(StatusHUD::isVisible());

  StatusHUD::beginWaiting();
  // The mark covers the spinner while one wait is still open, so the spinner returns when the mark
  // is over.
  StatusHUD::showSuccessWithStatus("成功");
  advance(StatusHUD::displayDurationForString("成功") + StatusHUD::kFadeDuration + 0.01);
  EXPECT_TRUE(spinning()) << "the spinner is back after a mark that ended while waiting";
  {
    // The guard object begins a wait when it is made, taking the count to 2. Its first end()
    // brings it back to 1, and neither the second end() nor leaving the scope lowers it again.
    ui::StatusHUDWait wait;
    wait.end();
    wait.end();
    EXPECT_EQ(StatusHUD::waitingCount(), 1u);
  }
  EXPECT_EQ(StatusHUD::waitingCount(), 1u);
  StatusHUD::endWaiting();
  StatusHUD::endWaiting();  // one too many changes nothing
  EXPECT_EQ(StatusHUD::waitingCount(), 0u);
  advance(StatusHUD::kFadeDuration);
  EXPECT_FALSE(StatusHUD::isVisible());
}

// The screen that waited went: the spinner goes though its waits remain,
// a mark that ends brings nothing back, and the next wait shows it again.
TEST_F(ProgressHUDTest, HiddenWaitsShowAgainOnlyWithTheNextWait) {
  StatusHUD::beginWaiting();
  StatusHUD::hideWaiting();
  advance(StatusHUD::kFadeDuration);
  EXPECT_FALSE(StatusHUD::isVisible());
  // One wait is still counted, but it was hidden, so the end of this mark does not bring the
  // spinner back as it would for a wait that is not hidden.
  StatusHUD::showInfoWithStatus("提示");
  advance(StatusHUD::displayDurationForString("提示") + StatusHUD::kFadeDuration + 0.01);
  EXPECT_FALSE(StatusHUD::isVisible());
  // Shows the spinner although the count was not at zero: it goes from 1 to 2, which is why two
  // ends follow.
  StatusHUD::beginWaiting();
  EXPECT_TRUE(StatusHUD::isVisible());
  StatusHUD::endWaiting();
  StatusHUD::endWaiting();
  advance(StatusHUD::kFadeDuration);
  EXPECT_FALSE(StatusHUD::isVisible());
}

}  // namespace
