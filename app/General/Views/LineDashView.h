// A dashed or solid separator line drawn by the view's own shape layer
// along the top edge of its bounds, as thick as the view is high. The line's
// colour is set through this class's setBackgroundColor.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

class LineDashView : public ui::View {
 public:
  static constexpr double kStrokeStart = 0.001;
  static constexpr double kStrokeEnd = 0.499;

  static std::shared_ptr<LineDashView> create(const ui::Rect& frame);
  static std::shared_ptr<LineDashView> initWithFrame(const ui::Rect& frame, std::vector<double> lineDashPattern,
                                                     double endOffset);

  const std::vector<double>& lineDashPattern() const { return _lineDashPattern; }
  // Painted and unpainted lengths in turn; empty for a solid line.
  void setLineDashPattern(std::vector<double> pattern);
  double endOffset() const { return _endOffset; }
  // Shortens the line when strictly between 0.001 and 0.499.
  void setEndOffset(double endOffset);
  // The line's colour (the view keeps no background colour of its own).
  void setBackgroundColor(const graphics::Color& color);
  const graphics::Color& backgroundColor() const;

  std::shared_ptr<ui::ShapeLayer> shapeLayer() const;

 protected:
  explicit LineDashView(const ui::Rect& frame);

 private:
  std::vector<double> _lineDashPattern;
  double _endOffset = 0;
};
