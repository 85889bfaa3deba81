// What the screen shows: the application's visible windows, lowest level
// first, drawn into one picture of the screen's size (ui::WindowCompositor).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/graphics/Forward.h"

class WindowPicture {
 public:
  // A scale of 0 takes the device's.
  static std::shared_ptr<const graphics::Image> render(double scale = 0);
  // Creates the folder; false when nothing could be written.
  static bool writePNG(const std::filesystem::path& path, double scale = 0);
  static bool writePNG(const graphics::Image& picture, const std::filesystem::path& path);
};
