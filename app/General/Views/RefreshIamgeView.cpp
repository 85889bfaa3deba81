/*
 * Drives a pull-to-refresh picture through four states. Scroll events take it from idle through
 * pulledFarEnough to refreshing, where a timer spins it and the start block runs; endRefresh moves
 * it to ending. The next spin tick then stops the timer and fades the picture, and setting alpha 0
 * schedules the return to idle.
 */
#include "app/General/Views/RefreshIamgeView.h"

#include <cmath>
#include <numbers>

#include "platform/foundation/Guard.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<RefreshIamgeView> RefreshIamgeView::getInstanceWithFactherView(const std::shared_ptr<ui::View>& parent,
                                                                               ImagePtr image, const ui::Rect& frame) {
  std::shared_ptr<RefreshIamgeView> view(new RefreshIamgeView(frame));
  view->setImage(std::move(image));
  view->ui::View::setHidden(true);
  if (parent) parent->addSubview(view);
  return view;
}

void RefreshIamgeView::turnTo(double radians) {
  _angle = radians;
  setTransform(ui::AffineTransform::rotation(radians));
}

// One call can pass through several states, as the blocks run in turn. The frame's y is both the
// pull distance needed and a divisor, so it has to be above 0.
void RefreshIamgeView::appearDependOnScollView(const ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  const double top = frame().y();
  if (_state == State::idle) {
    if (y < 0) ui::View::setHidden(false);
    // With the picture at y 60, an offset of -30 gives half alpha and a turn of 1.5 radians; at
    // -60 the pull is far enough.
    turnTo(y / -20);
    setAlpha(y / -top);
  }
  if (_state != State::ending && y <= -top) {
    if (_state == State::idle) _state = State::pulledFarEnough;
    setAlpha(1);
    turnTo(y / -20);
  }
  if (_state == State::pulledFarEnough) {
    if (!scrollView.isDragging()) {
      _state = State::refreshing;
      // Spinning starts when the finger lifts; pushing the list back to its top while still
      // dragging cancels the pull instead.
      startSpinning();
    } else if (y >= 0) {
      _state = State::idle;
      ui::View::setHidden(true);
    }
  }
  // The refresh itself waits until the list has sprung back to its top. The flag keeps later
  // scroll events from starting it again.
  if (_state == State::refreshing && y >= 0 && !_refreshStarted) {
    _refreshStarted = true;
    if (_startBlock) _startBlock();
  }
}

void RefreshIamgeView::startSpinning() {
  std::weak_ptr<RefreshIamgeView> weak = std::static_pointer_cast<RefreshIamgeView>(sharedView());
  // Common mode keeps the timer firing while a scroll view tracks a touch.
  _spinTimer = foundation::Timer::repeating(kSpinInterval, foundation::guard(weak, [this] { spinTick(); }),
                                            foundation::RunLoopMode::Common);
}

void RefreshIamgeView::spinTick() {
  // Forty ticks of 0.01 s make one full turn, about 0.4 s.
  turnTo(_angle + std::numbers::pi / 20);
  if (_state != State::ending) return;
  _spinTimer.invalidate();
  std::weak_ptr<RefreshIamgeView> weak = std::static_pointer_cast<RefreshIamgeView>(sharedView());
  ui::View::animate(kFadeDuration, [weak] {
    if (auto view = weak.lock()) view->setAlpha(0);
  });
}

void RefreshIamgeView::endRefresh() {
  // In other states the call does nothing, so an end without a running refresh can't start the
  // fade.
  if (_state == State::refreshing) _state = State::ending;
}

void RefreshIamgeView::setAlpha(double alpha) {
  ui::View::setAlpha(alpha);
  // The fade in spinTick ends up here. Until the timer fires the state stays ending, and scroll
  // events leave the picture alone.
  if (_state != State::ending || alpha != 0) return;
  std::weak_ptr<RefreshIamgeView> weak = std::static_pointer_cast<RefreshIamgeView>(sharedView());
  _resetTimer = foundation::Timer::once(kResetDelay, foundation::guard(weak, [this] {
                                          _state = State::idle;
                                          _refreshStarted = false;
                                        }));
}
