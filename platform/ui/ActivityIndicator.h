// A spinning wheel that shows work in progress. Stopped, it hides itself
// when hidesWhenStopped (the default).
#pragma once

#include "platform/ui/View.h"

namespace ui {

class ActivityIndicator : public View {
 public:
  enum class Style { whiteLarge, white, gray };

  static std::shared_ptr<ActivityIndicator> create(Style style = Style::white);

  Style style() const { return _style; }
  void setStyle(Style style);
  const graphics::Color& color() const { return _color; }
  void setColor(const graphics::Color& color);
  bool hidesWhenStopped() const { return _hidesWhenStopped; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return _animating; }

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return sizeThatFits({}); }
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;
  // Its spokes stay inside its bounds.
  std::optional<double> drawingReach() const override { return 0; }

 protected:
  explicit ActivityIndicator(Style style);

 private:
  static graphics::Color defaultColor(Style style);

  Style _style;
  graphics::Color _color;
  bool _hidesWhenStopped = true;
  bool _animating = false;
};

}  // namespace ui
