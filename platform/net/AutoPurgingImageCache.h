// An image cache bounded by memory: when the pictures it holds pass the
// capacity, the least recently used go until the usage is at most the
// preferred size after a purge. A picture counts four bytes per pixel (all
// frames of an animated one). Thread safe. By default the cache is sized from
// the device's screen: a few screens of pixels, enough for the pictures on
// screen and those just scrolled past.
#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/net/ImageCache.h"

namespace net {

class AutoPurgingImageCache : public ImageCache {
 public:
  // Screens of pixels (foundation::Device's screen) held at most, and left
  // after a purge.
  static constexpr std::uint64_t kCapacityScreens = 10;
  static constexpr std::uint64_t kPreferredScreensAfterPurge = 6;

  // Sized from the screen.
  static std::shared_ptr<AutoPurgingImageCache> create();
  static std::shared_ptr<AutoPurgingImageCache> create(std::uint64_t memoryCapacity,
                                                       std::uint64_t preferredMemoryUsageAfterPurge);
  // The bytes of one screen of pixels.
  static std::uint64_t screenBytes();

  using ImageCache::addImage;
  using ImageCache::image;
  using ImageCache::removeImage;
  void addImage(std::shared_ptr<const graphics::Image> image, const std::string& identifier) override;
  bool removeImage(const std::string& identifier) override;
  bool removeAllImages() override;
  std::shared_ptr<const graphics::Image> image(const std::string& identifier) override;

  std::uint64_t memoryCapacity() const { return _capacity; }
  std::uint64_t preferredMemoryUsageAfterPurge() const { return _preferred; }
  std::uint64_t memoryUsage() const;
  std::size_t count() const;

  static std::uint64_t byteCost(const graphics::Image& image);

 private:
  AutoPurgingImageCache(std::uint64_t capacity, std::uint64_t preferred);
  void removeLocked(const std::string& identifier);

  struct Entry {
    std::shared_ptr<const graphics::Image> image;
    std::uint64_t cost = 0;
    std::list<std::string>::iterator position;
  };
  std::uint64_t _capacity;
  std::uint64_t _preferred;
  mutable std::mutex _mutex;
  std::list<std::string> _order;  // most recent first
  std::unordered_map<std::string, Entry> _entries;
  std::uint64_t _usage = 0;
};

}  // namespace net
