// Recognises two fingers moving apart or together: began once their distance
// has changed by more than kHysteresis points; scale is the distance now over
// the distance when they both went down.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PinchGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kHysteresis = 4;

  static std::shared_ptr<PinchGestureRecognizer> create(Action action = nullptr);

  double scale() const { return _scale; }
  void setScale(double scale);
  // Scale per second.
  double velocity() const { return _velocity; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 protected:
  PinchGestureRecognizer() = default;
  void reset() override;

 private:
  double distance() const;

  double _startDistance = 0;
  double _scale = 1;
  double _velocity = 0;
  double _lastTime = 0;
};

}  // namespace ui
