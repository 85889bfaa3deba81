/*
 * Sends simulated touches through a small view tree and checks two things: what each gesture
 * recogniser reports, and which touch calls still reach the view underneath. A test attaches
 * recognisers to a view, moves fingers with the driver helpers and usually compares a StateLog,
 * filled by the recogniser's action, with the TouchLog that receives the touches. Gestures that
 * depend on time are moved along with advance(). The event dispatcher is shared by the whole
 * process, so the fixture resets it around every test.
 */
#include "platform/ui/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/testing/Touches.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Point;
using foundation::Rect;
using State = ui::GestureRecognizer::State;
using ui::View;
namespace driver = ui::testing;

// A view that writes down the touch calls it gets.
class TouchLog : public View {
 public:
  static std::shared_ptr<TouchLog> create(const Rect& frame) {
    // The constructor is private, so std::make_shared could not call it; creation has to go
    // through new.
    return std::shared_ptr<TouchLog>(new TouchLog(frame));
  }
  std::vector<std::string> calls;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event*) override {
    // One call can carry several fingers, and the count is noted only then: one touch logs
    // "began", two in the same call log "began x2".
    calls.push_back(touches.size() > 1 ? "began x" + std::to_string(touches.size()) : "began");
  }
  void touchesMoved(const ui::TouchSet&, const ui::Event*) override {
    // Consecutive moves collapse into one entry, so the expected lists do not depend on how many
    // steps a drag is split into.
    if (calls.empty() || calls.back() != "moved") calls.push_back("moved");
  }
  void touchesEnded(const ui::TouchSet& touches, const ui::Event*) override {
    calls.push_back(touches.size() > 1 ? "ended x" + std::to_string(touches.size()) : "ended");
  }
  void touchesCancelled(const ui::TouchSet&, const ui::Event*) override { calls.push_back("cancelled"); }

 private:
  explicit TouchLog(const Rect& frame) : View(frame) {}
};

// Records the states a recogniser reports to its target.
struct StateLog {
  std::vector<State> states;
  ui::GestureRecognizer::Action action() {
    // The lambda keeps the address of this log. The log must stay in place for as long as the
    // recogniser can fire, and a copy of it would not receive later states.
    return [this](ui::GestureRecognizer& recognizer) { states.push_back(recognizer.state()); };
  }
};

// Answers the recogniser's questions from plain fields that are read afresh at each question, so a
// test can flip one between two gestures. The defaults let a gesture begin and receive touches but
// refuse to share them with another recogniser.
class Delegate : public ui::GestureRecognizerDelegate {
 public:
  bool begin = true;
  bool receive = true;
  bool simultaneous = false;
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return begin; }
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override { return receive; }
  bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override {
    return simultaneous;
  }
};

class GestureRecognizerTest : public MainLoopFixture {
 protected:
  GestureRecognizerTest() {
    ui::EventDispatcher::shared().reset();
    root = View::create({0, 0, 375, 667});
    target = TouchLog::create({50, 100, 200, 200});
    root->addSubview(target);
  }
  // The destructor body runs before the members are destroyed, so the dispatcher is reset while
  // root and target still exist.
  ~GestureRecognizerTest() override { ui::EventDispatcher::shared().reset(); }

  // The middle of target in root's coordinates: 50 + 200 / 2 = 150 across and 100 + 200 / 2 = 200
  // down.
  Point center() const { return {150, 200}; }

  std::shared_ptr<View> root;
  std::shared_ptr<TouchLog> target;
};

TEST_F(GestureRecognizerTest, TapRecognisesOnLiftAndCancelsTheViewsTouches) {
  StateLog log;
  auto tap = ui::TapGestureRecognizer::create(log.action());
  target->addGestureRecognizer(tap);
  ASSERT_TRUE(driver::tap(target));
  // The log holds ended alone: a tap has no began or changed, and its return to possible is not
  // reported to the target.
  EXPECT_EQ(log.states, std::vector<State>{State::ended});
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "cancelled"}));
  EXPECT_EQ(tap->state(), State::possible) << "ready for the next gesture";

  target->calls.clear();
  // With cancelling off the same tap still recognises, but the view sees a normal lift. The state
  // log was not cleared, hence two entries below.
  tap->setCancelsTouchesInView(false);
  driver::tap(target);
  EXPECT_EQ(log.states.size(), 2u);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GestureRecognizerTest, TapFailsWhenTheFingerWanders) {
  StateLog log;
  target->addGestureRecognizer(ui::TapGestureRecognizer::create(log.action()));
  // Thirty points sideways is too far for a tap. As nothing recognises, the view keeps its touches
  // right up to the lift.
  driver::drag(root, center(), {center().x + 30, center().y});
  EXPECT_TRUE(log.states.empty());
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(GestureRecognizerTest, SingleTapWaitsForTheDoubleTapToFail) {
  StateLog single;
  StateLog twice;
  auto singleTap = ui::TapGestureRecognizer::create(single.action());
  auto doubleTap = ui::TapGestureRecognizer::create(twice.action());
  doubleTap->setNumberOfTapsRequired(2);
  // The direction matters: the single tap is the one that waits, while the double tap can
  // recognise without asking the other.
  singleTap->requireGestureRecognizerToFail(doubleTap);
  target->addGestureRecognizer(singleTap);
  target->addGestureRecognizer(doubleTap);

  driver::tap(target);
  EXPECT_TRUE(single.states.empty()) << "the double tap may still come";
  // The two waits stop 0.05 s short of kTapInterval and then 0.05 s past it, so they bracket the
  // moment at which the double tap gives up and releases the single tap.
  advance(ui::TapGestureRecognizer::kTapInterval - 0.05);
  EXPECT_TRUE(single.states.empty());
  advance(0.1);
  EXPECT_EQ(single.states, std::vector<State>{State::ended});
  EXPECT_TRUE(twice.states.empty());

  single.states.clear();
  driver::doubleTap(target);
  // Waiting well past the tap interval gives a single tap that was merely late the time to show up
  // before its absence is checked.
  advance(1);
  EXPECT_EQ(twice.states, std::vector<State>{State::ended});
  EXPECT_TRUE(single.states.empty()) << "the double tap won, so the single tap failed";
}

TEST_F(GestureRecognizerTest, LongPressBeginsAfterItsDurationAndEndsOnLift) {
  StateLog log;
  auto press = ui::LongPressGestureRecognizer::create(log.action());
  target->addGestureRecognizer(press);

  auto finger = driver::Finger::down(root, center());
  // Nothing at 0.4 s and began at 0.6 s in total bracket the default press duration without
  // relying on its exact value.
  advance(0.4);
  EXPECT_TRUE(log.states.empty());
  advance(0.2);
  EXPECT_EQ(log.states, std::vector<State>{State::began});
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "cancelled"}));
  // Once the press has begun, movement no longer fails it: these 40 points report changed, while
  // the 20 points made before the time in the last part of this test are enough to fail it.
  finger.moveTo({center().x + 40, center().y});
  finger.up();
  EXPECT_EQ(log.states, (std::vector<State>{State::began, State::changed, State::ended}));

  log.states.clear();
  EXPECT_TRUE(driver::longPress(target, 0.3));
  EXPECT_TRUE(log.states.empty()) << "lifted too early";

  auto wandering = driver::Finger::down(root, center());
  wandering.moveTo({center().x + 20, center().y});
  // A second is far longer than the 0.6 s that sufficed above, so only the movement can explain
  // the silence.
  advance(1);
  wandering.up();
  EXPECT_TRUE(log.states.empty()) << "moved beyond the allowable movement before the time";
}

TEST_F(GestureRecognizerTest, PanReportsTranslationAndVelocity) {
  StateLog log;
  std::vector<Point> translations;
  auto pan = ui::PanGestureRecognizer::create(log.action());
  // A second target on the same recogniser, called as well as the log's action. The downcast is
  // valid because this lambda is attached to a pan recogniser only.
  pan->addTarget([&](ui::GestureRecognizer& recognizer) {
    translations.push_back(static_cast<ui::PanGestureRecognizer&>(recognizer).translationInView(target.get()));
  });
  target->addGestureRecognizer(pan);

  auto finger = driver::Finger::down(root, center());
  finger.moveTo({center().x + 5, center().y});
  EXPECT_TRUE(log.states.empty()) << "within the hysteresis";
  // The move goes from 5 to 100 points across in five steps over 0.5 s, that is 95 / 5 = 19 points
  // every 0.1 s.
  finger.moveTo({center().x + 100, center().y + 20}, 0.5, 5);
  EXPECT_EQ(log.states.front(), State::began);
  EXPECT_EQ(log.states.back(), State::changed);
  // Translation is measured from where the finger went down, not from where the pan began: the 5
  // points spent within the hysteresis are part of the 100.
  EXPECT_EQ(translations.back(), (Point{100, 20}));
  Point velocity = pan->velocityInView(target.get());
  // Each step moved 19 points across in 0.1 s.
  EXPECT_NEAR(velocity.x, 190, 1e-3);
  finger.up();
  EXPECT_EQ(log.states.back(), State::ended);
  EXPECT_EQ(target->calls.back(), "cancelled");

  // Setting the translation after the gesture is over must not wake the recogniser, so its state
  // stays possible.
  pan->setTranslation({0, 0}, nullptr);
  EXPECT_EQ(pan->state(), State::possible);
}

TEST_F(GestureRecognizerTest, SetTranslationRebasesTheGesture) {
  std::vector<Point> translations;
  auto pan = ui::PanGestureRecognizer::create([&](ui::GestureRecognizer& recognizer) {
    auto& p = static_cast<ui::PanGestureRecognizer&>(recognizer);
    // The translation has to be read before it is zeroed on the next line; the other way round
    // every entry would be zero.
    translations.push_back(p.translationInView(nullptr));
    p.setTranslation({0, 0}, nullptr);
  });
  target->addGestureRecognizer(pan);
  // A hundred points in four steps makes 25 points a step.
  driver::drag(root, center(), {center().x, center().y + 100}, 0.5, 4);
  // Each callback sees only the step since the last one.
  ASSERT_GE(translations.size(), 3u);
  // The second entry is the telling one: without the reset it would have accumulated to 50 points.
  EXPECT_EQ(translations[1], (Point{0, 25}));
}

TEST_F(GestureRecognizerTest, PanAndTapOnOneViewExcludeEachOther) {
  StateLog taps;
  StateLog pans;
  target->addGestureRecognizer(ui::TapGestureRecognizer::create(taps.action()));
  target->addGestureRecognizer(ui::PanGestureRecognizer::create(pans.action()));
  // No failure requirement or delegate links the two recognisers. The movement alone decides: a
  // still finger makes a tap, and the 80 points below make a pan.
  driver::tap(target);
  EXPECT_EQ(taps.states.size(), 1u);
  EXPECT_TRUE(pans.states.empty());
  driver::dragBy(target, {0, 80});
  EXPECT_EQ(taps.states.size(), 1u);
  EXPECT_EQ(pans.states.front(), State::began);
}

TEST_F(GestureRecognizerTest, RecognisingCancelsAnotherInProgressUnlessSimultaneous) {
  StateLog presses;
  StateLog pans;
  auto press = ui::LongPressGestureRecognizer::create(presses.action());
  auto pan = ui::PanGestureRecognizer::create(pans.action());
  target->addGestureRecognizer(press);
  target->addGestureRecognizer(pan);

  auto finger = driver::Finger::down(root, center());
  // Holding for 0.6 s lets the long press begin before the finger moves, so the pan finds a
  // gesture already in progress when its own movement arrives.
  advance(0.6);
  finger.moveTo({center().x + 50, center().y});
  finger.up();
  EXPECT_EQ(presses.states, (std::vector<State>{State::began, State::changed, State::ended}));
  EXPECT_TRUE(pans.states.empty()) << "the long press holds the gesture";

  presses.states.clear();
  // Only the pan gets a delegate. Its consent is enough for both to run, although the press has
  // none to ask.
  auto delegate = std::make_shared<Delegate>();
  delegate->simultaneous = true;
  pan->setDelegate(delegate);
  auto second = driver::Finger::down(root, center());
  advance(0.6);
  second.moveTo({center().x + 50, center().y});
  second.up();
  EXPECT_EQ(presses.states.back(), State::ended);
  // The finger makes a single move, which the pan uses up as its began, so no changed comes before
  // the lift.
  EXPECT_EQ(pans.states, (std::vector<State>{State::began, State::ended}));
}

TEST_F(GestureRecognizerTest, DelegateCanStopARecogniser) {
  StateLog log;
  auto tap = ui::TapGestureRecognizer::create(log.action());
  auto delegate = std::make_shared<Delegate>();
  tap->setDelegate(delegate);
  target->addGestureRecognizer(tap);

  // The recogniser still follows the touch but is refused when it wants to begin, so nothing is
  // cancelled in the view.
  delegate->begin = false;
  driver::tap(target);
  EXPECT_TRUE(log.states.empty());
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "ended"})) << "the view keeps its touches";

  // Each obstacle is lifted before the next is set, so every silent tap has exactly one cause.
  delegate->begin = true;
  delegate->receive = false;
  driver::tap(target);
  EXPECT_TRUE(log.states.empty());

  delegate->receive = true;
  tap->setEnabled(false);
  driver::tap(target);
  EXPECT_TRUE(log.states.empty());
  tap->setEnabled(true);
  // The last tap proves that none of the refusals stuck to the recogniser.
  driver::tap(target);
  EXPECT_EQ(log.states.size(), 1u);
}

TEST_F(GestureRecognizerTest, ARecogniserOnTheRootSeesTouchesOfEveryView) {
  StateLog log;
  root->addGestureRecognizer(ui::TapGestureRecognizer::create(log.action()));
  // The touch lands on target, yet the recogniser on its superview sees it too, and its success
  // cancels the touch in target.
  driver::tap(target);
  EXPECT_EQ(log.states.size(), 1u);
  EXPECT_EQ(target->calls.back(), "cancelled");
}

TEST_F(GestureRecognizerTest, TheDeepestRecogniserWins) {
  StateLog outer;
  StateLog inner;
  root->addGestureRecognizer(ui::TapGestureRecognizer::create(outer.action()));
  target->addGestureRecognizer(ui::TapGestureRecognizer::create(inner.action()));
  // Both recognisers would accept this tap, and neither a delegate nor a failure requirement ranks
  // them. The one nearer to the touched view wins and the other stays silent.
  driver::tap(target);
  EXPECT_EQ(inner.states.size(), 1u);
  EXPECT_TRUE(outer.states.empty());
}

TEST_F(GestureRecognizerTest, AButtonKeepsItsTapFromASuperviewsTapRecogniser) {
  StateLog background;
  int clicks = 0;
  root->addGestureRecognizer(ui::TapGestureRecognizer::create(background.action()));
  // Placed below target, which ends at y = 300, so taps on the two views do not get in each
  // other's way.
  auto button = ui::Button::create({20, 400, 100, 44});
  button->setTitle("Go");
  button->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++clicks; });
  root->addSubview(button);

  EXPECT_TRUE(driver::tap(button));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(background.states.empty());

  driver::tap(target);
  EXPECT_EQ(background.states.size(), 1u) << "elsewhere the recogniser still works";

  // A recogniser on the button itself is not overruled.
  StateLog own;
  // The background recogniser one level up gives way to the button, but a recogniser attached
  // directly to the button does not. It cancels the button's touch, so touchUpInside does not fire
  // and clicks stays at 1.
  button->addGestureRecognizer(ui::TapGestureRecognizer::create(own.action()));
  driver::tap(button);
  EXPECT_EQ(own.states.size(), 1u);
  EXPECT_EQ(clicks, 1) << "its tap took the touch from the button";
}

TEST_F(GestureRecognizerTest, DelaysTouchesBeganHoldsTheViewBackUntilFailure) {
  StateLog log;
  auto swipe = ui::SwipeGestureRecognizer::create(log.action());
  swipe->setDelaysTouchesBegan(true);
  target->addGestureRecognizer(swipe);

  auto finger = driver::Finger::down(root, center());
  // The finger is down but the view has heard nothing, because the swipe may still succeed.
  EXPECT_TRUE(target->calls.empty());
  // Lifting without moving makes the swipe fail. The held began is then handed over first and
  // ended follows, so the view still gets a complete pair in order.
  finger.up();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "ended"})) << "delivered once the swipe failed";

  target->calls.clear();
  // Here not even a cancelled arrives. The view was told of no touch, unlike the tap without
  // delay, which leaves "began" and "cancelled".
  driver::swipe(target, ui::SwipeDirection::right);
  EXPECT_EQ(log.states, std::vector<State>{State::ended});
  EXPECT_TRUE(target->calls.empty()) << "a recognised swipe keeps the touches from the view";
}

TEST_F(GestureRecognizerTest, SwipeRecognisesOnlyItsDirections) {
  struct Case {
    ui::SwipeDirection allowed;
    ui::SwipeDirection made;
    bool recognised;
  };
  // Directions are flags that can be joined with |: a recogniser allowing left and right accepts a
  // left swipe, while one allowing only right rejects it.
  const Case cases[] = {
      {ui::SwipeDirection::right, ui::SwipeDirection::right, true},
      {ui::SwipeDirection::right, ui::SwipeDirection::left, false},
      {ui::SwipeDirection::left | ui::SwipeDirection::right, ui::SwipeDirection::left, true},
      {ui::SwipeDirection::up, ui::SwipeDirection::down, false},
      {ui::SwipeDirection::down, ui::SwipeDirection::down, true},
  };
  for (const auto& c : cases) {
    StateLog log;
    auto swipe = ui::SwipeGestureRecognizer::create(log.action());
    swipe->setDirection(c.allowed);
    target->addGestureRecognizer(swipe);
    driver::swipe(target, c.made, 80);
    EXPECT_EQ(log.states.size(), c.recognised ? 1u : 0u) << static_cast<int>(c.made);
    // The recogniser must go before the next round: its action points at this round's log, which
    // dies with the loop body, and it would also compete with the next case's recogniser.
    target->removeGestureRecognizer(swipe);
  }

  StateLog slow;
  auto swipe = ui::SwipeGestureRecognizer::create(slow.action());
  target->addGestureRecognizer(swipe);
  // A hundred points in 2 s is 50 points a second. The distance is longer than the 80 points
  // accepted above, so speed is what rules it out.
  driver::drag(root, center(), {center().x + 100, center().y}, 2.0, 10);
  EXPECT_TRUE(slow.states.empty()) << "too slow for a swipe";
}

TEST_F(GestureRecognizerTest, PinchReportsTheScale) {
  StateLog log;
  auto pinch = ui::PinchGestureRecognizer::create(log.action());
  double lastScale = 0;
  double velocity = 0;
  // The lambda captures pinch by reference. Capturing the shared pointer by value would make the
  // recogniser own itself through its target and never be freed.
  pinch->addTarget([&](ui::GestureRecognizer&) {
    // The scale is saved during the callbacks because it is back at 1 once the gesture is over.
    // Velocity is taken only while changed, so that the callback at the end cannot overwrite it.
    lastScale = pinch->scale();
    if (pinch->state() == State::changed) velocity = pinch->velocity();
  });
  target->addGestureRecognizer(pinch);
  driver::pinch(target, 2.0);
  EXPECT_EQ(log.states.front(), State::began);
  EXPECT_EQ(log.states.back(), State::ended);
  EXPECT_NEAR(lastScale, 2.0, 1e-9);
  EXPECT_GT(velocity, 0);
  EXPECT_DOUBLE_EQ(pinch->scale(), 1) << "back to the start after the gesture";
}

TEST_F(GestureRecognizerTest, ScreenEdgePanStartsOnlyAtTheEdge) {
  StateLog log;
  auto edge = ui::ScreenEdgePanGestureRecognizer::create(log.action());
  // The page covers all of root and is added last, so it lies in front of target and receives each
  // of the drags.
  auto page = View::create(root->bounds());
  root->addSubview(page);
  page->addGestureRecognizer(edge);

  // Three drags separate the conditions: this one moves inwards but starts 100 points from the
  // edge, the second starts at x = 5 but runs straight down, and the third starts there and moves
  // 195 points inwards.
  driver::drag(root, {100, 300}, {250, 300});
  EXPECT_TRUE(log.states.empty());
  driver::drag(root, {5, 300}, {5, 450});
  EXPECT_TRUE(log.states.empty()) << "along the edge is not away from it";
  driver::drag(root, {5, 300}, {200, 310});
  EXPECT_EQ(log.states.front(), State::began);
  EXPECT_EQ(log.states.back(), State::ended);
}

TEST_F(GestureRecognizerTest, RequiringTheEdgePanToFailLetsItWinAtTheEdge) {
  StateLog edges;
  StateLog pans;
  auto edge = ui::ScreenEdgePanGestureRecognizer::create(edges.action());
  auto pan = ui::PanGestureRecognizer::create(pans.action());
  // Makes the pan wait for the edge pan's verdict. The pan sits on the deeper view, the position
  // that wins between two taps in TheDeepestRecogniserWins, so the order has to be stated.
  pan->requireGestureRecognizerToFail(edge);
  root->addGestureRecognizer(edge);
  target->addGestureRecognizer(pan);
  // Target normally starts at x = 50, and a touch at x = 5 would miss it. Filling root puts the
  // pan in the running for the edge drag, so its silence means something.
  target->setFrame(root->bounds());

  driver::drag(root, {5, 300}, {200, 300});
  EXPECT_FALSE(edges.states.empty());
  EXPECT_TRUE(pans.states.empty());

  edges.states.clear();
  driver::drag(root, {150, 300}, {300, 300});
  EXPECT_TRUE(edges.states.empty());
  EXPECT_EQ(pans.states.front(), State::began) << "away from the edge the edge pan fails at once";
}

TEST_F(GestureRecognizerTest, ExclusiveTouchKeepsOtherFingersAway) {
  // Covers y = 400 to 500, so the second finger at (150, 450) would land on it if target were not
  // exclusive.
  auto other = TouchLog::create({50, 400, 200, 100});
  root->addSubview(other);
  target->setExclusiveTouch(true);
  auto first = driver::Finger::down(root, center());
  auto second = driver::Finger::down(root, {150, 450});
  // The second finger comes and goes while the first is still down on target, which is the time
  // during which exclusivity holds.
  second.up();
  first.up();
  EXPECT_TRUE(other->calls.empty());
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GestureRecognizerTest, AViewTakesASecondFingerOnlyWithMultipleTouch) {
  StateLog log;
  auto pinch = ui::PinchGestureRecognizer::create(log.action());
  target->addGestureRecognizer(pinch);
  // The dispatcher is called directly to put both fingers down in one call. Both points lie inside
  // target, which spans x = 50 to 250.
  auto fingers = ui::EventDispatcher::shared().touchesBegan(root, {{100, 200}, {200, 200}});
  ui::EventDispatcher::shared().touchesEnded(fingers);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began", "ended"})) << "one finger's worth";

  target->calls.clear();
  // Now both fingers reach the view in the same calls. They lift without moving, so the pinch does
  // not recognise and the view gets ended rather than cancelled.
  target->setMultipleTouchEnabled(true);
  fingers = ui::EventDispatcher::shared().touchesBegan(root, {{100, 200}, {200, 200}});
  ui::EventDispatcher::shared().touchesEnded(fingers);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"began x2", "ended x2"}));
}

TEST_F(GestureRecognizerTest, TapCountGrowsForQuickTapsInOnePlace) {
  struct Counter : View {
    static std::shared_ptr<Counter> create(const Rect& frame) {
      return std::shared_ptr<Counter>(new Counter(frame));
    }
    std::vector<int> counts;
    void touchesBegan(const ui::TouchSet& touches, const ui::Event*) override {
      // The count is read at the moment of the call and stored as a number, so later taps cannot
      // alter an earlier entry.
      counts.push_back(touches.front()->tapCount());
    }
    explicit Counter(const Rect& frame) : View(frame) {}
  };
  auto counter = Counter::create({0, 0, 100, 100});
  root->addSubview(counter);
  driver::tapAt(root, {50, 50});
  // Five points away still counts as the same place, giving 2. The one-second pause that follows
  // starts the count again at 1.
  driver::tapAt(root, {55, 50});
  advance(1);
  driver::tapAt(root, {50, 50});
  EXPECT_EQ(counter->counts, (std::vector<int>{1, 2, 1}));
}

}  // namespace

// A view's own list entry handed back to it (the view holding the only
// reference) is removed and detached without touching the freed entry.
TEST_F(GestureRecognizerTest, RemovingARecognizerTakenFromTheViewsOwnList) {
  auto view = ui::View::create({0, 0, 100, 100});
  view->addGestureRecognizer(ui::TapGestureRecognizer::create());
  view->addGestureRecognizer(ui::TapGestureRecognizer::create());
  // A weak pointer watches the recogniser without owning it. A shared one would keep it alive, and
  // both the situation under test and the final check would be lost.
  std::weak_ptr<ui::GestureRecognizer> last = view->gestureRecognizers().back();
  view->removeGestureRecognizer(view->gestureRecognizers().back());
  EXPECT_EQ(view->gestureRecognizers().size(), 1u);
  EXPECT_TRUE(last.expired());
}
