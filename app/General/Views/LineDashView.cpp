/*
 * Draws a separator by stroking part of a rectangle's outline in a shape layer. The constructor
 * builds the outline once from the bounds, and the setters then change only the dashes, the colour
 * and where the stroke ends.
 */
#include "app/General/Views/LineDashView.h"

#include "platform/graphics/BezierPath.h"
#include "platform/ui/ShapeLayer.h"

std::shared_ptr<LineDashView> LineDashView::create(const ui::Rect& frame) {
  return std::shared_ptr<LineDashView>(new LineDashView(frame));
}

std::shared_ptr<LineDashView> LineDashView::initWithFrame(const ui::Rect& frame, std::vector<double> lineDashPattern,
                                                          double endOffset) {
  auto view = create(frame);
  view->setLineDashPattern(std::move(lineDashPattern));
  view->setEndOffset(endOffset);
  return view;
}

LineDashView::LineDashView(const ui::Rect& frame) : ui::View(frame, ui::ShapeLayer::create()) {
  const ui::Rect bounds = this->bounds();
  // Clockwise from the top-left corner: top edge, right edge, bottom, left.
  graphics::BezierPath outline;
  // Stroke positions are fractions of the whole outline, so the top edge has to come first. For a
  // 300 by 1 view the outline is 602 long and the top edge ends at 300 / 602, about 0.498, just
  // before kStrokeEnd.
  outline.moveTo({bounds.minX(), bounds.minY()});
  outline.lineTo({bounds.maxX(), bounds.minY()});
  outline.lineTo({bounds.maxX(), bounds.maxY()});
  outline.lineTo({bounds.minX(), bounds.maxY()});
  outline.closeSubpath();
  auto shape = shapeLayer();
  shape->setPath(outline);
  shape->setFillColor(graphics::Color::clear());
  shape->setStrokeStart(kStrokeStart);
  shape->setStrokeEnd(kStrokeEnd);
  shape->setLineWidth(frame.height());
}

std::shared_ptr<ui::ShapeLayer> LineDashView::shapeLayer() const {
  // The cast holds because the constructor hands the base class a ShapeLayer.
  return std::static_pointer_cast<ui::ShapeLayer>(layer());
}

void LineDashView::setLineDashPattern(std::vector<double> pattern) {
  _lineDashPattern = std::move(pattern);
  shapeLayer()->setLineDashPattern(_lineDashPattern);
}

void LineDashView::setEndOffset(double endOffset) {
  _endOffset = endOffset;
  // At 0.25 a 300 by 1 view strokes up to 150.5, about half its width. A value outside the range
  // is stored but leaves the stroke end as it was.
  if (endOffset > kStrokeStart && endOffset < kStrokeEnd) shapeLayer()->setStrokeEnd(endOffset);
}

void LineDashView::setBackgroundColor(const graphics::Color& color) { shapeLayer()->setStrokeColor(color); }

const graphics::Color& LineDashView::backgroundColor() const { return shapeLayer()->strokeColor(); }
