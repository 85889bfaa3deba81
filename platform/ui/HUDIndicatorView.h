// The small drawings inside a progress HUD: a filling pie, a ring, a bar,
// and the check mark, cross and "i" of the success, error and info states.
// Drawn in `color` by the renderer (see draw()).
#pragma once

#include <memory>

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace ui {

class HUDIndicatorView : public View {
 public:
  enum class Kind { pie, ring, bar, checkmark, cross, info };

  static std::shared_ptr<HUDIndicatorView> create(Kind kind);

  Kind kind() const { return _kind; }
  void setKind(Kind kind);
  // 0...1; values outside are clamped.
  double progress() const { return _progress; }
  void setProgress(double progress);
  const graphics::Color& color() const { return _color; }
  void setColor(const graphics::Color& color);
  // The unfilled part of a ring or bar.
  const graphics::Color& trackColor() const { return _trackColor; }
  void setTrackColor(const graphics::Color& color);

  // 37 x 37 for pie and ring, 120 x 20 for the bar, 28 x 28 for the marks.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return sizeThatFits({}); }
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;
  // Its marks are stroked inside its bounds.
  std::optional<double> drawingReach() const override { return 0; }

 protected:
  explicit HUDIndicatorView(Kind kind);

 private:
  Kind _kind;
  double _progress = 0;
  graphics::Color _color = graphics::Color::whiteColor();
  graphics::Color _trackColor = graphics::Color::whiteColor().withAlpha(0.1);
};

}  // namespace ui
