// A picture that follows the pull of a scroll view and spins while a
// refresh runs. The owner calls appearDependOnScollView from the scroll
// view's did-scroll and endRefresh when its refresh is over.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/ui/ImageView.h"

namespace ui {
class ScrollView;
}

class RefreshIamgeView : public ui::ImageView {
 public:
  enum class State { idle = 0, pulledFarEnough = 1, refreshing = 2, ending = 3 };

  static constexpr double kSpinInterval = 0.01;
  static constexpr double kFadeDuration = 1.0;
  static constexpr double kResetDelay = 0.5;

  // Made hidden, at frame, added to the parent.
  static std::shared_ptr<RefreshIamgeView> getInstanceWithFactherView(const std::shared_ptr<ui::View>& parent,
                                                                      ImagePtr image, const ui::Rect& frame);

  void appearDependOnScollView(const ui::ScrollView& scrollView);
  void endRefresh();
  // In the ending state, alpha 0 brings the picture back to idle 0.5 s later.
  void setAlpha(double alpha);

  const std::function<void()>& startBlock() const { return _startBlock; }
  void setStartBlock(std::function<void()> block) { _startBlock = std::move(block); }

  State state() const { return _state; }
  // The picture's current turn in radians.
  double angle() const { return _angle; }

 protected:
  explicit RefreshIamgeView(const ui::Rect& frame) : ui::ImageView(frame) {}

 private:
  void turnTo(double radians);
  void startSpinning();
  void spinTick();

  State _state = State::idle;
  bool _refreshStarted = false;
  double _angle = 0;
  foundation::Timer _spinTimer;
  foundation::Timer _resetTimer;
  std::function<void()> _startBlock;
};
