// Recognises a drag: began once the fingers have moved more than kHysteresis
// points, changed on every move, ended when they lift. The translation is
// measured from where the fingers went down (or from the last
// setTranslation); the velocity from the last two moves, in points per second.
#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kHysteresis = 10;

  static std::shared_ptr<PanGestureRecognizer> create(Action action = nullptr);

  std::size_t minimumNumberOfTouches() const { return _minimumTouches; }
  void setMinimumNumberOfTouches(std::size_t touches) { _minimumTouches = std::max<std::size_t>(1, touches); }
  std::size_t maximumNumberOfTouches() const { return _maximumTouches; }
  void setMaximumNumberOfTouches(std::size_t touches) { _maximumTouches = touches; }

  // In a view's coordinate directions (nullptr: the root's).
  Point translationInView(const View* view) const;
  void setTranslation(Point translation, const View* view);
  Point velocityInView(const View* view) const;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 protected:
  PanGestureRecognizer() = default;
  void reset() override;
  // Whether a movement so far may begin the gesture; the screen-edge pan
  // narrows it.
  virtual bool shouldBeginWithTranslation(Point translation) const;
  // Root-coordinate vector into a view's directions.
  Point vectorInView(Point vector, const View* view) const;

 private:
  std::size_t _minimumTouches = 1;
  std::size_t _maximumTouches = static_cast<std::size_t>(-1);
  Point _origin;       // root coordinates
  Point _current;      // root coordinates
  Point _velocity;     // root directions, points per second
  double _lastTime = 0;
  bool _tracking = false;
};

}  // namespace ui
