/*
 * Keeps pictures by identifier under a byte budget and drops those unused for longest. A list
 * holds the identifiers in order of use, and a map holds each picture with its cost and its place
 * in that list, so no operation has to search the list. The map, the list and the running usage
 * describe the same set and change together under one mutex.
 */
#include "platform/net/AutoPurgingImageCache.h"

#include <algorithm>

#include "platform/foundation/Device.h"
#include "platform/foundation/Geometry.h"
#include "platform/graphics/Image.h"

namespace net {

AutoPurgingImageCache::AutoPurgingImageCache(std::uint64_t capacity, std::uint64_t preferred)
    : _capacity(capacity), _preferred(std::min(preferred, capacity)) {}

std::uint64_t AutoPurgingImageCache::screenBytes() {
  const auto& device = foundation::Device::current();
  const double scale = device.screenScale();
  const foundation::Size screen = device.screenSize();
  // The floor of one pixel a side keeps the size above zero when the device reports no screen. A
  // 390 by 844 screen at scale 3 has 1170 * 2532 pixels, so 11849760 bytes.
  const double pixels = std::max(screen.width * scale, 1.0) * std::max(screen.height * scale, 1.0);
  return static_cast<std::uint64_t>(pixels) * 4;
}

std::shared_ptr<AutoPurgingImageCache> AutoPurgingImageCache::create() {
  return create(kCapacityScreens * screenBytes(), kPreferredScreensAfterPurge * screenBytes());
}

std::shared_ptr<AutoPurgingImageCache> AutoPurgingImageCache::create(std::uint64_t memoryCapacity,
                                                                     std::uint64_t preferredMemoryUsageAfterPurge) {
  return std::shared_ptr<AutoPurgingImageCache>(
      new AutoPurgingImageCache(memoryCapacity, preferredMemoryUsageAfterPurge));
}

std::uint64_t AutoPurgingImageCache::byteCost(const graphics::Image& image) {
  auto cost = [](const graphics::Image& frame) {
    return static_cast<std::uint64_t>(frame.pixelWidth()) * static_cast<std::uint64_t>(frame.pixelHeight()) * 4;
  };
  if (!image.isAnimated()) return cost(image);
  std::uint64_t total = 0;
  for (const auto& frame : image.frames()) {
    if (frame.image) total += cost(*frame.image);
  }
  return total;
}

void AutoPurgingImageCache::addImage(std::shared_ptr<const graphics::Image> image, const std::string& identifier) {
  if (!image) return;
  std::lock_guard lock(_mutex);
  // Gives back the cost of a picture being replaced, which would otherwise be counted twice.
  removeLocked(identifier);
  std::uint64_t cost = byteCost(*image);
  _order.push_front(identifier);
  _entries[identifier] = Entry{std::move(image), cost, _order.begin()};
  _usage += cost;
  // The new picture is the last to go, but it goes too when it alone costs more than the preferred
  // size.
  if (_usage > _capacity) {
    while (_usage > _preferred && !_order.empty()) removeLocked(_order.back());
  }
}

// The caller holds the mutex, which must not be locked twice. The identifier may be the very
// string in _order that is erased here, so the map entry goes by its iterator and the string is
// not read again.
void AutoPurgingImageCache::removeLocked(const std::string& identifier) {
  auto it = _entries.find(identifier);
  if (it == _entries.end()) return;
  _usage -= it->second.cost;
  _order.erase(it->second.position);
  _entries.erase(it);
}

bool AutoPurgingImageCache::removeImage(const std::string& identifier) {
  std::lock_guard lock(_mutex);
  bool present = _entries.count(identifier) > 0;
  removeLocked(identifier);
  return present;
}

bool AutoPurgingImageCache::removeAllImages() {
  std::lock_guard lock(_mutex);
  bool any = !_entries.empty();
  _entries.clear();
  _order.clear();
  _usage = 0;
  return any;
}

std::shared_ptr<const graphics::Image> AutoPurgingImageCache::image(const std::string& identifier) {
  std::lock_guard lock(_mutex);
  auto it = _entries.find(identifier);
  if (it == _entries.end()) return nullptr;
  // splice moves the node itself, so the stored position stays valid.
  _order.splice(_order.begin(), _order, it->second.position);
  return it->second.image;
}

std::uint64_t AutoPurgingImageCache::memoryUsage() const {
  std::lock_guard lock(_mutex);
  return _usage;
}

std::size_t AutoPurgingImageCache::count() const {
  std::lock_guard lock(_mutex);
  return _entries.size();
}

}  // namespace net
