/*
 * Writes the picture on the caller's turn as a numbered PNG and posts only the completion to the
 * main queue. Refusal is checked first, then a null picture, then failures of the folder or the
 * write, and the first one met sets the error text.
 */
#include "platform/sdk/PhotoAlbum.h"

#include <system_error>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"

namespace sdk {

namespace {

std::unique_ptr<PhotoAlbum>& albumSlot() {
  static std::unique_ptr<PhotoAlbum> shared;
  return shared;
}

}  // namespace

PhotoAlbum& PhotoAlbum::shared() {
  auto& slot = albumSlot();
  if (!slot) slot.reset(new PhotoAlbum());
  return *slot;
}

void PhotoAlbum::resetForTesting() { albumSlot().reset(new PhotoAlbum()); }

std::filesystem::path PhotoAlbum::folder() const { return foundation::Sandbox::homeDirectory() / "Photos"; }

void PhotoAlbum::save(const std::shared_ptr<const graphics::Image>& image, Completion completion) {
  std::string error;
  if (_denied) {
    error = "The user refused the app the photo album.";
  } else if (!image) {
    error = "There is no picture to save.";
  } else {
    std::error_code made;
    std::filesystem::create_directories(folder(), made);
    // Pictures of earlier runs keep their names.
    std::filesystem::path path;
    // The search starts from the number of files saved by this object: with two saved, IMG_3.png
    // is tried first, and IMG_4.png if that exists.
    std::size_t number = _saved.size();
    std::error_code looked;
    do {
      path = folder() / ("IMG_" + std::to_string(++number) + ".png");
    } while (std::filesystem::exists(path, looked));
    // A folder that could not be made is remembered in its own error code, which the name search
    // does not overwrite.
    if (made || !image->writePNG(path)) {
      error = "The picture could not be written to the album.";
    } else {
      _saved.push_back(path);
    }
  }
  if (!completion) return;
  foundation::dispatch::main().async([completion = std::move(completion), error] { completion(error); });
}

}  // namespace sdk
