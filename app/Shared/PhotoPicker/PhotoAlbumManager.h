// Saves a picture into the photo library's camera roll, then files it into
// a named album, made when it does not exist yet. The completion gets the
// saved asset, or an error text when the library refused (no access, a
// failed write, an album it cannot make); a picture whose filing failed
// stays in the camera roll.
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
  // Files a photo already in the library (by its identity) into the album.
  void addAssetURL(const std::string& identity, const std::string& albumName, Completion completion);

 private:
  PhotoAlbumManager() = default;
};
