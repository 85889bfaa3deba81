/*
 * Lays out the whole tree from its root before ViewRenderer draws one view, and copies finished
 * pictures to a folder chosen by the environment.
 */
#include "platform/ui/testing/Snapshot.h"

#include <cstdlib>

#include "platform/ui/ViewRenderer.h"

namespace ui::testing {

std::shared_ptr<const graphics::Image> snapshot(const std::shared_ptr<View>& view, double scale) {
  if (!view) return nullptr;
  view->rootView()->layoutIfNeeded();
  return ViewRenderer::snapshot(*view, scale);
}

bool renderToPNG(const std::shared_ptr<View>& view, const std::filesystem::path& path, double scale) {
  if (!view) return false;
  view->rootView()->layoutIfNeeded();
  return ViewRenderer::writePNG(*view, path, scale);
}

void keepScreenshot(const std::filesystem::path& picture, const std::string& name) {
  const char* folder = std::getenv("BRIMEL_SCREENSHOT_DIR");
  // An empty variable counts as unset, and a name with a slash is refused so it cannot point into
  // a subfolder.
  if (!folder || !*folder || name.find('/') != std::string::npos) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Errors go into the local code and are dropped, so a failed copy does not throw.
  std::filesystem::copy_file(picture, std::filesystem::path(folder) / name,
                             std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace ui::testing
