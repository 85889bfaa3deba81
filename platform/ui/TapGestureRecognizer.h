// Recognises taps: numberOfTapsRequired taps of numberOfTouchesRequired
// fingers, each lifted within kAllowableMovement of where it went down, and
// each tap starting within kTapInterval of the last one's lift-off. A tap
// short of the required count fails when that interval passes.
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kAllowableMovement = 10;
  static constexpr double kTapInterval = 0.35;

  static std::shared_ptr<TapGestureRecognizer> create(Action action = nullptr);

  int numberOfTapsRequired() const { return _tapsRequired; }
  void setNumberOfTapsRequired(int taps) { _tapsRequired = std::max(1, taps); }
  int numberOfTouchesRequired() const { return _touchesRequired; }
  void setNumberOfTouchesRequired(int touches) { _touchesRequired = std::max(1, touches); }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 protected:
  TapGestureRecognizer() = default;
  void reset() override;
  bool isAwaitingMoreTouches() const override { return _waitTimer.isValid(); }

 private:
  int _tapsRequired = 1;
  int _touchesRequired = 1;
  int _tapsDone = 0;
  std::size_t _touchesInTap = 0;
  Point _tapStart;
  foundation::Timer _waitTimer;
};

}  // namespace ui
