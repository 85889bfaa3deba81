/*
 * Checks the helpers that other tests use to find, tap and photograph views, by running them on a
 * small counter screen. Queries start at that screen and judge what can be seen; touches go
 * through the shared event dispatcher, which the fixture resets before and after each test. Button
 * handlers then change the screen, and animated changes show up as the test clock is advanced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/View.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Rect;
namespace driver = ui::testing;

// A screen as the app builds them: a title, a counter label and buttons; a
// tap on "加一" counts, "隐藏" hides the counter with an animation.
class CounterScreen : public ui::View {
 public:
  // build() needs a shared pointer to the screen itself, so it runs after the object has been put
  // under one and not in the constructor.
  static std::shared_ptr<CounterScreen> create() {
    std::shared_ptr<CounterScreen> screen(new CounterScreen());
    screen->build();
    return screen;
  }

  std::shared_ptr<ui::Label> count;
  std::shared_ptr<ui::Button> add;
  std::shared_ptr<ui::Button> hide;

 private:
  CounterScreen() : View({0, 0, 375, 667}) {}

  void build() {
    setBackgroundColor(graphics::Color::whiteColor());
    auto title = ui::Label::withText("计数");
    title->setFrame({0, 20, 375, 44});
    title->setAccessibilityIdentifier("title");
    addSubview(title);

    count = ui::Label::withText("0 次");
    count->setFrame({20, 100, 335, 30});
    addSubview(count);

    add = ui::Button::create({20, 150, 100, 44});
    add->setTitle("加一");
    add->setAccessibilityIdentifier("add");
    // The screen holds its buttons and they hold their handlers. A strong pointer captured there
    // would close a circle and keep the screen alive for good.
    std::weak_ptr<CounterScreen> weak = std::static_pointer_cast<CounterScreen>(sharedView());
    add->onClick = [weak](ui::Control&) {
      if (auto self = weak.lock()) {
        ++self->_taps;
        self->count->setText(std::to_string(self->_taps) + " 次");
      }
    };
    addSubview(add);

    hide = ui::Button::create({140, 150, 100, 44});
    hide->setTitle("隐藏");
    hide->onClick = [weak](ui::Control&) {
      if (auto self = weak.lock()) {
        // These blocks hold the screen strongly, but only until the animation is done. Hiding
        // waits for the completion, so the label can fade first.
        View::animate(0.3, [self] { self->count->setAlpha(0); }, [self](bool) { self->count->setHidden(true); });
      }
    };
    addSubview(hide);
  }

  int _taps = 0;
};

class ViewDriverTest : public MainLoopFixture {
 protected:
  ViewDriverTest() { ui::EventDispatcher::shared().reset(); }
  ~ViewDriverTest() override { ui::EventDispatcher::shared().reset(); }
  std::shared_ptr<CounterScreen> screen = CounterScreen::create();
};

TEST_F(ViewDriverTest, TappingTheButtonChangesTheLabel) {
  EXPECT_TRUE(driver::showsText(screen, "0 次"));
  // The text is found on the title label inside the button, so a tap there has to reach the button
  // around it.
  ASSERT_TRUE(driver::tap(driver::findByText(screen, "加一")));
  EXPECT_TRUE(driver::showsText(screen, "1 次"));
  EXPECT_FALSE(driver::showsText(screen, "0 次"));
  driver::tap(driver::findByAccessibilityId(screen, "add"));
  EXPECT_EQ(screen->count->text(), "2 次");
  // The texts come in the order in which the views were added to the screen.
  EXPECT_EQ(driver::visibleTexts(screen), (std::vector<std::string>{"计数", "2 次", "加一", "隐藏"}));
}

TEST_F(ViewDriverTest, AnAnimatedChangeShowsOnlyAfterTheClockMoves) {
  driver::tap(screen->hide);
  EXPECT_FALSE(screen->count->isHidden()) << "hidden comes with the completion";
  EXPECT_DOUBLE_EQ(driver::presentedAlpha(*screen->count), 1);
  // Half of the 0.3 seconds. The wide bounds only ask for a value well between the ends, whatever
  // the curve.
  driver::advance(0.15);
  EXPECT_GT(driver::presentedAlpha(*screen->count), 0.1);
  EXPECT_LT(driver::presentedAlpha(*screen->count), 0.9);
  EXPECT_EQ(driver::presentedFrame(*screen->count), screen->count->frame());
  // Brings the clock to 0.29, just short of the end; the next step reaches 0.31 and lets the
  // completion run.
  driver::advance(0.14);
  EXPECT_FALSE(screen->count->isHidden());
  driver::advance(0.02);
  EXPECT_TRUE(screen->count->isHidden());
  EXPECT_FALSE(driver::showsText(screen, "0 次"));
}

TEST_F(ViewDriverTest, FindsViewsByTypeAndSkipsWhatCannotBeSeen) {
  EXPECT_EQ(driver::findAll<ui::Button>(screen).size(), 2u);
  EXPECT_EQ(driver::findFirst<ui::Button>(screen), screen->add);
  EXPECT_EQ(driver::findByAccessibilityId(screen, "title")->visibleText(), "计数");
  EXPECT_EQ(driver::findByText(screen, "加", driver::TextMatch::contains), screen->add->titleLabel());

  // Clipped away, transparent or off the root: not visible.
  auto clip = ui::View::create({0, 300, 100, 40});
  clip->setClipsToBounds(true);
  auto outside = ui::Label::withText("外面");
  // The label starts at 50 in a clip only 40 high. On the screen it lies at 350 to 370, inside the
  // root, so clipping alone hides it.
  outside->setFrame({0, 50, 100, 20});
  clip->addSubview(outside);
  screen->addSubview(clip);
  auto faded = ui::Label::withText("透明");
  faded->setFrame({0, 400, 100, 20});
  faded->setAlpha(0.01);
  screen->addSubview(faded);
  auto offscreen = ui::Label::withText("屏外");
  // Starts at 400, beyond the screen's width of 375.
  offscreen->setFrame({400, 10, 100, 20});
  screen->addSubview(offscreen);
  for (const char* text : {"外面", "透明", "屏外"}) {
    EXPECT_FALSE(driver::showsText(screen, text)) << text;
  }
  // The title, the counter and the title labels of the two buttons.
  EXPECT_EQ(driver::findAllVisible<ui::Label>(screen).size(), 4u);

  clip->setClipsToBounds(false);
  EXPECT_TRUE(driver::showsText(screen, "外面")) << "without clipping it spills into view";
}

TEST_F(ViewDriverTest, ACoveredButtonCannotBeTapped) {
  // Spans 140 to 200 and so covers the button at 150 to 194. Being half transparent does not let
  // touches through; only disabling its interaction does.
  auto cover = ui::View::create({0, 140, 375, 60});
  cover->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
  screen->addSubview(cover);
  EXPECT_FALSE(driver::tap(screen->add));
  EXPECT_EQ(screen->count->text(), "0 次");
  cover->setUserInteractionEnabled(false);
  EXPECT_TRUE(driver::tap(screen->add)) << "a cover that takes no touches lets them through";
  EXPECT_EQ(screen->count->text(), "1 次");
}

TEST_F(ViewDriverTest, LongPressAndDragThroughTheDriver) {
  int presses = 0;
  screen->count->setUserInteractionEnabled(true);
  screen->count->addGestureRecognizer(ui::LongPressGestureRecognizer::create([&](ui::GestureRecognizer& r) {
    // Counts the beginning only, so other states of the same press do not add to the number.
    if (r.state() == ui::GestureRecognizer::State::began) ++presses;
  }));
  EXPECT_TRUE(driver::longPress(screen->count, 0.6));
  EXPECT_EQ(presses, 1);

  auto toggle = ui::Switch::create({20, 220, 0, 0});
  screen->addSubview(toggle);
  auto finger = driver::Finger::down(screen, driver::tapPoint(*toggle));
  EXPECT_EQ(finger.view(), toggle);
  EXPECT_TRUE(toggle->isHighlighted());
  // Carries the finger far from the switch before it lifts, so the release does not flip it.
  finger.moveTo({300, 600}, 0.2, 4);
  finger.up();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(finger.isDown());
}

TEST_F(ViewDriverTest, SnapshotOfAView) {
  // At scale 1 a point is one pixel, so the picture has the button's own size of 100 by 44.
  auto picture = driver::snapshot(screen->add, 1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelWidth(), 100);
  EXPECT_EQ(picture->pixelHeight(), 44);
}

}  // namespace
