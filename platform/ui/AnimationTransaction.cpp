/*
 * Turns property changes made inside a block into layer animations. run() pushes a Context on a
 * shared stack, runs the block, then builds an animation from each Record that record() gathered
 * meanwhile. record() writes to the innermost context alone, so nested blocks keep their changes,
 * timing and completions apart. One CompletionTracker, shared by the animations of a run, counts
 * their stops and calls the completion at the last one.
 */
#include "platform/ui/AnimationTransaction.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/SpringAnimation.h"

namespace ui {

namespace {

struct Segment {
  double start = 0;
  double end = 1;
  AnimatableValue to;
};

// The changes of one key path on one layer during a block. The layer is held weakly, so recording
// does not keep it alive.
struct Record {
  std::weak_ptr<Layer> layer;
  std::string keyPath;
  AnimatableValue from;
  AnimatableValue to;
  std::vector<Segment> segments;
};

struct Context {
  AnimationTransaction::Parameters parameters;
  bool disabled = false;
  double keyframeStart = 0;
  double keyframeDuration = 1;
  std::vector<Record> records;
};

// The pointers refer to locals of run() and runWithoutAnimation(), so an entry must be popped
// before its function returns; ScopedContext sees to that.
std::vector<Context*>& stack() {
  static std::vector<Context*> contexts;
  return contexts;
}

bool& enabledFlag() {
  static bool enabled = true;
  return enabled;
}

// Pops the context it pushed, even if a block throws.
class ScopedContext {
 public:
  explicit ScopedContext(Context& context) { stack().push_back(&context); }
  ~ScopedContext() { stack().pop_back(); }
  ScopedContext(const ScopedContext&) = delete;
  ScopedContext& operator=(const ScopedContext&) = delete;
};

struct CompletionTracker {
  int pending = 0;
  bool finished = true;
  AnimationTransaction::Completion completion;

  void stopped(bool didFinish) {
    finished = finished && didFinish;
    // The completion is moved out and cleared before the call, so it cannot be called a second
    // time from here.
    if (--pending == 0 && completion) {
      AnimationTransaction::Completion call = std::move(completion);
      completion = nullptr;
      call(finished);
    }
  }
};

std::optional<TimingFunction> curveOf(AnimationOptions options) {
  AnimationOptions curve = options & kAnimationCurveMask;
  if (curve == AnimationOptions::curveEaseIn) return TimingFunction::named(TimingFunction::Name::easeIn);
  if (curve == AnimationOptions::curveEaseOut) return TimingFunction::named(TimingFunction::Name::easeOut);
  if (curve == AnimationOptions::curveLinear) return TimingFunction::named(TimingFunction::Name::linear);
  return TimingFunction::named(TimingFunction::Name::easeInEaseOut);
}

std::shared_ptr<Animation> keyframesOf(const Record& record) {
  std::vector<Segment> segments = record.segments;
  // Stable, so segments with the same start keep the order in which they were recorded.
  std::stable_sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.start < b.start; });
  std::vector<AnimatableValue> values{record.from};
  std::vector<double> times{0};
  AnimatableValue current = record.from;
  for (const Segment& segment : segments) {
    // Key times must not run backwards, so a segment that starts before the previous one ends is
    // moved to that end: 0 to 0.5 and 0.25 to 1 become 0 to 0.5 and 0.5 to 1.
    double start = std::clamp(segment.start, times.back(), 1.0);
    double end = std::clamp(segment.end, start, 1.0);
    // A gap repeats the current value, so the property holds still until the segment starts. A
    // single segment from 0.25 to 0.5 gives times 0, 0.25, 0.5, 1 with values from, from, to, to.
    if (start > times.back()) {
      values.push_back(current);
      times.push_back(start);
    }
    values.push_back(segment.to);
    times.push_back(end);
    current = segment.to;
  }
  if (times.back() < 1) {
    values.push_back(current);
    times.push_back(1);
  }
  auto animation = KeyframeAnimation::create(record.keyPath);
  animation->setValues(std::move(values));
  animation->setKeyTimes(std::move(times));
  return animation;
}

}  // namespace

bool AnimationTransaction::areAnimationsEnabled() { return enabledFlag(); }

void AnimationTransaction::setAnimationsEnabled(bool enabled) { enabledFlag() = enabled; }

// Disabled contexts are passed over, so inside runWithoutAnimation() within a 0.3 second block
// this still returns 0.3.
double AnimationTransaction::inheritedDuration() {
  for (auto it = stack().rbegin(); it != stack().rend(); ++it) {
    if (!(*it)->disabled) return (*it)->parameters.duration;
  }
  return 0;
}

void AnimationTransaction::record(Layer& layer, std::string_view keyPath, const AnimatableValue& from,
                                  const AnimatableValue& to) {
  if (stack().empty() || !enabledFlag()) return;
  Context& context = *stack().back();
  if (context.disabled) return;
  // A second change of the same property in a block joins the first record, which keeps its from
  // and takes the newest to: in a basic block, 0 to 5 and then 5 to 10 animates from 0 to 10.
  auto found = std::find_if(context.records.begin(), context.records.end(), [&](const Record& record) {
    return record.layer.lock().get() == &layer && record.keyPath == keyPath;
  });
  if (found == context.records.end()) {
    Record record;
    record.layer = layer.weak_from_this();
    record.keyPath = std::string(keyPath);
    // A property already moving starts from where it is shown now.
    record.from = layer.animationForKey(keyPath) ? layer.presentationValue(keyPath).value_or(from) : from;
    context.records.push_back(std::move(record));
    found = std::prev(context.records.end());
  }
  found->to = to;
  if (context.parameters.kind == Kind::keyframes) {
    found->segments.push_back({context.keyframeStart, context.keyframeStart + context.keyframeDuration, to});
  }
}

void AnimationTransaction::completeLater(Completion completion, bool finished, double delay) {
  if (!completion) return;
  if (delay > 0) {
    foundation::Timer::once(delay, [completion, finished] { completion(finished); },
                            foundation::RunLoopMode::Common)
        .detach();
    return;
  }
  foundation::RunLoop::main().post([completion, finished] { completion(finished); });
}

void AnimationTransaction::run(const Parameters& parameters, const Block& animations, Completion completion) {
  Context context;
  context.parameters = parameters;
  context.disabled = !enabledFlag() || parameters.duration <= 0;
  {
    ScopedContext scope(context);
    if (animations) animations();
  }
  if (context.disabled || context.records.empty()) {
    // A block without a duration still waits out its delay before completing; one with a duration
    // that has nothing to animate completes without the delay.
    double wait = parameters.duration <= 0 ? parameters.delay : 0;
    completeLater(std::move(completion), true, wait);
    return;
  }

  auto tracker = std::make_shared<CompletionTracker>();
  tracker->completion = std::move(completion);
  double now = foundation::RunLoop::main().now();
  std::vector<std::pair<std::shared_ptr<Layer>, std::shared_ptr<Animation>>> made;
  for (const Record& record : context.records) {
    std::shared_ptr<Layer> layer = record.layer.lock();
    // A layer that died since it was recorded is skipped and not counted in pending.
    if (!layer) continue;
    std::shared_ptr<Animation> animation;
    if (parameters.kind == Kind::keyframes) {
      animation = keyframesOf(record);
    } else if (parameters.kind == Kind::spring) {
      auto spring = SpringAnimation::create(record.keyPath);
      spring->setDampingRatio(parameters.dampingRatio);
      spring->setInitialVelocity(parameters.initialVelocity);
      spring->setFromValue(record.from);
      spring->setToValue(record.to);
      animation = spring;
    } else {
      auto basic = BasicAnimation::create(record.keyPath);
      basic->setFromValue(record.from);
      basic->setToValue(record.to);
      basic->setTimingFunction(curveOf(parameters.options));
      animation = basic;
    }
    animation->setDuration(parameters.duration);
    if (parameters.delay > 0) {
      // The begin time is absolute on the run loop's clock. The layer already holds the new value,
      // so the backwards fill shows the old one until the delay is over.
      animation->setBeginTime(now + parameters.delay);
      animation->setFillMode(FillMode::backwards);
    }
    if (contains(parameters.options, AnimationOptions::repeat)) animation->setRepeatCount(Animation::kRepeatForever);
    if (contains(parameters.options, AnimationOptions::autoreverse)) animation->setAutoreverses(true);
    animation->onStop = [tracker](bool finished) { tracker->stopped(finished); };
    made.emplace_back(layer, animation);
  }
  if (made.empty()) {
    completeLater(std::move(tracker->completion), true);
    return;
  }
  // Set in full before the first animation is added, so a stop reported during the loop cannot
  // bring the count to zero early.
  tracker->pending = static_cast<int>(made.size());
  for (auto& [layer, animation] : made) {
    // The cast relies on the branches above building property animations alone. The key is the key
    // path, which is also what record() looks up to find an animation in progress.
    const std::string& key = static_cast<PropertyAnimation&>(*animation).keyPath();
    layer->addAnimation(animation, key);
  }
}

void AnimationTransaction::addKeyframe(double relativeStart, double relativeDuration, const Block& animations) {
  if (stack().empty() || stack().back()->parameters.kind != Kind::keyframes) {
    if (animations) animations();
    return;
  }
  Context& context = *stack().back();
  // Saved so that a nested call gives the outer window back. Nested fractions are of the whole
  // duration, not of the outer window.
  double savedStart = context.keyframeStart;
  double savedDuration = context.keyframeDuration;
  context.keyframeStart = std::clamp(relativeStart, 0.0, 1.0);
  // Cut at the end of the block: start 0.75 with duration 0.5 leaves 0.25.
  context.keyframeDuration = std::clamp(relativeDuration, 0.0, 1.0 - context.keyframeStart);
  if (animations) animations();
  context.keyframeStart = savedStart;
  context.keyframeDuration = savedDuration;
}

// The disabled context on top makes record() ignore changes. A run() called inside pushes a
// context of its own and can still animate.
void AnimationTransaction::runWithoutAnimation(const Block& animations) {
  Context context;
  context.disabled = true;
  ScopedContext scope(context);
  if (animations) animations();
}

}  // namespace ui
