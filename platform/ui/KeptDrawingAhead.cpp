#include "platform/ui/KeptDrawingAhead.h"

#include <cmath>
#include <memory>

#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WorkUnderWay.h"

namespace ui {

namespace {

// Each drawing from its asking until it is made (or dropped).
WorkUnderWay& drawingsUnderWay() {
  static WorkUnderWay* drawings = new WorkUnderWay;  // for the whole run
  return *drawings;
}

}  // namespace

bool KeptDrawingAhead::isIdle() { return drawingsUnderWay().isIdle(); }

void KeptDrawingAhead::draw(const View& view, Drawing drawing) {
  auto window = view.window();
  if (!window || !drawing || !graphics::RenderCaches::isEnabled()) return;
  const double scale = foundation::Device::current().screenScale();
  const Rect bounds = view.bounds();
  const Point topLeft = view.convertPoint(bounds.origin, nullptr);
  const Point windowOrigin = window->frame().origin;
  // The fraction of a device pixel the frame will draw the bounds' origin at.
  const double x = (topLeft.x + windowOrigin.x) * scale;
  const double y = (topLeft.y + windowOrigin.y) * scale;
  const Point phase{x - std::floor(x), y - std::floor(y)};
  std::shared_ptr<graphics::BackingStore> store = view.layer()->backingStore();
  const auto version = store->version();
  std::shared_ptr<const void> underWay = drawingsUnderWay().start();
  store->noteMadeAhead(underWay);
  foundation::dispatch::global().async([store, version, scale, bounds, phase, drawing = std::move(drawing),
                                        underWay = std::move(underWay)] {
    // A scratch picture of a pixel at the screen's scale.
    auto scratch = graphics::BitmapContext::begin({1, 1}, false, scale);
    if (!scratch) return;
    graphics::DrawingContext& context = scratch->context();
    context.translate(phase.x / scale - bounds.x(), phase.y / scale - bounds.y());
    store->drawAhead(version, context, bounds, [&](graphics::DrawingContext& kept) { drawing(kept, bounds); });
  });
}

}  // namespace ui
