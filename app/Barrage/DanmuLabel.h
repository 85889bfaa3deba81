// An older barrage label that moves itself: made from a comment element, it
// enters beyond the right edge of a screen rectangle in a given row and
// slides left until it is out of sight, then leaves its superview. It draws
// as BarrageLabel does. The barrage engine uses BarrageCell instead.
#pragma once

#include <memory>

#include "app/Barrage/BarrageLabel.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Animation.h"

class DanmuLabel : public BarrageLabel, public ui::AnimationDelegate {
 public:
  static constexpr const char* kTranslationKey = "translation";
  static constexpr double kFontSize = 17;

  // A label for the element's decoded "content" in its "rgb" colour, in row
  // number (0 the first, a quarter of the way down the rectangle), moving at
  // speed points per second (read as a floating-point number) across rect.
  // Nothing for a speed that is not above 0. The caller adds it to a view.
  static std::shared_ptr<DanmuLabel> creatADanmuLabel(const foundation::Value& element, long number,
                                                      const foundation::Value& speed, const foundation::Rect& rect);
  // How far beyond the right edge a label starts: 100 to 199 points.
  static double creatAOffset();

  // The slide's end takes the label off its superview.
  void animationDidStop(const ui::Animation& animation, bool finished) override;

 private:
  explicit DanmuLabel(const foundation::Rect& frame) : BarrageLabel(frame) {}
};
