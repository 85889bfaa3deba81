/*
 * Keeps one entry per photo identity and fills it in two steps: keepFor enters the photo and
 * starts its decoding, arrived stores the picture and passes it to the ready callback. The entries
 * are touched only on the main thread, while the background job works on its own copies of the
 * path and sizes. An entry without a picture is either still being decoded or gave nothing.
 */
#include "app/Circle/PhotoPost/PhotoStripThumbnails.h"

#include <set>
#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/ThumbnailDecoder.h"
#include "platform/sdk/PhotoLibrary.h"

std::shared_ptr<PhotoStripThumbnails> PhotoStripThumbnails::create(double side, double scale, Ready ready) {
  return std::shared_ptr<PhotoStripThumbnails>(new PhotoStripThumbnails(side, scale, std::move(ready)));
}

PhotoStripThumbnails::PhotoStripThumbnails(double side, double scale, Ready ready)
    : _side(side), _scale(scale), _ready(std::move(ready)) {}

void PhotoStripThumbnails::keepFor(const Assets& assets) {
  std::set<std::string> listed;
  for (const auto& asset : assets) {
    listed.insert(asset->identity());
    if (_entries.contains(asset->identity())) continue;
    // Entered before the work starts, so a photo listed twice, or listed again while its picture
    // is coming, is not decoded twice.
    _entries[asset->identity()] = Entry{};
    make(*asset);
  }
  std::erase_if(_entries, [&](const auto& entry) { return !listed.contains(entry.first); });
}

std::shared_ptr<const graphics::Image> PhotoStripThumbnails::thumbnail(const std::string& identity) const {
  const auto found = _entries.find(identity);
  return found == _entries.end() ? nullptr : found->second.image;
}

void PhotoStripThumbnails::make(const sdk::PhotoAsset& asset) {
  // Tied to a weak reference, so a decoding still under way does not keep this object alive.
  auto done = foundation::guard(weak_from_this(), [this](const std::string& identity,
                                                         std::shared_ptr<const graphics::Image> image) {
    arrived(identity, std::move(image));
  });
  foundation::dispatch::global().async(
      [done, identity = asset.identity(), path = asset.path(), side = _side, scale = _scale]() mutable {
        auto image = graphics::ThumbnailDecoder::fromFile(path, side, scale);
        foundation::dispatch::main().async(
            [done = std::move(done), identity = std::move(identity), image = std::move(image)]() mutable {
              done(identity, std::move(image));
            });
      });
}

void PhotoStripThumbnails::arrived(const std::string& identity, std::shared_ptr<const graphics::Image> image) {
  // A photo removed and listed again during decoding has two jobs running: the first answer is
  // kept and made turns the second away. A null picture counts as made too, so it is not tried
  // again while the photo stays listed.
  const auto found = _entries.find(identity);
  // A photo taken out of the selection meanwhile.
  if (found == _entries.end() || found->second.made) return;
  found->second.made = true;
  found->second.image = std::move(image);
  if (_ready) _ready(identity, found->second.image);
}
