// Recognises a quick stroke in one of the allowed directions: the fingers
// travel kMinimumDistance points mostly along that direction within
// kMaximumDuration seconds of going down.
#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/OptionSet.h"

namespace ui {

enum class SwipeDirection : unsigned { right = 1, left = 2, up = 4, down = 8 };

template <>
struct EnableOptionSet<SwipeDirection> : std::true_type {};

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kMinimumDistance = 50;
  static constexpr double kMaximumDuration = 0.5;

  static std::shared_ptr<SwipeGestureRecognizer> create(Action action = nullptr);

  SwipeDirection direction() const { return _direction; }
  void setDirection(SwipeDirection direction) { _direction = direction; }
  int numberOfTouchesRequired() const { return _touchesRequired; }
  void setNumberOfTouchesRequired(int touches) { _touchesRequired = std::max(1, touches); }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 protected:
  SwipeGestureRecognizer() = default;

 private:
  SwipeDirection _direction = SwipeDirection::right;
  int _touchesRequired = 1;
  Point _start;
  double _startTime = 0;
};

}  // namespace ui
