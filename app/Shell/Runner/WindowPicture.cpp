/*
 * Gets the frame of the visible windows from the shared compositor and writes it as a PNG file,
 * with no state of its own.
 */
#include "app/Shell/Runner/WindowPicture.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/PngCodec.h"
#include "platform/ui/WindowCompositor.h"

std::shared_ptr<const graphics::Image> WindowPicture::render(double scale) {
  return ui::WindowCompositor::shared().renderFrame(scale);
}

bool WindowPicture::writePNG(const std::filesystem::path& path, double scale) {
  std::shared_ptr<const graphics::Image> picture = render(scale);
  return picture && writePNG(*picture, path);
}

bool WindowPicture::writePNG(const graphics::Image& picture, const std::filesystem::path& path) {
  // Taking an error code keeps create_directories from throwing. The code is not read: without the
  // folder, the write below is what reports the failure.
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // Shots are written often and looked at once: the fast encoding.
  return graphics::PngCodec::write(picture, path, graphics::PngCodec::Effort::fast);
}
