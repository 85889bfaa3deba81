/*
 * Checks the split between model values, which take their final state at once, and presented
 * values, which layer animations work out from the clock. Block calls on View and animation
 * objects added straight to a layer both end up as keyed animations on that layer, so the tests
 * look there for what is running. Time moves only through advance() and drain(), and most checks
 * sit just before and just after a computed moment. Completions carry a flag that tells a natural
 * end from a removal or replacement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/SpringAnimation.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/View.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::AffineTransform;
using foundation::Point;
using foundation::Rect;
using ui::AnimationOptions;
using ui::View;

// These helpers read what the layer shows now, not the model. The key path must yield a value of
// the named type, since std::get throws on another one.
double presentedAlpha(const View& view) { return std::get<double>(*view.layer()->presentationValue("opacity")); }

Point presentedCenter(const View& view) { return std::get<Point>(*view.layer()->presentationValue("position")); }

double presentedScale(const ui::Layer& layer) { return std::get<double>(*layer.presentationValue("transform.scale")); }

// Collects completion calls.
struct Completions {
  // One entry for each call, holding its finished flag, so a single comparison checks both how
  // often and how the animation ended.
  std::vector<bool> calls;
  View::Completion callback() {
    // The callback keeps a pointer to this object, which therefore has to stay in place until the
    // animation has completed or been removed.
    return [this](bool finished) { calls.push_back(finished); };
  }
};

class AnimationTest : public MainLoopFixture {
 protected:
  // Its centre starts at (50, 50) and its alpha at 1; the expected numbers in the tests below are
  // worked out from these.
  std::shared_ptr<View> view = View::create({0, 0, 100, 100});
};

TEST_F(AnimationTest, ModelValuesChangeAtOnceAndCompletionWaitsForTheClock) {
  Completions done;
  View::animate(
      0.3, 0, AnimationOptions::curveLinear, [&] { view->setAlpha(0); }, done.callback());
  EXPECT_DOUBLE_EQ(view->alpha(), 0) << "the model takes the final value at once";
  EXPECT_DOUBLE_EQ(presentedAlpha(*view), 1);
  EXPECT_TRUE(view->layer()->animationForKey("opacity"));

  advance(0.15);
  EXPECT_NEAR(presentedAlpha(*view), 0.5, 1e-5) << "half way with a linear curve";
  EXPECT_TRUE(done.calls.empty());

  // The clock stands at 0.299 s and the next step takes it to 0.301 s, so the completion is pinned
  // to the 0.3 s end from both sides.
  advance(0.149);
  EXPECT_TRUE(done.calls.empty());
  advance(0.002);
  EXPECT_EQ(done.calls, std::vector<bool>{true});
  EXPECT_FALSE(view->layer()->hasAnimations());
  EXPECT_DOUBLE_EQ(presentedAlpha(*view), 0);
}

TEST_F(AnimationTest, CompletionWaitsForEveryPropertyOfTheBlock) {
  Completions done;
  auto other = View::create();
  View::animate(
      0.2, 0, AnimationOptions::none,
      [&] {
        // Setting the frame changes both centre and size, so this one call adds two animations,
        // position first and then bounds. The other view's colour adds a third on a different
        // layer, and the single completion waits for them all.
        view->setFrame({50, 50, 200, 200});
        other->setBackgroundColor(graphics::Color::black());
      },
      done.callback());
  EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"position", "bounds"}));
  advance(0.19);
  EXPECT_TRUE(done.calls.empty());
  advance(0.02);
  EXPECT_EQ(done.calls, std::vector<bool>{true});
}

TEST_F(AnimationTest, RemovingAnimationsCompletesThemUnfinished) {
  Completions done;
  View::animate(0.5, [&] { view->setCenter({300, 300}); }, done.callback());
  advance(0.1);
  // Removal reports false during this very call, which is why the next check needs no advance().
  view->layer()->removeAllAnimations();
  EXPECT_EQ(done.calls, std::vector<bool>{false});
  EXPECT_EQ(presentedCenter(*view), (Point{300, 300})) << "shown at the model value";
  advance(1);
  EXPECT_EQ(done.calls.size(), 1u) << "never called twice";
}

TEST_F(AnimationTest, ANewAnimationOfAPropertyReplacesTheRunningOne) {
  Completions first;
  Completions second;
  View::animate(
      1.0, 0, AnimationOptions::curveLinear, [&] { view->setCenter({150, 50}); }, first.callback());
  advance(0.5);  // shown at x 100
  // The second move starts from the presented x of 100, not from the model's 150, and heads for
  // 50. Half a second later it is at 75; a start from the model would have given 100. The replaced
  // animation reports false inside this call.
  View::animate(
      1.0, 0, AnimationOptions::curveLinear, [&] { view->setCenter({50, 50}); }, second.callback());
  EXPECT_EQ(first.calls, std::vector<bool>{false});
  EXPECT_NEAR(presentedCenter(*view).x, 100, 1e-3) << "the new one starts where the old one was shown";
  advance(0.5);
  EXPECT_NEAR(presentedCenter(*view).x, 75, 1e-3);
  advance(0.6);
  EXPECT_EQ(second.calls, std::vector<bool>{true});
}

TEST_F(AnimationTest, DelayHoldsTheStartValue) {
  Completions done;
  View::animate(
      0.2, 0.5, AnimationOptions::curveLinear, [&] { view->setAlpha(0.2); }, done.callback());
  advance(0.4);
  EXPECT_DOUBLE_EQ(presentedAlpha(*view), 1);
  // At 0.6 s the delay of 0.5 s is over and 0.1 s of the 0.2 s run has passed, so alpha is half
  // way from 1 to 0.2, which is 0.6. The end falls at 0.7 s.
  advance(0.2);
  EXPECT_NEAR(presentedAlpha(*view), 0.6, 1e-5);
  EXPECT_TRUE(done.calls.empty());
  advance(0.15);
  EXPECT_EQ(done.calls, std::vector<bool>{true});
}

TEST_F(AnimationTest, NothingToAnimateCompletesOnTheNextTurn) {
  Completions done;
  // Hiding adds no animation, so there is no end to wait for; the completion is queued for the
  // next turn and still reports true.
  View::animate(0.3, [&] { view->setHidden(true); }, done.callback());
  EXPECT_TRUE(done.calls.empty()) << "never inside the call";
  drain();
  EXPECT_EQ(done.calls, std::vector<bool>{true});

  Completions instant;
  View::animate(0, [&] { view->setAlpha(0.5); }, instant.callback());
  EXPECT_FALSE(view->layer()->hasAnimations()) << "a zero duration changes without animating";
  drain();
  EXPECT_EQ(instant.calls, std::vector<bool>{true});

  Completions disabled;
  View::setAnimationsEnabled(false);
  View::animate(1, [&] { view->setAlpha(0.1); }, disabled.callback());
  // The switch is shared by all views, so it goes back on at once. What counts is its state while
  // animate() runs, and the completion still arrives as finished.
  View::setAnimationsEnabled(true);
  EXPECT_FALSE(view->layer()->hasAnimations());
  drain();
  EXPECT_EQ(disabled.calls, std::vector<bool>{true});

  // The inner call wins over the animated block around it, so alpha changes without an animation.
  View::animate(1, [&] { View::performWithoutAnimation([&] { view->setAlpha(0.9); }); });
  EXPECT_FALSE(view->layer()->hasAnimations());
}

TEST_F(AnimationTest, SpringOvershootsAndSettlesAtTheEnd) {
  Completions done;
  // Set outside the block, so the spring has a start value of 0.1 to grow from.
  view->setTransform(AffineTransform::scale(0.1, 0.1));
  View::animateWithSpring(
      0.5, 0, 0.5, 15, AnimationOptions::none, [&] { view->setTransform(AffineTransform::identity()); },
      done.callback());
  double largest = 0;
  // The 55 steps reach 0.55 s, past the 0.5 s end. The peak is taken only from the first 45 steps,
  // up to 0.45 s, so a value above 1 must come from the spring in motion and not from the settled
  // state.
  for (int i = 0; i < 55; ++i) {
    advance(0.01);
    if (i < 45) largest = std::max(largest, presentedScale(*view->layer()));
  }
  EXPECT_GT(largest, 1.0) << "a damping of 0.5 overshoots";
  EXPECT_EQ(done.calls, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(presentedScale(*view->layer()), 1);

  // Critically damped without velocity: rises without passing the target.
  for (double t = 0.05; t < 1; t += 0.05) {
    double value = ui::SpringAnimation::springProgress(t, 1, 0);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 1);
  }
}

TEST_F(AnimationTest, KeyframesGiveEachChangeItsOwnPartOfTheTime) {
  Completions done;
  View::animateKeyframes(
      0.6, 0, AnimationOptions::none,
      [&] {
        // Start and length are fractions of the whole 0.6 s, so each keyframe gets 0.2 s and
        // begins from the value where the one before it ended.
        View::addKeyframe(0, 1.0 / 3, [&] { view->setTransform(AffineTransform::scale(1.5, 1.5)); });
        View::addKeyframe(1.0 / 3, 1.0 / 3, [&] { view->setTransform(AffineTransform::scale(0.8, 0.8)); });
        View::addKeyframe(2.0 / 3, 1.0 / 3, [&] { view->setTransform(AffineTransform::scale(1, 1)); });
      },
      done.callback());
  // The model already holds the last keyframe's value, a scale of 1, before any time has passed.
  EXPECT_TRUE(view->transform().isIdentity());
  // Half of the first part is over: between 1 and 1.5 that gives 1.25. The following checks fall
  // on the ends of the first part, at 0.2 s, and of the second, at 0.4 s.
  advance(0.1);
  EXPECT_NEAR(presentedScale(*view->layer()), 1.25, 1e-5);
  advance(0.1);
  EXPECT_NEAR(presentedScale(*view->layer()), 1.5, 1e-5);
  advance(0.2);
  EXPECT_NEAR(presentedScale(*view->layer()), 0.8, 1e-5);
  advance(0.25);
  EXPECT_EQ(done.calls, std::vector<bool>{true});
}

TEST_F(AnimationTest, KeyPathKeyframeAnimationLeavesTheModelAlone) {
  auto layer = view->layer();
  auto pop = ui::KeyframeAnimation::create("transform.scale");
  // The first value is given outright, so the pop starts at 0.1 although the model's scale is 1.
  pop->setValues({0.1, 1.0, 1.5});
  pop->setKeyTimes({0, 0.5, 0.8, 1});  // one key time more than values
  pop->setCalculationMode(ui::KeyframeAnimation::CalculationMode::linear);
  layer->addAnimation(pop, "SHOW");
  EXPECT_TRUE(view->transform().isIdentity());
  ASSERT_TRUE(layer->animationForKey("SHOW"));

  // Progress 0.25 is half way between the key times 0 and 0.5, so the scale is half way from 0.1
  // to 1.0, which is 0.55.
  advance(0.25 * 0.25);  // a quarter of the default duration
  EXPECT_NEAR(presentedScale(*layer), 0.55, 1e-5);
  // Progress 0.75 lies 0.25 into the stretch of 0.3 between the key times 0.5 and 0.8, so the
  // scale has covered that share of the way from 1.0 to 1.5, about 1.417.
  advance(0.25 * 0.5);  // 0.75
  EXPECT_NEAR(presentedScale(*layer), 1.0 + 0.5 * 0.25 / 0.3, 1e-5);
  // The clock is now at 0.2875 s, past the 0.25 s duration. With the animation gone, the layer
  // shows the model's scale of 1 again.
  advance(0.1);
  EXPECT_FALSE(layer->animationForKey("SHOW")) << "removed when done";
  EXPECT_DOUBLE_EQ(presentedScale(*layer), 1);

  // Added again under the same key, the running one is replaced.
  bool stopped = false;
  // Turns true only if the animation is stopped early, so a natural end would leave it false and
  // fail the check.
  pop->onStop = [&](bool finished) { stopped = !finished; };
  layer->addAnimation(pop, "SHOW");
  layer->addAnimation(ui::KeyframeAnimation::create("transform.scale"), "SHOW");
  EXPECT_TRUE(stopped);
}

TEST_F(AnimationTest, LayerAnimationsKeepTheirTiming) {
  auto layer = ui::ShapeLayer::create();
  auto draw = ui::BasicAnimation::create("strokeEnd");
  draw->setFromValue(0.0);
  draw->setToValue(1.0);
  draw->setDuration(2);
  draw->setRepeatCount(2);
  // One repeat is 2 s forward and 2 s back, so two repeats take 8 s.
  draw->setAutoreverses(true);
  int stops = 0;
  // A natural end adds 1 and a cut-off adds 100, so one number tells how many of each there were.
  draw->onStop = [&](bool finished) { stops += finished ? 1 : 100; };
  layer->addAnimation(draw, "draw");
  auto strokeEnd = [&] { return std::get<double>(*layer->presentationValue("strokeEnd")); };
  advance(1);
  EXPECT_NEAR(strokeEnd(), 0.5, 1e-5);
  // At 3 s the forward pass is over and half of the way back is done, hence 0.5 again. The next
  // two steps reach 7.9 s and 8.1 s, on either side of the end.
  advance(2);
  EXPECT_NEAR(strokeEnd(), 0.5, 1e-5) << "on the way back";
  advance(4.9);
  EXPECT_EQ(stops, 0);
  advance(0.2);
  EXPECT_EQ(stops, 1) << "two passes there and back: 8 seconds";

  auto forever = ui::BasicAnimation::create("opacity");
  forever->setToValue(0.0);
  forever->setRepeatCount(ui::Animation::kRepeatForever);
  forever->onStop = [&](bool finished) { stops += finished ? 1 : 100; };
  layer->addAnimation(forever);
  advance(1000);
  EXPECT_EQ(stops, 1);
  layer->removeAllAnimations();
  // The earlier natural end counts 1 and this removal 100. The endless animation ends only because
  // it is taken off the layer.
  EXPECT_EQ(stops, 101);
}

TEST_F(AnimationTest, ForwardFillKeepsTheLastValueShown) {
  auto layer = view->layer();
  auto move = ui::BasicAnimation::create("position.x");
  move->setToValue(500.0);
  move->setDuration(1);
  move->setRemovedOnCompletion(false);
  // Kept on the layer and filled forwards, the animation goes on overriding the presented x with
  // 500 after onStop has run. Dropped at its end, it would leave the model's 50 showing.
  move->setFillMode(ui::FillMode::forwards);
  bool finished = false;
  move->onStop = [&](bool f) { finished = f; };
  layer->addAnimation(move, "move");
  advance(2);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(layer->animationForKey("move")) << "kept after it ended";
  EXPECT_DOUBLE_EQ(presentedCenter(*view).x, 500);
  EXPECT_DOUBLE_EQ(view->center().x, 50) << "the model never moved";
}

TEST_F(AnimationTest, GroupRunsMembersUnderOneCompletion) {
  // No duration of its own is set, so it spans the group's 1 s and alpha is 0.5 at half time.
  auto fade = ui::BasicAnimation::create("opacity");
  fade->setFromValue(1.0);
  fade->setToValue(0.0);
  auto grow = ui::BasicAnimation::create("transform.scale");
  grow->setFromValue(1.0);
  grow->setToValue(3.0);
  // Counted from the start of the group: the scale holds 1 until 0.5 s, reaches 2 at 0.75 s and
  // ends with the group at 1 s.
  grow->setBeginTime(0.5);
  grow->setDuration(0.5);
  auto group = ui::AnimationGroup::create({fade, grow});
  group->setDuration(1);
  int stops = 0;
  group->onStop = [&](bool) { ++stops; };
  view->layer()->addAnimation(group, "group");
  advance(0.5);
  EXPECT_NEAR(presentedAlpha(*view), 0.5, 1e-5);
  EXPECT_NEAR(presentedScale(*view->layer()), 1, 1e-5);
  advance(0.25);
  EXPECT_NEAR(presentedScale(*view->layer()), 2, 1e-5);
  advance(0.3);
  EXPECT_EQ(stops, 1);
}

TEST_F(AnimationTest, TransitionRunsTheChangeAtOnceAndCompletesLater) {
  Completions done;
  auto from = View::create();
  auto to = View::create();
  // The outgoing view needs a parent here, because the incoming one takes its place there and the
  // transition is added to that parent's layer.
  view->addSubview(from);
  View::transition(from, to, 0.4, AnimationOptions::transitionCrossDissolve, done.callback());
  EXPECT_EQ(from->superview(), nullptr);
  EXPECT_EQ(to->superview(), view);
  EXPECT_TRUE(view->layer()->animationForKey("transition"));
  advance(0.39);
  EXPECT_TRUE(done.calls.empty());
  advance(0.02);
  EXPECT_EQ(done.calls, std::vector<bool>{true});

  Completions flip;
  // The change runs inside this call and sets alpha directly; what takes 0.3 s is the flip of the
  // view as a whole.
  View::transition(view, 0.3, AnimationOptions::transitionFlipFromLeft, [&] { view->setAlpha(0.5); },
                   flip.callback());
  EXPECT_FALSE(view->layer()->animationForKey("opacity")) << "the change itself is not animated";
  advance(0.31);
  EXPECT_EQ(flip.calls, std::vector<bool>{true});
}

TEST_F(AnimationTest, RepeatingBlockAnimationNeverCompletesOnItsOwn) {
  Completions done;
  View::animate(
      0.5, 0, AnimationOptions::repeat | AnimationOptions::autoreverse | AnimationOptions::curveLinear,
      [&] { view->setAlpha(0); }, done.callback());
  // The first pass ends at 0.5 s with alpha 0. A quarter of a second into the way back it has
  // risen to 0.5.
  advance(0.75);
  EXPECT_NEAR(presentedAlpha(*view), 0.5, 1e-5) << "coming back";
  advance(100);
  EXPECT_TRUE(done.calls.empty());
  view->layer()->removeAllAnimations();
  EXPECT_EQ(done.calls, std::vector<bool>{false});
}

TEST_F(AnimationTest, TimingCurvesBendTheProgress) {
  using Name = ui::TimingFunction::Name;
  struct Case {
    Name name;
    double atQuarter;
  };
  const Case cases[] = {
      {Name::linear, 0.25},
      {Name::easeIn, 0.0935},
      {Name::easeOut, 0.3781},
      {Name::easeInEaseOut, 0.1291},
  };
  // The quarter point tells the curves apart: easing in lags behind the linear 0.25 and easing out
  // runs ahead of it. Both ends must be exact, or an animation would miss its first or last value.
  for (const auto& c : cases) {
    auto function = ui::TimingFunction::named(c.name);
    EXPECT_NEAR(function.progress(0.25), c.atQuarter, 1e-3) << static_cast<int>(c.name);
    EXPECT_DOUBLE_EQ(function.progress(0), 0);
    EXPECT_DOUBLE_EQ(function.progress(1), 1);
  }
}

TEST_F(AnimationTest, DisplayLinkTicksSixtyTimesASecondUntilInvalidated) {
  int frames = 0;
  double lastTimestamp = 0;
  // The link arrives as a parameter, so the callback needs no shared pointer to it. A captured one
  // would keep the link alive through its own callback, and reset() below would not destroy it.
  auto link = ui::DisplayLink::create([&](ui::DisplayLink& l) {
    ++frames;
    lastTimestamp = l.timestamp();
  });
  link->addToRunLoop();
  // The sixtieth tick is due at 1 s and the next at about 1.017 s, so the extra 0.005 s keeps the
  // count clear of rounding at either tick.
  advance(1.005);
  EXPECT_EQ(frames, 60);
  EXPECT_NEAR(lastTimestamp, now(), 1.0 / 60);
  link->setPaused(true);
  advance(0.5);
  EXPECT_EQ(frames, 60);
  // Unpaused first, so that the count standing still afterwards is due to invalidate() and not to
  // the pause.
  link->setPaused(false);
  link->invalidate();
  advance(0.5);
  EXPECT_EQ(frames, 60);

  link->addToRunLoop();
  link.reset();
  advance(0.5);
  EXPECT_EQ(frames, 60) << "a destroyed link stops";
}

TEST_F(AnimationTest, LayoutInsideAnAnimationAnimatesTheNewFrames) {
  struct Sliding : View {
    static std::shared_ptr<Sliding> create() { return std::shared_ptr<Sliding>(new Sliding()); }
    double offset = 0;
    std::shared_ptr<View> child = View::create({0, 0, 10, 10});
    // The child's place depends on offset alone, so a layout pass is the only thing that moves it.
    void layoutSubviews() override { child->setFrame({offset, 0, 10, 10}); }
    Sliding() : View({0, 0, 200, 200}) {}
  };
  auto sliding = Sliding::create();
  sliding->addSubview(sliding->child);
  // Settles the child at x 0 outside any animation, which gives the later one its start value.
  sliding->layoutIfNeeded();
  sliding->offset = 100;
  // Writing the plain field asks for no layout. Without this request the layoutIfNeeded() inside
  // the block would find nothing to do and nothing would animate.
  sliding->setNeedsLayout();
  View::animate(1, 0, AnimationOptions::curveLinear, [&] { sliding->layoutIfNeeded(); });
  EXPECT_EQ(sliding->child->frame().x(), 100);
  // The child is 10 wide, so its centre travels from 5 to 105 and is at 55 half way.
  advance(0.5);
  EXPECT_NEAR(presentedCenter(*sliding->child).x, 55, 1e-3);
}

}  // namespace
