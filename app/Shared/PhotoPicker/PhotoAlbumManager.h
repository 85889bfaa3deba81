// Saves a picture into the photo library and files it into a named album,
// made when it does not exist yet. The completion gets the saved asset, or
// an error text when the library refused (no access, a failed write).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Forward.h"

namespace sdk {
class PhotoAsset;
}

class PhotoAlbumManager {
 public:
  using Completion = std::function<void(std::shared_ptr<sdk::PhotoAsset> asset, const std::string& error)>;

  static PhotoAlbumManager& sharedManager();

  void saveImage(const std::shared_ptr<const graphics::Image>& image, const std::string& albumName,
                 Completion completion);

 private:
  PhotoAlbumManager() = default;
};
