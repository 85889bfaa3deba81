/*
 * Checks a full-window overlay that subclasses fill with a card, and a score toast that grows in
 * the middle of the window. Overlays are shown through showWithDelayTime and leave by timer or by
 * tap. The score toast is attached when it is obtained but stays scaled to nothing until show is
 * called. The tests compare presented frames while animations run and superviews once they should
 * have ended.
 */
#include "app/General/Views/KPCustomHUDView.h"

#include <gtest/gtest.h>

#include "app/General/Views/ScoreToast.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

// An announcement with a card, as the reward and recharge overlays are.
class CardOverlay : public KPCustomHUDView {
 public:
  // Calls setup after construction because a virtual call made inside the base constructor would
  // not reach this class's infoView. The shared_ptr also owns the object by then.
  static std::shared_ptr<CardOverlay> create(const ui::Rect& frame) {
    std::shared_ptr<CardOverlay> overlay(new CardOverlay(frame));
    overlay->setup();
    return overlay;
  }
  std::shared_ptr<ui::View> card;

 protected:
  explicit CardOverlay(const ui::Rect& frame) : KPCustomHUDView(frame) {}
  // Reads its text from param(), so the parameters must be set before this runs or the card would
  // lack its text. The label is kept in card so that tests can follow its frame during the
  // entrance.
  std::shared_ptr<ui::View> infoView() override {
    auto label = ui::Label::withText(foundation::stringValue(param(), "text"));
    label->setFrame({100, 300, 175, 60});
    card = label;
    return label;
  }
};

class KPCustomHUDViewTest : public AppWindowFixture {};

TEST_F(KPCustomHUDViewTest, WithoutAViewTheOverlayCoversTheAppWindow) {
  auto overlay = KPCustomHUDView::showWithDelayTime(0, nullptr, foundation::Value::object());
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->superview(), window);
  EXPECT_EQ(overlay->frame(), window->bounds());
}

TEST_F(KPCustomHUDViewTest, CardSpringsFromATenthToFullSize) {
  foundation::Value param = {{"text", "充值成功"}};
  auto overlay = KPCustomHUDView::showWithDelayTime<CardOverlay>(0, rootController->view(), param);
  EXPECT_EQ(overlay->superview(), rootController->view());
  // Read before any time passes: a tenth of the card's 175 points is 17.5. The presented frame is
  // needed here because it follows the running animation.
  EXPECT_DOUBLE_EQ(ui::testing::presentedFrame(*overlay->card).width(), 17.5);
  advance(KPCustomHUDView::kEntranceDuration);
  EXPECT_EQ(ui::testing::presentedFrame(*overlay->card), ui::Rect(100, 300, 175, 60));
  EXPECT_TRUE(ui::testing::showsText(window, "充值成功"));
}

TEST_F(KPCustomHUDViewTest, TimedCloseAndTapClose) {
  struct Case {
    double delay;
    double tapAt;  // < 0: no tap
    double goneAt;
  };
  // The cases are a timer alone, a tap at 1 s that beats a 3 s timer, and a delay of 0. In the
  // last one the overlay is still there just before 20 s, so zero means no timed close rather than
  // an immediate one.
  for (const Case& c : {Case{3, -1, 3}, Case{3, 1, 1}, Case{0, 20, 20}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " tap " << c.tapAt);
    auto overlay = KPCustomHUDView::showWithDelayTime<CardOverlay>(c.delay, nullptr, {{"text", "x"}});
    double now = 0;
    // Takes absolute times while advance takes a difference: step(2.99) followed by step(3) moves
    // the clock by 0.01 s. Times must therefore be passed in rising order.
    auto step = [&](double to) {
      advance(to - now);
      now = to;
    };
    if (c.tapAt >= 0) {
      step(c.tapAt - 0.01);
      EXPECT_EQ(overlay->superview(), window);
      step(c.tapAt);
      // A tap anywhere on the window removes it at once.
      ui::testing::tapAt(window, {20, 600});
    } else {
      step(c.goneAt - 0.01);
      EXPECT_EQ(overlay->superview(), window);
      step(c.goneAt);
    }
    EXPECT_EQ(overlay->superview(), nullptr);
    // A later timed removal changes nothing more.
    step(c.goneAt + 5);
    EXPECT_EQ(overlay->superview(), nullptr);
  }
}

TEST_F(KPCustomHUDViewTest, TheBaseAloneIsAnInvisibleLayerThatGoesOnTheFirstTap) {
  auto behind = ui::Button::create({0, 500, 375, 100});
  int taps = 0;
  behind->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++taps; });
  rootController->view()->addSubview(behind);
  auto overlay = KPCustomHUDView::showWithDelayTime(0, nullptr, foundation::Value::object());
  EXPECT_TRUE(overlay->subviews().empty());
  EXPECT_TRUE(overlay->backgroundColor().isClear());

  // The point lies inside the button, which covers y 500 to 600. The overlay swallows this first
  // tap even though it draws nothing, so the count stays 0 and only the next tap reaches the
  // button.
  ui::testing::tapAt(window, {100, 550});
  EXPECT_EQ(overlay->superview(), nullptr);
  EXPECT_EQ(taps, 0);
  ui::testing::tapAt(window, {100, 550});
  EXPECT_EQ(taps, 1);
}

class ScoreToastTest : public AppWindowFixture {};

TEST_F(ScoreToastTest, CaptionSplitsAtExactlyOneComma) {
  struct Case {
    const char* content;
    const char* caption;
  };
  // A single ASCII comma becomes a line break. Text with two commas, with none, or with a
  // full-width comma comes back unchanged.
  for (const Case& c : {Case{"完善资料,获得积分", "完善资料\n获得积分"}, Case{"一,二,三", "一,二,三"},
                        Case{"没有逗号", "没有逗号"}, Case{"全角，逗号", "全角，逗号"}}) {
    EXPECT_EQ(ScoreToast::captionText(c.content), c.caption) << c.content;
  }
}

TEST_F(ScoreToastTest, GrowsInTheMiddleOfTheWindowAndGoesAfterOneAndAHalfSeconds) {
  auto toast = ScoreToast::getInstanceWithcontent("绑定手机,获得积分", "5");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->superview(), window);
  window->layoutIfNeeded();
  // Size and centre are read through bounds and center, which the zero scale does not alter. The
  // centre is half of the 375 by 667 window.
  EXPECT_DOUBLE_EQ(toast->bounds().width(), 172);
  EXPECT_DOUBLE_EQ(toast->bounds().height(), 80);
  EXPECT_EQ(toast->center(), ui::Point(187.5, 333.5));
  EXPECT_TRUE(toast->transform() == ui::AffineTransform::scale(0, 0));
  // The toast is already in the window here, but at zero scale its score does not count as shown.
  // Callers must call show to make it visible.
  EXPECT_TRUE(ui::testing::showsText(window, "+5") == false);

  toast->show();
  EXPECT_TRUE(ui::testing::showsText(window, "+5"));
  EXPECT_TRUE(ui::testing::showsText(window, "绑定手机\n获得积分"));
  auto images = ui::testing::findAll<ui::ImageView>(toast);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->frame(), ui::Rect(30, 0, 52, 48));
  auto score = std::dynamic_pointer_cast<ui::Label>(ui::testing::findByText(toast, "+5"));
  EXPECT_EQ(score->frame(), ui::Rect(97, 27, 80, 18));

  // Stops 0.01 s before the entrance and display time are over. The next 0.02 s crosses that
  // point, and the toast must be both hidden and detached, with no fade allowed for.
  advance(ScoreToast::kEntranceDuration + ScoreToast::kShowSeconds - 0.01);
  EXPECT_EQ(toast->superview(), window);
  advance(0.02);
  EXPECT_TRUE(toast->isHidden());
  EXPECT_EQ(toast->superview(), nullptr);
}

TEST_F(ScoreToastTest, TwoAwardsStackTheSecondOnTop) {
  auto first = ScoreToast::getInstanceWithcontent("a", "1");
  auto second = ScoreToast::getInstanceWithcontent("b", "2");
  first->show();
  second->show();
  const auto& subviews = window->subviews();
  // Both iterators come from the same subviews reference, so comparing them compares stacking
  // order: later entries lie on top. If the first toast were missing, its iterator would be the
  // end and the comparison would fail.
  auto firstAt = std::find(subviews.begin(), subviews.end(), first);
  auto secondAt = std::find(subviews.begin(), subviews.end(), second);
  ASSERT_NE(secondAt, subviews.end());
  EXPECT_LT(firstAt, secondAt);
  EXPECT_EQ(ui::testing::hitView(window, {187.5, 333.5})->isDescendantOf(second.get()), true);
}

}  // namespace
