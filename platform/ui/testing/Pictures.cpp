/*
 * Compares two pictures pixel by pixel and uses that to hold the compositor's next frame against a
 * full redraw. The redraw switches the render caches off, lays out each visible window, draws its
 * snapshot over black and puts the cache setting back. The compositor renders first, with the
 * caches as they were, and its frame counter before and after tells whether it drew.
 */
#include "platform/ui/testing/Pictures.h"

#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Device.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"

namespace ui::testing {

PictureDifference comparePictures(const graphics::Image& first, const graphics::Image& second) {
  PictureDifference difference;
  difference.sameSize = first.pixelWidth() == second.pixelWidth() && first.pixelHeight() == second.pixelHeight();
  // The counts stay zero here, yet identical() and within() still answer false, because both ask
  // for sameSize first.
  if (!difference.sameSize) return difference;
  for (int y = 0; y < first.pixelHeight(); ++y) {
    for (int x = 0; x < first.pixelWidth(); ++x) {
      const std::uint32_t a = first.pixelAt(x, y);
      const std::uint32_t b = second.pixelAt(x, y);
      if (a == b) continue;
      if (difference.differingPixels++ == 0) {
        difference.firstDifference = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
      // Compares the four bytes apart, so a small change in a high byte does not look huge:
      // 0xff102030 against 0xff102233 differs by 0, 0, 2 and 3, which gives 3.
      for (int shift = 0; shift < 32; shift += 8) {
        const int byteA = static_cast<int>((a >> shift) & 0xff);
        const int byteB = static_cast<int>((b >> shift) & 0xff);
        difference.largestDifference = std::max(difference.largestDifference, std::abs(byteA - byteB));
      }
    }
  }
  return difference;
}

std::string PictureDifference::description() const {
  if (!sameSize) return "the pictures differ in size";
  return std::to_string(differingPixels) + " pixels differ by up to " + std::to_string(largestDifference) +
         ", first at " + firstDifference;
}

std::shared_ptr<const graphics::Image> renderScreenAfresh(double scale) {
  if (scale <= 0) scale = foundation::Device::current().screenScale();
  // The setting is shared, so the earlier value is remembered and restored rather than simply set
  // to true. A return added before the restore would leave the caches off for later drawing.
  const bool kept = graphics::RenderCaches::isEnabled();
  graphics::RenderCaches::setEnabled(false);
  const Rect screen = Screen::mainScreen().bounds();
  auto bitmap = graphics::BitmapContext::begin(screen.size, true, scale);
  if (bitmap) {
    graphics::DrawingContext& context = bitmap->context();
    context.fillRect(screen, graphics::Color::black());
    for (const auto& window : Application::shared()->windows()) {
      if (!window->isVisible()) continue;
      window->layoutIfNeeded();
      if (auto picture = ViewRenderer::snapshot(*window, scale)) context.drawImage(*picture, window->frame());
    }
  }
  graphics::RenderCaches::setEnabled(kept);
  return bitmap ? bitmap->image() : nullptr;
}

NextFrame drawNextFrame(double scale) {
  auto& compositor = WindowCompositor::shared();
  const std::size_t drawnBefore = compositor.drawnFrameCount();
  NextFrame next;
  auto frame = compositor.renderFrame(scale);
  next.drew = compositor.drawnFrameCount() != drawnBefore;
  auto fresh = renderScreenAfresh(scale);
  // When either picture is missing, againstFresh keeps its defaults, and sameSize being false
  // makes it read as not identical.
  if (frame && fresh) next.againstFresh = comparePictures(*frame, *fresh);
  return next;
}

}  // namespace ui::testing
