// One text of the marquee with its measured size and the time its slide takes.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"

class KPMarqueeLabelModel {
 public:
  static constexpr double kFontSize = 11;
  // Points per second of the slide.
  static constexpr double kSlideSpeed = 75;

  static std::shared_ptr<KPMarqueeLabelModel> create(std::string text);

  const std::string& text() const { return _text; }
  // Also measures the text (system font 11, no width or height limit).
  void setText(std::string text);
  foundation::Size size() const { return _size; }
  // The width over 75, in seconds.
  double duration() const { return _duration; }

 private:
  KPMarqueeLabelModel() = default;

  std::string _text;
  foundation::Size _size;
  double _duration = 0;
};
