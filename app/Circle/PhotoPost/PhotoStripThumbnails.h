// The pictures of the composer's photo strip: one square thumbnail a photo,
// made once on the background queue from the photo's file (never the whole
// picture) and handed back on the main thread. Thumbnails of photos that
// leave the selection are let go. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Forward.h"

namespace sdk {
class PhotoAsset;
}

class PhotoStripThumbnails : public std::enable_shared_from_this<PhotoStripThumbnails> {
 public:
  using Assets = std::vector<std::shared_ptr<sdk::PhotoAsset>>;
  // A thumbnail is ready; nullptr when the photo no longer decodes.
  using Ready = std::function<void(const std::string& identity, const std::shared_ptr<const graphics::Image>& image)>;

  // side: the square's side in points, made at scale.
  static std::shared_ptr<PhotoStripThumbnails> create(double side, double scale, Ready ready);

  // Starts the thumbnails of the photos that have none made or coming, and
  // lets go of those of photos no longer listed.
  void keepFor(const Assets& assets);
  // The thumbnail made for the photo; nullptr while it is coming.
  std::shared_ptr<const graphics::Image> thumbnail(const std::string& identity) const;

 private:
  PhotoStripThumbnails(double side, double scale, Ready ready);
  void make(const sdk::PhotoAsset& asset);
  void arrived(const std::string& identity, std::shared_ptr<const graphics::Image> image);

  struct Entry {
    bool made = false;
    std::shared_ptr<const graphics::Image> image;
  };

  double _side;
  double _scale;
  Ready _ready;
  std::map<std::string, Entry> _entries;
};
