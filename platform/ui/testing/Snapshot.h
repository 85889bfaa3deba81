// Pictures of a view tree for a person to look at.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace ui::testing {

// Lays the tree out, then draws the view in its own bounds (scale 0: the
// device's).
std::shared_ptr<const graphics::Image> snapshot(const std::shared_ptr<View>& view, double scale = 0);
bool renderToPNG(const std::shared_ptr<View>& view, const std::filesystem::path& path, double scale = 0);

// Copies a rendered picture into the folder named by BRIMEL_SCREENSHOT_DIR,
// under name, so a person can look at it after the run; does nothing when the
// variable is not set.
void keepScreenshot(const std::filesystem::path& picture, const std::string& name);

}  // namespace ui::testing
