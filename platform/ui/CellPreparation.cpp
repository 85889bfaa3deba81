/*
 * Readies list cells ahead of scrolling. The first helpers turn movement into a direction, the
 * next screenful and an area to cover per pass; prepare() lays a cell out and readies its
 * pictures, while draw() readies its kept drawings without laying it out, so it relies on layout
 * already done. Both use a throwaway context placed like the list's content on screen.
 */
#include "platform/ui/CellPreparation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/foundation/Device.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"

namespace ui {

// Moving from (0, 100) to (5, 130) gives (0, 1). The larger movement wins, a tie counts as
// vertical, and no movement keeps the last direction.
Point CellPreparation::direction(Point from, Point to, Point last) {
  const double down = to.y - from.y;
  const double right = to.x - from.x;
  if (down == 0 && right == 0) return last;
  if (std::abs(down) >= std::abs(right)) return {0, down > 0 ? 1.0 : -1.0};
  return {right > 0 ? 1.0 : -1.0, 0};
}

std::optional<Rect> CellPreparation::areaAhead(const ScrollView& list, Point direction) {
  const Rect shown = list.bounds();
  if (direction.y != 0) {
    const double top = direction.y > 0 ? shown.maxY() : shown.minY() - shown.height();
    return Rect(shown.x(), top, shown.width(), shown.height());
  }
  if (direction.x != 0) {
    const double left = direction.x > 0 ? shown.maxX() : shown.minX() - shown.width();
    return Rect(left, shown.y(), shown.width(), shown.height());
  }
  return std::nullopt;
}

double CellPreparation::areaPerPass(const ScrollView& list, Point moved) {
  const Rect shown = list.bounds();
  const double eighth = shown.width() * shown.height() / 8;
  // Under a finger the frames stay light; a jump of a screen or more passes
  // the rows readied before.
  if (!list.isDecelerating() || std::abs(moved.y) >= shown.height() || std::abs(moved.x) >= shown.width()) {
    return eighth;
  }
  const double broughtIn = std::abs(moved.y) * shown.width() + std::abs(moved.x) * shown.height();
  // On a 320 by 480 list the floor is 19200; gliding 40 points down brings in 12800, so twice
  // that, 25600, keeps the readied area growing faster than it is used up.
  return std::max(eighth, 2 * broughtIn);
}

bool CellPreparation::makesCellsAhead(const ScrollView& list) { return list.isDragging() || list.isDecelerating(); }

void CellPreparation::prepare(View& cell, const ScrollView& list) {
  // The render tree is built from the cell as it stands, so layout and text have to come first.
  cell.layoutIfNeeded();
  layOutText(cell);
  const auto tree = ViewRenderer::renderTree(cell);
  withContentPlacement(list, [&tree](graphics::DrawingContext& context) {
    graphics::Renderer::preparePicturesAhead(*tree, context);
  });
}

void CellPreparation::draw(const View& cell, const ScrollView& list) {
  const auto tree = ViewRenderer::renderTree(cell);
  withContentPlacement(list, [&tree](graphics::DrawingContext& context) {
    graphics::Renderer::drawKeptDrawingsAhead(*tree, context);
  });
}

void CellPreparation::withContentPlacement(const ScrollView& list,
                                           const std::function<void(graphics::DrawingContext&)>& work) {
  auto window = list.window();
  if (!window) return;
  // Where the list's content is drawn on the screen, its own offset on whole
  // device pixels as the renderer places scrolled content.
  const double scale = foundation::Device::current().screenScale();
  const Point offset = list.bounds().origin;
  const Point listTopLeft = list.convertPoint(offset, nullptr);
  const Point windowOrigin = window->frame().origin;
  // At scale 2, with the window at the origin, a list 64 points down scrolled to 100.3 gives 128 -
  // 201 = -73 pixels, a shift of -36.5 points.
  const double x = (listTopLeft.x + windowOrigin.x) * scale - std::round(offset.x * scale);
  const double y = (listTopLeft.y + windowOrigin.y) * scale - std::round(offset.y * scale);
  // A scratch picture of a pixel or two at the screen's scale.
  auto scratch = graphics::BitmapContext::begin({1, 1}, false, scale);
  if (!scratch) return;
  graphics::DrawingContext& context = scratch->context();
  context.translate(x / scale, y / scale);
  work(context);
}

void CellPreparation::layOutText(const View& view) {
  // The negated test also skips an alpha that is not a number; a skipped view takes its subviews
  // with it.
  if (view.isHidden() || !(view.alpha() > 0)) return;
  if (const auto* label = dynamic_cast<const Label*>(&view)) (void)label->drawnText();
  for (const auto& subview : view.subviews()) layOutText(*subview);
}

}  // namespace ui
