// Draws a view's kept drawing (graphics::BackingStore) on the background
// queue ahead of the frame that shows it, for a view whose drawing can be
// made from values copied on the main thread: the frame then copies the
// pixels instead of drawing them (outlined text, a full-screen page). The
// drawing is placed on the device pixels the view's bounds have in the
// window now, so a view that moves on whole device pixels keeps it. It is
// kept only when the view's layer was not asked to redraw meanwhile; a frame
// that finds no drawing for its own placement draws it itself, as it always
// could.
#pragma once

#include <functional>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

namespace ui {

class KeptDrawingAhead {
 public:
  // What the view draws in its bounds, from values it holds (it runs off
  // the main thread).
  using Drawing = std::function<void(graphics::DrawingContext& context, const Rect& bounds)>;

  // Main thread; nothing when view is not in a window. Until the drawing is
  // made, a frame drawn ahead leaves a view never drawn yet out
  // (graphics::BackingStore::awaitsAhead).
  static void draw(const View& view, Drawing drawing);
  // Whether no drawing asked for is still being made.
  static bool isIdle();
};

}  // namespace ui
