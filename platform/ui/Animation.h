// Layer animations. An animation added to a layer runs on the main run loop's
// clock: it never changes the layer's own (model) values, only what
// presentationLayer() reports while it runs; when the clock reaches its end it
// stops with finished = true and, unless told otherwise, is removed. Removing
// it earlier stops it with finished = false.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TimingFunction.h"

namespace ui {

class AnimationDelegate {
 public:
  virtual ~AnimationDelegate() = default;
  virtual void animationDidStart(const Animation& /*animation*/) {}
  virtual void animationDidStop(const Animation& /*animation*/, bool /*finished*/) {}
};

// Whether values hold before the start (backwards) and after the end (forwards).
enum class FillMode { removed, forwards, backwards, both };

class Animation {
 public:
  static constexpr double kDefaultDuration = 0.25;
  static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

  virtual ~Animation() = default;
  // Layers keep a copy of what they are given, as the platform does.
  virtual std::shared_ptr<Animation> clone() const = 0;

  // Seconds of one pass; 0 means the default duration.
  double duration() const { return _duration; }
  void setDuration(double seconds) { _duration = seconds; }
  double effectiveDuration() const { return _duration > 0 ? _duration : kDefaultDuration; }
  // Clock time of the start (RunLoop::main().now() based); 0 starts when added.
  double beginTime() const { return _beginTime; }
  void setBeginTime(double time) { _beginTime = time; }
  // Passes to run: 0 and 1 both mean one; kRepeatForever never ends.
  double repeatCount() const { return _repeatCount; }
  void setRepeatCount(double count) { _repeatCount = count; }
  bool autoreverses() const { return _autoreverses; }
  void setAutoreverses(bool autoreverses) { _autoreverses = autoreverses; }
  const std::optional<TimingFunction>& timingFunction() const { return _timingFunction; }
  void setTimingFunction(std::optional<TimingFunction> function) { _timingFunction = function; }
  FillMode fillMode() const { return _fillMode; }
  void setFillMode(FillMode mode) { _fillMode = mode; }
  bool isRemovedOnCompletion() const { return _removedOnCompletion; }
  void setRemovedOnCompletion(bool removed) { _removedOnCompletion = removed; }

  std::shared_ptr<AnimationDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<AnimationDelegate> delegate) { _delegate = std::move(delegate); }
  std::function<void()> onStart;
  std::function<void(bool finished)> onStop;

  // The time from start to end including repeats and reversals; infinity
  // when repeating forever.
  double activeDuration() const;

  // Puts this animation's values at localTime (seconds since its start,
  // within the active duration) into a presentation copy of model.
  virtual void apply(Layer& presentation, const Layer& model, double localTime) const = 0;
  // Fixes values that depend on the layer at the moment it is added.
  virtual void prepare(const Layer& /*layer*/) {}

  // Called by the layer.
  void notifyStart() const;
  void notifyStop(bool finished) const;

 protected:
  // The progress (0...1) through one pass at localTime, after repeats,
  // reversal and the timing function.
  double progressAt(double localTime) const;
  // The fraction of one pass at localTime before the timing function.
  double linearProgressAt(double localTime) const;

 private:
  double _duration = 0;
  double _beginTime = 0;
  double _repeatCount = 0;
  bool _autoreverses = false;
  std::optional<TimingFunction> _timingFunction;
  FillMode _fillMode = FillMode::removed;
  bool _removedOnCompletion = true;
  std::weak_ptr<AnimationDelegate> _delegate;
};

// An animation of one key path such as "opacity", "position" or "transform.scale".
class PropertyAnimation : public Animation {
 public:
  const std::string& keyPath() const { return _keyPath; }
  void setKeyPath(std::string keyPath) { _keyPath = std::move(keyPath); }

 protected:
  PropertyAnimation() = default;
  explicit PropertyAnimation(std::string keyPath) : _keyPath(std::move(keyPath)) {}

 private:
  std::string _keyPath;
};

}  // namespace ui
