/*
 * Sends simulated touches to buttons, switches, sliders and page controls, and checks the events
 * they send, the state they end in and the frames of their parts. Touch tests put a control into a
 * root view, attach a log or a target, drive a finger and compare the recorded names in order.
 * Time comes from the fixture's clock, so a test advances it to keep two touches from counting as
 * a double tap or to move an animation on. Layout tests measure text instead of assuming its
 * width, which keeps them independent of font metrics. Simpler views and the image view are
 * checked through their values alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageTarget.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/testing/Touches.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ui::ControlEvents;
using ui::ControlState;
namespace driver = ui::testing;

// The colour is the same for each picture; the tests tell pictures apart by size or by pointer.
std::shared_ptr<const graphics::Image> picture(double width, double height) {
  return graphics::Image::solidColor(graphics::Color::rgb255(200, 0, 0), {width, height});
}

// Names every event a control sends.
struct ControlEventLog {
  std::vector<std::string> names;
  void attach(ui::Control& control) {
    // Registers a separate target for each listed event, so one event sent adds one name. Events
    // missing from this table leave no trace in the log.
    const std::pair<ControlEvents, const char*> events[] = {
        {ControlEvents::touchDown, "down"},          {ControlEvents::touchDownRepeat, "repeat"},
        {ControlEvents::touchDragInside, "inside"},  {ControlEvents::touchDragOutside, "outside"},
        {ControlEvents::touchDragEnter, "enter"},    {ControlEvents::touchDragExit, "exit"},
        {ControlEvents::touchUpInside, "upInside"},  {ControlEvents::touchUpOutside, "upOutside"},
        {ControlEvents::touchCancel, "cancel"},      {ControlEvents::valueChanged, "changed"},
    };
    for (const auto& [event, name] : events) {
      // The target keeps a pointer to this log, so the log must not move or die while the control
      // can still send. The name is copied through an initialiser because a structured binding
      // cannot be captured directly before C++20.
      control.addTarget(event, [this, name = name](ui::Control&) { names.push_back(name); });
    }
  }
};

class ControlTest : public MainLoopFixture {
 protected:
  ControlTest() {
    // The dispatcher is shared by the whole process, so it is reset on both sides of a test;
    // otherwise a touch left down in one could reach into the next.
    ui::EventDispatcher::shared().reset();
    root = ui::View::create({0, 0, 375, 667});
  }
  ~ControlTest() override { ui::EventDispatcher::shared().reset(); }
  std::shared_ptr<ui::View> root;
};

TEST_F(ControlTest, TouchesBecomeControlEvents) {
  auto button = ui::Button::create({100, 100, 100, 50});
  root->addSubview(button);
  ControlEventLog log;
  log.attach(*button);

  driver::tap(button);
  EXPECT_EQ(log.names, (std::vector<std::string>{"down", "upInside"}));

  // Within the slop around the bounds a drag still counts as inside.
  log.names.clear();
  advance(1);  // not a second tap
  // The button's bottom edge is at y 150, so this ends 60 points below it and still counts as
  // inside. The finger at y 400 further down is beyond the slop.
  driver::drag(root, {150, 125}, {150, 210}, 0.1, 1);
  EXPECT_EQ(log.names, (std::vector<std::string>{"down", "inside", "upInside"}));

  log.names.clear();
  advance(1);
  auto finger = driver::Finger::down(root, {150, 125});
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_EQ(button->state(), ControlState::highlighted);
  finger.moveTo({150, 400});
  // The highlight goes as soon as the finger leaves, before it is lifted.
  EXPECT_FALSE(button->isHighlighted());
  finger.moveTo({150, 130});
  finger.moveTo({150, 500});
  finger.up();
  // For a move across the boundary, the drag event comes before the crossing event: outside then
  // exit, inside then enter.
  EXPECT_EQ(log.names, (std::vector<std::string>{"down", "outside", "exit", "inside", "enter", "outside", "exit",
                                                 "upOutside"}));

  log.names.clear();
  auto cancelled = driver::Finger::down(root, {150, 125});
  cancelled.cancel();
  EXPECT_EQ(log.names, (std::vector<std::string>{"down", "cancel"}));
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ControlTest, OnlyATapLiftsAsTouchUpInside) {
  // 100 wide at x 200, its touch area widened 150 to the left.
  auto button = ui::Button::create({200, 100, 100, 20});
  // A negative inset widens the area: the left limit moves from x 200 to x 50, while the button's
  // own bounds stay at 200 to 300.
  button->setHitTestInsets({0, -150, 0, 0});
  root->addSubview(button);
  ControlEventLog log;
  log.attach(*button);
  // A touch that travels lifts inside if it stayed within the bounds, even over 80 points. One
  // that starts in the widened area and travels lifts outside, even when it ends on the button at
  // x 240, and so does one that left and came back. Small movement does not count as travel.
  const struct {
    const char* name;
    std::vector<Point> path;  // down, moves, up
    const char* lift;
  } cases[] = {
      {"a tap on the button", {{250, 110}, {250, 110}}, "upInside"},
      {"a tap in the widened area", {{80, 110}, {80, 110}}, "upInside"},
      {"a wobble in the widened area", {{80, 110}, {86, 113}, {84, 112}}, "upInside"},
      {"a drag within the button", {{210, 110}, {250, 110}, {290, 110}}, "upInside"},
      {"a swipe from the widened area into the button", {{80, 110}, {140, 110}, {200, 110}, {240, 110}}, "upOutside"},
      {"a swipe from the widened area ending in it", {{60, 110}, {90, 110}, {120, 110}}, "upOutside"},
      {"a finger out and back", {{250, 110}, {250, 400}, {250, 110}}, "upOutside"},
  };
  for (const auto& touch : cases) {
    log.names.clear();
    advance(1);  // not a second tap
    auto finger = driver::Finger::down(root, touch.path.front());
    // Confirms that the widened area handed the touch to the button; without that, the missing
    // events would have another cause.
    EXPECT_EQ(finger.view(), button) << touch.name;
    // Starts at 1 because the first point was used to put the finger down.
    for (std::size_t i = 1; i < touch.path.size(); ++i) finger.moveTo(touch.path[i]);
    finger.up();
    ASSERT_FALSE(log.names.empty()) << touch.name;
    // Compares the last event alone, since the drags before it differ from case to case.
    EXPECT_EQ(log.names.back(), touch.lift) << touch.name;
    EXPECT_FALSE(button->isHighlighted()) << touch.name;
  }
}

TEST_F(ControlTest, TargetsAndSlots) {
  auto button = ui::Button::create({0, 0, 50, 50});
  root->addSubview(button);
  std::vector<std::string> calls;
  int first = button->addTarget(ControlEvents::touchUpInside, [&](ui::Control&) { calls.push_back("first"); });
  button->addTarget(ControlEvents::touchUpInside | ControlEvents::touchDown,
                    [&](ui::Control&) { calls.push_back("both"); });
  // The slot runs after the added targets and answers touchUpInside; it is not part of the
  // touchDown check above.
  button->onClick = [&](ui::Control&) { calls.push_back("onClick"); };
  EXPECT_TRUE(button->hasActions(ControlEvents::touchDown));

  // The second target matches both events in the mask but must run once, not once per event.
  button->sendActions(ControlEvents::touchUpInside | ControlEvents::touchDown);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "both", "onClick"})) << "each target once";

  calls.clear();
  button->removeTarget(first);
  // Takes touchDown away from the target registered for two events and leaves its touchUpInside
  // part, so "both" is still called by the tap below.
  button->removeTargets(ControlEvents::touchDown);
  EXPECT_FALSE(button->hasActions(ControlEvents::touchDown));
  driver::tap(button);
  EXPECT_EQ(calls, (std::vector<std::string>{"both", "onClick"}));

  // A target may drop the last owner of the control it serves.
  auto lonely = ui::Button::create({0, 100, 50, 50});
  root->addSubview(lonely);
  lonely->addTarget(ControlEvents::touchUpInside, [&](ui::Control& sender) { sender.removeFromSuperview(); });
  std::weak_ptr<ui::Button> weak = lonely;
  // From here the view tree is the button's owner. The target removes the button from that tree
  // while the button is still sending, so the sending code has to keep it alive until the call
  // returns, and must let go afterwards for the weak pointer to expire.
  lonely.reset();
  driver::tapAt(root, {25, 125});
  EXPECT_TRUE(weak.expired());
}

TEST_F(ControlTest, ADisabledControlSendsNothing) {
  auto button = ui::Button::create({0, 0, 50, 50});
  root->addSubview(button);
  ControlEventLog log;
  log.attach(*button);
  button->setEnabled(false);
  driver::tap(button);
  EXPECT_TRUE(log.names.empty());
  EXPECT_EQ(button->state(), ControlState::disabled);
}

TEST_F(ControlTest, AnAttributedButtonTitleKeepsItsOwnColours) {
  auto button = ui::Button::create();
  // Set on purpose to a colour the title does not use. Neither this colour, the state changes nor
  // the new parent's tint may replace the colours of the two runs.
  button->setTitleColor(graphics::Color::whiteColor());
  graphics::AttributedString title("600", graphics::TextAttributes().withForegroundColor(graphics::Color::black()));
  title.append("￥6", graphics::TextAttributes().withForegroundColor(graphics::Color{0.6, 0.6, 0.6, 1}));
  button->setAttributedTitle(title);
  button->setSelected(true);
  button->setSelected(false);
  // Joining a tree changes the inherited tint.
  auto parent = ui::View::create({0, 0, 100, 100});
  parent->addSubview(button);
  auto shown = button->titleLabel()->attributedText();
  // Must hold before the next line dereferences the text.
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, title);
}

// A value that was not set for a state is taken from the normal state. For selected and
// highlighted together the selected title is used, but the colour is the normal black and not the
// highlighted white, so the highlighted values do not fill in for the combination.
TEST_F(ControlTest, ButtonValuesFallBackToTheNormalState) {
  auto button = ui::Button::create();
  button->setTitle("normal");
  button->setTitle("selected", ControlState::selected);
  button->setTitleColor(graphics::Color::black());
  button->setTitleColor(graphics::Color::whiteColor(), ControlState::highlighted);

  struct Case {
    ControlState state;
    const char* title;
    graphics::Color color;
  };
  const Case cases[] = {
      {ControlState::normal, "normal", graphics::Color::black()},
      {ControlState::highlighted, "normal", graphics::Color::whiteColor()},
      {ControlState::selected, "selected", graphics::Color::black()},
      {ControlState::selected | ControlState::highlighted, "selected", graphics::Color::black()},
      {ControlState::disabled, "normal", graphics::Color::black()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(button->title(c.state), c.title) << static_cast<unsigned>(c.state);
    // The clear colour stands in for a missing one, so a lost value fails the comparison instead
    // of dereferencing an empty optional.
    EXPECT_EQ(button->titleColor(c.state).value_or(graphics::Color::clear()), c.color);
  }

  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "selected");
  EXPECT_EQ(button->titleLabel()->text(), "selected") << "the label shows the current state";
  button->setSelected(false);
  EXPECT_EQ(button->titleLabel()->text(), "normal");
  EXPECT_EQ(button->titleLabel()->textColor(), graphics::Color::black());

  // Removing the normal title also removes the fallback, and the label hides because nothing is
  // left to show.
  button->setTitle(std::nullopt);
  EXPECT_EQ(button->title(ControlState::normal), std::nullopt);
  EXPECT_TRUE(button->titleLabel()->isHidden());

  // Without a title colour of its own a system button takes the tint, while a custom one falls
  // back to white.
  auto system = ui::Button::create(ui::ButtonType::system);
  system->setTitle("tinted");
  EXPECT_EQ(system->currentTitleColor(), system->tintColor());
  auto custom = ui::Button::create();
  custom->setTitle("plain");
  EXPECT_EQ(custom->currentTitleColor(), graphics::Color::whiteColor());
}

TEST_F(ControlTest, ButtonPlacesImageThenTitleInTheMiddle) {
  auto button = ui::Button::create({0, 0, 200, 60});
  root->addSubview(button);
  button->setImage(picture(20, 20));
  button->setTitle("Title");
  button->setBackgroundImage(picture(1, 1));
  root->layoutIfNeeded();

  Rect image = button->imageView()->frame();
  Rect title = button->titleLabel()->frame();
  // Measured rather than written down, so the centring below holds for whatever width the font
  // gives.
  double titleWidth = button->titleLabel()->sizeThatFits({0, 0}).width;
  EXPECT_GT(titleWidth, 20);
  EXPECT_DOUBLE_EQ(image.width(), 20);
  // Image and title are centred as one block: half of what remains of 200 after the 20-wide image
  // and the title lies to the left.
  EXPECT_DOUBLE_EQ(image.x(), (200 - 20 - titleWidth) / 2);
  EXPECT_DOUBLE_EQ(image.y(), 20);
  EXPECT_DOUBLE_EQ(title.x(), image.maxX());
  EXPECT_DOUBLE_EQ(title.midY(), 30);
  // The background comes first among the subviews, which places it behind the image and the title.
  EXPECT_EQ(button->subviews().front()->frame(), button->bounds()) << "the background fills the button";

  // Insets move each part by half their difference when centred.
  button->setImageEdgeInsets({0, 0, 0, 20});
  button->setTitleEdgeInsets({10, 0, 0, 0});
  root->layoutIfNeeded();
  // The right inset of 20 moves the centred image left by 10, and the title's top inset of 10
  // moves it down by 5.
  EXPECT_DOUBLE_EQ(button->imageView()->frame().x(), image.x() - 10);
  EXPECT_DOUBLE_EQ(button->titleLabel()->frame().y(), title.y() + 5);

  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  // Cleared so that the content inset of 12 alone decides where the left-aligned image starts.
  button->setImageEdgeInsets({});
  button->setContentEdgeInsets({0, 12, 0, 0});
  root->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(button->imageView()->frame().x(), 12);

  Size fit = button->sizeThatFits({0, 0});
  // The fitting width includes the content inset; the title's remaining top inset adds nothing
  // sideways.
  EXPECT_DOUBLE_EQ(fit.width, 12 + 20 + titleWidth);
}

// A title of several rows wraps in the room it has, as a label of its width
// would, so the words that do not fit a row go to the next, not out of sight.
TEST_F(ControlTest, ButtonTitleOfSeveralRowsWrapsInItsRoom) {
  auto button = ui::Button::create({0, 0, 120, 80});
  root->addSubview(button);
  button->setTitle("服务器维护中请稍后再来，点击重试");
  button->titleLabel()->setNumberOfLines(2);
  root->layoutIfNeeded();
  const Rect title = button->titleLabel()->frame();
  EXPECT_LE(title.width(), 120);
  // One row could not exceed one and a half line heights, so this proves a second row without
  // relying on exact metrics.
  EXPECT_GT(title.height(), button->titleLabel()->font().lineHeight() * 1.5);
  EXPECT_FALSE(button->titleLabel()->drawnText().cut);

  button->titleLabel()->setNumberOfLines(1);
  // The row count was changed on the label, so the button is told explicitly to lay its parts out
  // again.
  button->setNeedsLayout();
  root->layoutIfNeeded();
  EXPECT_TRUE(button->titleLabel()->drawnText().cut) << "one row cuts what does not fit";
}

// An image's insets take room from it: an image larger than the room left is
// shrunk to it (to nothing when none is left), and centred in it.
TEST_F(ControlTest, ButtonImageInsetsShrinkTheImageToTheRoomTheyLeave) {
  struct Case {
    ui::EdgeInsets insets;
    Rect expected;
  };
  // A 10 x 10 image alone in a 60 x 20 button: centred at (25, 5).
  for (const Case& c : {Case{{9, 0, 9, 0}, {25, 9, 10, 2}}, Case{{5, 0, 0, 0}, {25, 7.5, 10, 10}},
                        Case{{-5, 0, 5, 0}, {25, 0, 10, 10}}, Case{{0, 54, 0, 0}, {54, 5, 6, 10}},
                        Case{{0, 20, 0, -20}, {45, 5, 10, 10}}, Case{{0, 70, 0, 0}, {65, 5, 0, 10}}}) {
    // In the 20-high button, insets of 9 above and below leave 2 points, so the image becomes 2
    // high at y 9. A top inset of 5 leaves 15, and the image keeps its 10 and sits at 5 + 2.5 =
    // 7.5. A left inset of 54 leaves 6 of 60, so the width shrinks to 6. The pair 20 and -20
    // shifts the room to 20 to 80 without narrowing it, giving x 45. A left inset of 70 leaves
    // nothing, so the width is 0, halfway between 70 and 60.
    auto button = ui::Button::create({0, 0, 60, 20});
    root->addSubview(button);
    button->setImage(picture(10, 10));
    button->setImageEdgeInsets(c.insets);
    root->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), c.expected) << c.insets.top << " " << c.insets.left;
  }
}

// The order buttons of the chapter lists: a 70-wide button whose image insets
// leave the image no room beside its title; the title shows whole and nothing
// is drawn over it.
TEST_F(ControlTest, ButtonImageWithNoRoomLeftNeverCoversTheTitle) {
  auto order = ui::Button::create({0, 0, 70, 38});
  root->addSubview(order);
  order->setImageEdgeInsets({0, 60, 0, 0});
  // Leaves 70 - 30 = 40 points for the content, less than the image's left inset of 60.
  order->setContentEdgeInsets({0, 0, 0, 30});
  order->setTitle("倒序");
  order->setImage(picture(15, 15));
  order->titleLabel()->setFont(graphics::Font::systemFont(11));
  root->layoutIfNeeded();
  const Rect title = order->titleLabel()->frame();
  const Rect image = order->imageView()->frame();
  EXPECT_DOUBLE_EQ(title.width(), order->titleLabel()->sizeThatFits({0, 0}).width);
  // An empty image passes wherever it lies; one with an area has to stay clear of the title.
  EXPECT_FALSE(image.width() > 0 && image.height() > 0 && image.intersects(title))
      << "image " << image.x() << "+" << image.width() << ", title " << title.x() << "+" << title.width();

  // Insets that move the image past the title without narrowing it keep its size.
  const double titleWidth = title.width();
  // Equal and opposite insets move a part without changing its room. The image goes right by the
  // title's width and the title left by the image's 15, so the two swap places and the image
  // begins where the title ends.
  order->setImageEdgeInsets({0, titleWidth, 0, -titleWidth});
  order->setTitleEdgeInsets({0, -15, 0, 15});
  root->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(order->imageView()->frame().width(), 15);
  EXPECT_DOUBLE_EQ(order->imageView()->frame().x(), order->titleLabel()->frame().maxX());
}

TEST_F(ControlTest, ButtonSubclassCanMoveItsParts) {
  // An image above its title, as tab-like buttons do.
  struct Stacked : ui::Button {
    static std::shared_ptr<Stacked> create() { return std::shared_ptr<Stacked>(new Stacked()); }
    // The content is 60 wide, so the middle is 30 and the 20-wide image starts at x 20.
    Rect imageRectForContentRect(const Rect& content) const override { return {content.midX() - 10, 0, 20, 20}; }
    // The title takes what is left under the first 30 points: 50 - 30 = 20 high.
    Rect titleRectForContentRect(const Rect& content) const override {
      return {0, 30, content.width(), content.height() - 30};
    }
    Stacked() : ui::Button({0, 0, 60, 50}, ui::ButtonType::custom) {}
  };
  auto button = Stacked::create();
  button->setImage(picture(20, 20));
  button->setTitle("Home");
  button->layoutIfNeeded();
  EXPECT_EQ(button->imageView()->frame(), Rect(20, 0, 20, 20));
  EXPECT_EQ(button->titleLabel()->frame(), Rect(0, 30, 60, 20));
}

TEST_F(ControlTest, SwitchTogglesOnTapOnly) {
  auto toggle = ui::Switch::create({10, 10, 0, 0});
  root->addSubview(toggle);
  // Created with an empty size, the switch takes its own fixed one.
  EXPECT_EQ(toggle->frame().size, ui::Switch::kSize);
  ControlEventLog log;
  log.attach(*toggle);
  // Starts in the on state, so the tap below has to turn it off.
  toggle->setOn(true);
  EXPECT_TRUE(log.names.empty()) << "code changes send nothing";
  driver::tap(toggle);
  EXPECT_FALSE(toggle->isOn());
  // The new value is announced before the lift, so a target for upInside already reads the toggled
  // state.
  EXPECT_EQ(log.names, (std::vector<std::string>{"down", "changed", "upInside"}));
  driver::drag(root, toggle->center(), {300, 600});
  EXPECT_FALSE(toggle->isOn()) << "lifted outside: no toggle";
}

TEST_F(ControlTest, SliderFollowsADragOfItsThumb) {
  auto slider = ui::Slider::create({0, 100, 231, 31});
  root->addSubview(slider);
  slider->setMaximumValue(10);
  std::vector<double> values;
  // The target receives the base type; the cast holds because this target is added to the slider
  // alone.
  slider->addTarget(ControlEvents::valueChanged, [&](ui::Control& c) { values.push_back(static_cast<ui::Slider&>(c).value()); });

  // The thumb travels 200 points: from x 0 to x 200 of its left edge.
  Rect thumb = slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), 0);
  EXPECT_EQ(thumb, Rect(0, 0, 31, 31));
  // The finger takes the thumb near its middle and moves 100 of the 200 points of travel, which is
  // half of the range from 0 to 10.
  driver::drag(root, {15, 115}, {115, 115}, 0.4, 4);
  EXPECT_NEAR(slider->value(), 5, 1e-9);
  EXPECT_EQ(values.size(), 4u) << "continuous: every move";

  values.clear();
  slider->setContinuous(false);
  // Starts where the first drag left the thumb, now at x 100 to 131, and runs far past the end of
  // the track.
  driver::drag(root, {115, 115}, {500, 115}, 0.4, 4);
  EXPECT_DOUBLE_EQ(slider->value(), 10) << "clamped at the maximum";
  EXPECT_EQ(values, std::vector<double>{10}) << "once, at the end";

  values.clear();
  // The thumb is at x 200 to 231 by now, so x 20 touches the track and not the thumb.
  driver::tapAt(root, {20, 115});
  EXPECT_DOUBLE_EQ(slider->value(), 10) << "a tap on the track away from the thumb does nothing";

  slider->setValue(-3);
  EXPECT_DOUBLE_EQ(slider->value(), 0);
  // Covers both steps since the log was cleared: neither the tap on the track nor the value set by
  // code sends an event.
  EXPECT_TRUE(values.empty());
}

TEST_F(ControlTest, PageControlStepsTowardsTheTappedHalf) {
  auto pages = ui::PageControl::create({0, 0, 200, 37});
  root->addSubview(pages);
  pages->setNumberOfPages(3);
  int changes = 0;
  pages->addTarget(ControlEvents::valueChanged, [&](ui::Control&) { ++changes; });
  // The control is 200 wide, so x 150 is in the half that steps forward and x 20 in the half that
  // steps back.
  driver::tapAt(root, {150, 18});
  EXPECT_EQ(pages->currentPage(), 1);
  driver::tapAt(root, {150, 18});
  driver::tapAt(root, {150, 18});
  EXPECT_EQ(pages->currentPage(), 2);
  EXPECT_EQ(changes, 2) << "no event at the last page";
  driver::tapAt(root, {20, 18});
  EXPECT_EQ(pages->currentPage(), 1);

  // A page past the end is clamped to the last one, index 2 of three.
  pages->setCurrentPage(9);
  EXPECT_EQ(pages->currentPage(), 2);
  // Three dots of 7 and two gaps of 9 make 39.
  EXPECT_EQ(ui::PageControl::sizeForNumberOfPages(3), (Size{3 * 7 + 2 * 9, 37}));
  pages->setHidesForSinglePage(true);
  pages->setNumberOfPages(1);
  EXPECT_TRUE(pages->isHidden());
  // Shrinking to one page also pulls the current page back from 2 to 0.
  EXPECT_EQ(pages->currentPage(), 0);
}

TEST_F(ControlTest, SimpleViewsKeepTheirValuesInRange) {
  auto progress = ui::ProgressView::create();
  progress->setProgress(1.5);
  EXPECT_DOUBLE_EQ(progress->progress(), 1);
  progress->setProgress(-1);
  EXPECT_DOUBLE_EQ(progress->progress(), 0);
  EXPECT_DOUBLE_EQ(progress->sizeThatFits({200, 0}).height, ui::ProgressView::kHeight);

  auto spinner = ui::ActivityIndicator::create(ui::ActivityIndicator::Style::whiteLarge);
  EXPECT_EQ(spinner->bounds().size, (Size{37, 37}));
  EXPECT_TRUE(spinner->isHidden()) << "stopped spinners hide";
  spinner->startAnimating();
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_FALSE(spinner->isHidden());
  // Has to come before the stop, so that stopping leaves the spinner visible.
  spinner->setHidesWhenStopped(false);
  spinner->stopAnimating();
  EXPECT_FALSE(spinner->isHidden());

  auto blur = ui::VisualEffectView::create(ui::VisualEffectView::BlurStyle::dark, {0, 0, 100, 50});
  EXPECT_EQ(blur->backgroundColor(), ui::VisualEffectView::tintFor(ui::VisualEffectView::BlurStyle::dark));
  // Resizing the effect view must carry its content view along at the next layout.
  blur->setFrame({0, 0, 300, 80});
  blur->layoutIfNeeded();
  EXPECT_EQ(blur->contentView()->frame(), Rect(0, 0, 300, 80));
}

TEST_F(ControlTest, ImageViewPlaysPicturesOnTheClock) {
  auto view = ui::ImageView::create(picture(30, 20));
  EXPECT_EQ(view->frame(), Rect(0, 0, 30, 20)) << "sized to its picture";
  auto a = picture(1, 1);
  auto b = picture(2, 2);
  auto c = picture(3, 3);
  view->setAnimationImages({a, b, c});
  // Three pictures in 0.3 seconds get 0.1 each, so the steps fall at 0.1, 0.2 and 0.3. The first
  // wait of 0.105 keeps the checks just past those moments.
  view->setAnimationDuration(0.3);
  view->setAnimationRepeatCount(1);
  view->startAnimating();
  EXPECT_EQ(view->displayedImage(), a);
  advance(0.105);
  EXPECT_EQ(view->displayedImage(), b);
  advance(0.1);
  EXPECT_EQ(view->displayedImage(), c);
  advance(0.1);
  EXPECT_FALSE(view->isAnimating()) << "one pass only";
  // After the pass the view goes back to its own picture instead of holding the last frame.
  EXPECT_EQ(view->displayedImage(), view->image());

  // An animated picture moves on only in the default mode.
  auto animated = graphics::Image::animated({{a, 0.1}, {b, 0.1}, {c, 0.1}});
  ASSERT_TRUE(animated);
  auto player = ui::ImageView::create(animated);
  advance(0.15);
  EXPECT_EQ(player->currentFrameIndex(), 1u);
  loop().setCurrentMode(foundation::RunLoopMode::Tracking);
  advance(0.5);
  EXPECT_EQ(player->currentFrameIndex(), 1u) << "paused while tracking";
  loop().setCurrentMode(foundation::RunLoopMode::Default);
  // The step due at 0.2 fell into the pause and is taken as soon as the default mode returns. The
  // half second spent tracking is not caught up: the player moves on by one frame, not by five.
  advance(0.01);
  EXPECT_EQ(player->currentFrameIndex(), 2u);
}

TEST_F(ControlTest, ImageViewIsTheLoadersImageTarget) {
  auto view = ui::ImageView::create(Rect(0, 0, 40, 40));
  // The view is used through the loader's interface from here on, as a loader would hold it.
  std::shared_ptr<net::ImageTarget> target = view;
  auto loaded = picture(8, 8);
  target->setImage(loaded);
  EXPECT_EQ(view->image(), loaded);
  EXPECT_EQ(view->frame().size, (Size{40, 40})) << "a loaded picture keeps the view's frame";
  // A null picture is accepted and clears the view.
  target->setImage(nullptr);
  EXPECT_EQ(view->displayedImage(), nullptr);
}

}  // namespace
