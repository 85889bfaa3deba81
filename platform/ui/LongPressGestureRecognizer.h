// Recognises a finger held still: began after minimumPressDuration with the
// fingers within allowableMovement of where they went down, changed while
// they move afterwards, ended when they lift.
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/GestureRecognizer.h"

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  static std::shared_ptr<LongPressGestureRecognizer> create(Action action = nullptr);

  double minimumPressDuration() const { return _minimumPressDuration; }
  void setMinimumPressDuration(double seconds) { _minimumPressDuration = seconds; }
  double allowableMovement() const { return _allowableMovement; }
  void setAllowableMovement(double points) { _allowableMovement = points; }
  int numberOfTouchesRequired() const { return _touchesRequired; }
  void setNumberOfTouchesRequired(int touches) { _touchesRequired = std::max(1, touches); }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 protected:
  LongPressGestureRecognizer() = default;
  void reset() override;

 private:
  double _minimumPressDuration = 0.5;
  double _allowableMovement = 10;
  int _touchesRequired = 1;
  Point _start;
  foundation::Timer _timer;
};

}  // namespace ui
