/*
 * Strokes a full faint circle, then over it an arc that grows clockwise from the top. The progress
 * text is latched on the first draw and turned into an end angle, so both strokes and the reported
 * reach rest on the same fixed centre, radius and line width.
 */
#include "app/BOOK/Unlock/UnLockCountDownView.h"

#include <numbers>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"

namespace {

constexpr foundation::Point kRingCenter{12, 12};
constexpr double kRingRadius = 10;
constexpr double kRingLineWidth = 2;

}  // namespace

std::shared_ptr<UnLockCountDownView> UnLockCountDownView::create(const foundation::Rect& frame) {
  auto view = std::shared_ptr<UnLockCountDownView>(new UnLockCountDownView());
  view->setFrame(frame);
  view->setBackgroundColor(graphics::Color::clear());
  return view;
}

// Each percent adds a hundredth of a turn to the top angle: "25" gives 0 (three o'clock), "50"
// gives pi/2 (six o'clock).
double UnLockCountDownView::progressEndAngle(const std::string& percentage) {
  const int progress = foundation::intValue(foundation::Value(percentage));
  return -std::numbers::pi / 2 + 2 * std::numbers::pi * progress / 100.0;
}

// The ring keeps its place and size, whatever the bounds.
std::optional<double> UnLockCountDownView::drawingReach() const {
  // Half the stroke lies outside the circle: 10 + 1 = 11, so the box is 22 x 22 from (1, 1).
  const double outer = kRingRadius + kRingLineWidth / 2;
  return overflowOf(foundation::Rect(kRingCenter.x - outer, kRingCenter.y - outer, 2 * outer, 2 * outer));
}

void UnLockCountDownView::draw(graphics::DrawingContext& context, const foundation::Rect& /*rect*/) const {
  if (!_drawnTime) _drawnTime = _unLockTime;
  auto track = graphics::BezierPath::circle(kRingCenter, kRingRadius);
  track.setLineWidth(kRingLineWidth);
  context.strokePath(track, UIColorUtilitys::red(196, 196, 194, 0.25));

  const double end = progressEndAngle(*_drawnTime);
  // Zero or negative progress leaves just the track.
  if (end <= -std::numbers::pi / 2) return;
  auto arc = graphics::BezierPath::arc(kRingCenter, kRingRadius, -std::numbers::pi / 2, end, true);
  arc.setLineWidth(kRingLineWidth);
  context.strokePath(arc, UIColorUtilitys::changeColorToRGB("ffc107", 0.6));
}
