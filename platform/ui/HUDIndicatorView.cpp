/*
 * Draws progress shapes and status marks as vector paths worked out from the current bounds, so
 * they follow whatever frame the view has. The setters store a value and ask for a redraw; draw()
 * then reads the kind, progress and colours and draws one shape. Progress counts in the pie, ring
 * and bar, while the marks ignore it.
 */
#include "platform/ui/HUDIndicatorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"

namespace ui {

namespace {

constexpr double kLineWidth = 2;
constexpr double kMarkLineWidth = 3;
constexpr double kStartAngle = -std::numbers::pi / 2;

graphics::BezierPath stroked(graphics::BezierPath path, double width) {
  path.setLineWidth(width);
  path.setLineCap(graphics::BezierPath::LineCap::round);
  path.setLineJoin(graphics::BezierPath::LineJoin::round);
  return path;
}

}  // namespace

std::shared_ptr<HUDIndicatorView> HUDIndicatorView::create(Kind kind) {
  std::shared_ptr<HUDIndicatorView> view(new HUDIndicatorView(kind));
  // The constructor leaves the frame empty, so the size comes from the kind here.
  view->sizeToFit();
  return view;
}

HUDIndicatorView::HUDIndicatorView(Kind kind) : View(Rect()), _kind(kind) { setOpaque(false); }

void HUDIndicatorView::setKind(Kind kind) {
  _kind = kind;
  setNeedsDisplay();
}

void HUDIndicatorView::setProgress(double progress) {
  _progress = std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

void HUDIndicatorView::setColor(const graphics::Color& color) {
  _color = color;
  setNeedsDisplay();
}

void HUDIndicatorView::setTrackColor(const graphics::Color& color) {
  _trackColor = color;
  setNeedsDisplay();
}

Size HUDIndicatorView::sizeThatFits(Size /*size*/) const {
  switch (_kind) {
    case Kind::pie:
    case Kind::ring: return {37, 37};
    case Kind::bar: return {120, 20};
    default: return {28, 28};
  }
}

void HUDIndicatorView::draw(graphics::DrawingContext& context, const Rect& /*rect*/) const {
  // Strokes are centred on their path, so this inset keeps even the 3-wide ones, which reach 1.5
  // outwards, within the bounds.
  Rect box = bounds().insetBy(kLineWidth, kLineWidth);
  Point center = box.center();
  double radius = std::min(box.width(), box.height()) / 2;
  // Angles start at twelve o'clock, so a progress of 0.25 ends at angle 0, three o'clock, and 1
  // makes a full turn.
  double end = kStartAngle + 2 * std::numbers::pi * _progress;
  switch (_kind) {
    case Kind::pie: {
      context.strokePath(stroked(graphics::BezierPath::circle(center, radius), kLineWidth), _color);
      if (_progress > 0) {
        graphics::BezierPath slice;
        slice.moveTo(center);
        // In a 37 x 37 view the outline has radius 16.5 and reaches in to 15.5, while the slice
        // has radius 14.5, which leaves a gap of 1 between them.
        slice.addArc(center, radius - kLineWidth, kStartAngle, end, true);
        slice.closeSubpath();
        context.fillPath(slice, _color);
      }
      break;
    }
    case Kind::ring: {
      context.strokePath(stroked(graphics::BezierPath::circle(center, radius), kMarkLineWidth), _trackColor);
      // Without this test the round caps could leave a dot at the top for zero progress.
      if (_progress > 0) {
        context.strokePath(stroked(graphics::BezierPath::arc(center, radius, kStartAngle, end, true), kMarkLineWidth),
                           _color);
      }
      break;
    }
    case Kind::bar: {
      double corner = box.height() / 2;
      context.strokePath(stroked(graphics::BezierPath::roundedRect(box, corner), kLineWidth), _color);
      // At 120 x 20 the box is 116 x 16 and this inset of 3 leaves 110 x 10, so half progress
      // fills 55 from the left.
      Rect inner = box.insetBy(kLineWidth * 1.5, kLineWidth * 1.5);
      inner.size.width *= _progress;
      if (inner.width() > 0) context.fillPath(graphics::BezierPath::roundedRect(inner, inner.height() / 2), _color);
      break;
    }
    case Kind::checkmark: {
      graphics::BezierPath path;
      path.moveTo({box.x() + box.width() * 0.15, box.y() + box.height() * 0.55});
      path.lineTo({box.x() + box.width() * 0.40, box.y() + box.height() * 0.80});
      path.lineTo({box.x() + box.width() * 0.88, box.y() + box.height() * 0.22});
      context.strokePath(stroked(path, kMarkLineWidth), _color);
      break;
    }
    case Kind::cross: {
      graphics::BezierPath path;
      Rect inner = box.insetBy(box.width() * 0.18, box.height() * 0.18);
      path.moveTo(inner.origin);
      path.lineTo({inner.maxX(), inner.maxY()});
      path.moveTo({inner.maxX(), inner.minY()});
      path.lineTo({inner.minX(), inner.maxY()});
      context.strokePath(stroked(path, kMarkLineWidth), _color);
      break;
    }
    case Kind::info: {
      context.strokePath(stroked(graphics::BezierPath::circle(center, radius), kLineWidth), _color);
      graphics::BezierPath stem;
      stem.moveTo({center.x, center.y - radius * 0.1});
      stem.lineTo({center.x, center.y + radius * 0.5});
      context.strokePath(stroked(stem, kMarkLineWidth), _color);
      // In a 28 x 28 view the dot has radius 2 around y 8.6 and ends at 10.6; the stem's round cap
      // starts at 11.3, so the two stay apart.
      context.fillPath(graphics::BezierPath::circle({center.x, center.y - radius * 0.45}, kMarkLineWidth / 1.5),
                       _color);
      break;
    }
  }
}

}  // namespace ui
