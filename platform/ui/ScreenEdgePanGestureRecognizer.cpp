/*
 * Narrows a pan to one that begins at a chosen screen edge. touchesBegan() finds the edge under
 * the first finger, or fails the gesture; shouldBeginWithTranslation() later uses that edge to
 * decide which direction counts as inward. Other tracking is left to PanGestureRecognizer.
 */
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<ScreenEdgePanGestureRecognizer> ScreenEdgePanGestureRecognizer::create(Action action) {
  std::shared_ptr<ScreenEdgePanGestureRecognizer> recognizer(new ScreenEdgePanGestureRecognizer());
  if (action) recognizer->addTarget(std::move(action));
  return recognizer;
}

void ScreenEdgePanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  // The edge is settled while a single touch is active; further fingers do not change it.
  if (state() == State::possible && activeTouches().size() == 1 && !touches.empty()) {
    auto root = touches.front()->window();
    Point point = touches.front()->locationInView(nullptr);
    Rect bounds = root ? root->bounds() : Rect();
    _startEdge = RectEdge::none;
    // Later tests win in a corner: with left and top both allowed, a touch at (5, 5) counts as
    // top. On a root 375 wide, the right edge takes x from 355 on.
    if (contains(_edges, RectEdge::left) && point.x - bounds.minX() <= kEdgeWidth) _startEdge = RectEdge::left;
    if (contains(_edges, RectEdge::right) && bounds.maxX() - point.x <= kEdgeWidth) _startEdge = RectEdge::right;
    if (contains(_edges, RectEdge::top) && point.y - bounds.minY() <= kEdgeWidth) _startEdge = RectEdge::top;
    if (contains(_edges, RectEdge::bottom) && bounds.maxY() - point.y <= kEdgeWidth) _startEdge = RectEdge::bottom;
    if (_startEdge == RectEdge::none) {
      setState(State::failed);
      return;
    }
  }
  PanGestureRecognizer::touchesBegan(touches, event);
}

// Adds to the base's own test that the inward movement must be greater than the sideways one. From
// the left edge (12, 5) begins, while (5, 12) and an exact diagonal do not.
bool ScreenEdgePanGestureRecognizer::shouldBeginWithTranslation(Point translation) const {
  if (!PanGestureRecognizer::shouldBeginWithTranslation(translation)) return false;
  switch (_startEdge) {
    case RectEdge::left:
      return translation.x > std::abs(translation.y);
    case RectEdge::right:
      return -translation.x > std::abs(translation.y);
    case RectEdge::top:
      return translation.y > std::abs(translation.x);
    case RectEdge::bottom:
      return -translation.y > std::abs(translation.x);
    default:
      return false;
  }
}

}  // namespace ui
