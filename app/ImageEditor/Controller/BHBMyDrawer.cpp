/*
 * Turns one-finger drags into freehand strokes, each in a shape layer of its own. Touching down
 * starts a path and its layer and reports the layer through onSlayerChange; moving extends that
 * same path. _path and _slayer hold the latest stroke and stay set until the next one replaces
 * them. Moves and ends with several fingers are passed to the superview instead.
 */
#include "app/ImageEditor/Controller/BHBMyDrawer.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Touch.h"

std::shared_ptr<BHBMyDrawer> BHBMyDrawer::create(const foundation::Rect& frame) {
  return std::shared_ptr<BHBMyDrawer>(new BHBMyDrawer(frame));
}

BHBMyDrawer::BHBMyDrawer(const foundation::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::clear());
}

graphics::BezierPath BHBMyDrawer::paintPathWithLineWidth(double width, foundation::Point start) {
  graphics::BezierPath path;
  path.setLineWidth(width);
  path.setLineCap(graphics::BezierPath::LineCap::round);
  path.setLineJoin(graphics::BezierPath::LineJoin::round);
  path.moveTo(start);
  return path;
}

std::size_t BHBMyDrawer::touchCount(const ui::TouchSet& touches, const ui::Event* event) {
  // The touches argument holds just the fingers that changed, the event all that are down: with
  // one resting and one moving that is 1 against 2. Counting by the event keeps such a move from
  // drawing.
  return event ? event->allTouches().size() : touches.size();
}

foundation::Point BHBMyDrawer::pointWithTouches(const ui::TouchSet& touches) const {
  return touches.empty() ? foundation::Point{} : touches.front()->locationInView(this);
}

void BHBMyDrawer::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
  // A second finger coming down starts no stroke.
  if (touchCount(touches, event) != 1) return;
  _path = paintPathWithLineWidth(_width, pointWithTouches(touches));
  auto shape = ui::ShapeLayer::create();
  shape->setPath(*_path);
  shape->setBackgroundColor(graphics::Color::clear());
  shape->setFillColor(graphics::Color::clear());
  shape->setLineCap(graphics::BezierPath::LineCap::round);
  shape->setLineJoin(graphics::BezierPath::LineJoin::round);
  shape->setStrokeColor(graphics::Color::whiteColor());
  shape->setLineWidth(_width);
  shape->setFrame(bounds());
  layer()->addSublayer(shape);
  _slayer = shape;
  if (onSlayerChange) onSlayerChange(shape);
}

void BHBMyDrawer::touchesMoved(const ui::TouchSet& touches, const ui::Event* event) {
  if (touchCount(touches, event) == 1) {
    // A move can arrive with no stroke begun, for example when the first touch came with two
    // fingers.
    if (!_path || !_slayer) return;
    _path->lineTo(pointWithTouches(touches));
    // The layer is handed the path again after each point so that it shows the new segment.
    _slayer->setPath(*_path);
  } else if (auto parent = superview()) {
    parent->touchesMoved(touches, event);
  }
}

void BHBMyDrawer::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
  // A one-finger end needs no work, as the layer already shows the stroke up to its last move.
  if (touchCount(touches, event) >= 2) {
    if (auto parent = superview()) parent->touchesEnded(touches, event);
  }
}
