/*
 * Keeps cairo surfaces of already scaled pictures within a byte budget. find() and insert() expect
 * a key whose picture part identify() has filled in. The map holds the entries, the list orders
 * their keys by use, and _files counts the named paintings of each file; insert(), erase() and
 * clear() change them together under one mutex, so they stay in step. Each surface in the map
 * carries one reference owned by the cache.
 */
#include "platform/graphics/ScaledImageCache.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include <cairo.h>

#include "platform/foundation/Device.h"
#include "platform/foundation/Geometry.h"
#include "platform/graphics/Image.h"

namespace graphics {

namespace {

void mixHash(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

}  // namespace

// Mixes in the same fields that the defaulted operator== compares, so equal keys hash alike; a
// field added to Key belongs here too.
std::size_t ScaledImageCache::KeyHash::operator()(const Key& key) const {
  std::size_t seed = std::hash<const void*>()(key.pixels);
  mixHash(seed, std::hash<std::uint64_t>()(key.name));
  for (double value : {key.sourceX, key.sourceY, key.sourceWidth, key.sourceHeight, key.boxX, key.boxY, key.boxWidth,
                       key.boxHeight, key.scaleX, key.scaleY}) {
    mixHash(seed, std::hash<double>()(value));
  }
  mixHash(seed, std::hash<std::int64_t>()(key.phaseX));
  mixHash(seed, std::hash<std::int64_t>()(key.phaseY));
  return seed;
}

ScaledImageCache& ScaledImageCache::shared() {
  static ScaledImageCache* cache = new ScaledImageCache;  // used until the process ends
  return *cache;
}

std::uint64_t ScaledImageCache::nameOfFile(const void* bytes, std::size_t size) {
  const std::string_view view(static_cast<const char*>(bytes), size);
  std::size_t seed = std::hash<std::string_view>()(view);
  mixHash(seed, size);
  // A name of 0 marks a picture without a file name throughout the cache, so a hash of 0 becomes
  // 1.
  return seed == 0 ? 1 : seed;
}

void ScaledImageCache::identify(Key& key, const Image& picture) {
  key.name = picture.fileName();
  key.pixels = key.name != 0 ? nullptr : picture.sharedPixels().get();
}

cairo_surface_t* ScaledImageCache::find(const Key& key, const Image& picture) {
  const auto owner = key.name == 0 ? picture.sharedPixels() : nullptr;
  std::lock_guard lock(_mutex);
  auto found = _entries.find(key);
  if (found == _entries.end()) return nullptr;
  if (key.name == 0) {
    // The same address may belong to a newer picture once the old one is gone.
    const auto& kept = found->second.owner;
    // Two owners are the same when neither orders before the other; this compares control blocks,
    // so a reused address is told apart.
    if (kept.expired() || kept.owner_before(owner) || owner.owner_before(kept)) {
      erase(found);
      return nullptr;
    }
  }
  _recent.splice(_recent.begin(), _recent, found->second.recent);
  // The extra reference keeps the surface alive if another thread evicts the entry once the lock
  // is released; the caller must destroy it.
  return cairo_surface_reference(found->second.surface);
}

std::optional<ScaledImageCache::FileFacts> ScaledImageCache::keptFile(std::uint64_t name) const {
  std::lock_guard lock(_mutex);
  const auto found = _files.find(name);
  if (found == _files.end()) return std::nullopt;
  return found->second.facts;
}

void ScaledImageCache::insert(const Key& key, const Image& picture, cairo_surface_t* surface) {
  const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                            static_cast<std::size_t>(cairo_image_surface_get_height(surface));
  const std::size_t budget = budgetBytes();
  if (bytes > budget / 4) return;
  const auto owner = key.name == 0 ? picture.sharedPixels() : nullptr;
  const FileFacts facts{picture.pixelWidth(), picture.pixelHeight(), key.name != 0 && picture.isOpaque(),
                        picture.scale()};
  std::lock_guard lock(_mutex);
  // An old painting under this key goes first: emplace would not replace it, and the list and byte
  // count would gain an entry the map lacks.
  if (auto found = _entries.find(key); found != _entries.end()) erase(found);
  // Pictures that are gone first, then the least recently used.
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    auto next = std::next(entry);
    if (entry->first.name == 0 && entry->second.owner.expired()) erase(entry);
    entry = next;
  }
  while (_bytes + bytes > budget && !_recent.empty()) erase(_entries.find(_recent.back()));
  _recent.push_front(key);
  Entry entry;
  if (key.name == 0) {
    entry.owner = owner;
  } else {
    // Looked up after the evictions, since erase() may have removed this file's record with its
    // last painting.
    File& file = _files[key.name];
    file.facts = facts;
    ++file.paintings;
  }
  entry.surface = cairo_surface_reference(surface);
  entry.bytes = bytes;
  entry.recent = _recent.begin();
  _entries.emplace(key, entry);
  _bytes += bytes;
  ++_insertions;
}

void ScaledImageCache::clear() {
  std::lock_guard lock(_mutex);
  // Entries hold raw pointers, so the cache's references must be dropped by hand before the map is
  // emptied.
  for (auto& entry : _entries) cairo_surface_destroy(entry.second.surface);
  _entries.clear();
  _files.clear();
  _recent.clear();
  _bytes = 0;
}

std::size_t ScaledImageCache::bytes() const {
  std::lock_guard lock(_mutex);
  return _bytes;
}

std::size_t ScaledImageCache::budgetBytes() {
  const auto& device = foundation::Device::current();
  const double scale = device.screenScale();
  const foundation::Size screen = device.screenSize();
  const double pixels = std::max(screen.width * scale, 1.0) * std::max(screen.height * scale, 1.0);
  // A 1000 by 500 screen at scale 2 has 2,000,000 pixels, so the budget is 6 * 2,000,000 * 4 =
  // 48,000,000 bytes and insert() refuses paintings above 12,000,000.
  return kBudgetScreens * static_cast<std::size_t>(pixels) * 4;
}

std::size_t ScaledImageCache::insertionCount() const {
  std::lock_guard lock(_mutex);
  return _insertions;
}

// The caller must hold _mutex. Unnamed entries have name 0, which insert() never puts in _files,
// so the file step passes them by. The map entry goes last because the steps before read it.
void ScaledImageCache::erase(std::unordered_map<Key, Entry, KeyHash>::iterator entry) {
  cairo_surface_destroy(entry->second.surface);
  _bytes -= entry->second.bytes;
  if (const auto file = _files.find(entry->first.name); file != _files.end() && --file->second.paintings == 0) {
    _files.erase(file);
  }
  _recent.erase(entry->second.recent);
  _entries.erase(entry);
}

}  // namespace graphics
