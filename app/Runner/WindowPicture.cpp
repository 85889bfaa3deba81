/*
 * Draws the app's visible windows into one bitmap of the main screen's size, over black, and can
 * save the result as a PNG. Windows are drawn in the application's order, so a later one covers an
 * earlier one.
 */
#include "app/Runner/WindowPicture.h"

#include "platform/foundation/Device.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

std::shared_ptr<const graphics::Image> WindowPicture::render(double scale) {
  // Zero or a negative scale means the device's own.
  if (scale <= 0) scale = foundation::Device::current().screenScale();
  const foundation::Rect screen = ui::Screen::mainScreen().bounds();
  auto bitmap = graphics::BitmapContext::begin(screen.size, true, scale);
  if (!bitmap) return nullptr;
  graphics::DrawingContext& context = bitmap->context();
  context.fillRect(screen, graphics::Color::black());
  for (const auto& window : ui::Application::shared()->windows()) {
    if (!window->isVisible()) continue;
    // Pending layout is done first, so the snapshot shows current frames.
    window->layoutIfNeeded();
    std::shared_ptr<const graphics::Image> picture = ui::ViewRenderer::snapshot(*window, scale);
    if (picture) context.drawImage(*picture, window->frame());
  }
  return bitmap->image();
}

bool WindowPicture::writePNG(const std::filesystem::path& path, double scale) {
  std::shared_ptr<const graphics::Image> picture = render(scale);
  if (!picture) return false;
  // With an error code the call does not throw; the code is not read, and the result comes from
  // writing the picture.
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  return picture->writePNG(path);
}
