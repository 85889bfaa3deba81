/*
 * Keeps recently tinted pictures and holds the on/off switch and generation number of the drawing
 * caches. tintedImage() looks in a mutex-guarded list, or tints afresh while the switch is off.
 * clear() empties that list and the ScaledImageCache before moving the generation on.
 */
#include "platform/graphics/RenderCaches.h"

#include <atomic>
#include <list>
#include <mutex>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ScaledImageCache.h"

namespace graphics {

namespace {

std::atomic<bool> cachesEnabled{true};
std::atomic<std::uint64_t> cacheGeneration{1};

// The last tinted pictures, most recent first.
class TintedImages {
 public:
  static constexpr std::size_t kCount = 64;

  static TintedImages& shared() {
    static TintedImages* images = new TintedImages;  // used until the process ends
    return *images;
  }

  std::shared_ptr<const Image> tinted(const std::shared_ptr<const Image>& image, const Color& color) {
    std::lock_guard lock(_mutex);
    for (auto entry = _entries.begin(); entry != _entries.end(); ++entry) {
      // Locking the weak pointer means a new picture at a freed one's address cannot match an old
      // entry. An expired source gives null, which never equals image, as tintedImage() turns null
      // away.
      auto source = entry->source.lock();
      if (source == image && entry->tint == color) {
        _entries.splice(_entries.begin(), _entries, entry);
        return entry->result;
      }
    }
    // Tinting happens under the lock, so a second caller wanting the same pair waits and then
    // finds it.
    auto result = image->tinted(color);
    // Entries of dead pictures go first, so a live one is dropped only when the new entry makes
    // 65.
    std::erase_if(_entries, [](const Entry& entry) { return entry.source.expired(); });
    _entries.push_front({image, color, result});
    if (_entries.size() > kCount) _entries.pop_back();
    return result;
  }

  void clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
  }

 private:
  struct Entry {
    std::weak_ptr<const Image> source;
    Color tint;
    std::shared_ptr<const Image> result;
  };
  std::mutex _mutex;
  std::list<Entry> _entries;
};

}  // namespace

void RenderCaches::setEnabled(bool enabled) { cachesEnabled = enabled; }

bool RenderCaches::isEnabled() { return cachesEnabled; }

void RenderCaches::clear() {
  ScaledImageCache::shared().clear();
  TintedImages::shared().clear();
  ++cacheGeneration;
}

std::uint64_t RenderCaches::generation() { return cacheGeneration; }

std::shared_ptr<const Image> RenderCaches::tintedImage(const std::shared_ptr<const Image>& image, const Color& color) {
  if (!image) return nullptr;
  if (!isEnabled()) return image->tinted(color);
  return TintedImages::shared().tinted(image, color);
}

}  // namespace graphics
