/*
 * Keeps laid-out paragraphs in a list ordered by last use, with a multimap from a key's hash to
 * the list entries for the lookup. find moves a hit to the front; keep adds at the front and drops
 * entries from the back beyond the capacity. One mutex guards both containers, which must change
 * together, and entries that leave are handed to the main thread after it is unlocked.
 */
#include "platform/graphics/ParagraphCache.h"

#include <atomic>
#include <functional>
#include <string_view>

#include "platform/foundation/MainThread.h"

namespace graphics {

namespace {

std::atomic<bool> cacheEnabled{true};

void combine(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

}  // namespace

// Covers only part of the key, and of the runs just their count; keys that differ elsewhere get
// the same hash, and find and keep tell them apart with ==.
std::size_t ParagraphKey::hash() const {
  std::size_t seed = std::hash<std::string_view>()(text);
  combine(seed, fromUtf16);
  combine(seed, nextUtf16);
  combine(seed, runs.size());
  combine(seed, std::hash<double>()(width));
  combine(seed, static_cast<std::size_t>(wrap) << 4 | static_cast<std::size_t>(ellipsize) << 1 | (isLast ? 1 : 0));
  combine(seed, std::hash<double>()(indent));
  return seed;
}

ParagraphCache& ParagraphCache::shared() {
  static ParagraphCache* cache = new ParagraphCache;  // kept for the program: threads lay out until it ends
  return *cache;
}

ParagraphCache::ParagraphCache(std::size_t capacity) : _capacity(capacity) {}

void ParagraphCache::setEnabled(bool enabled) { cacheEnabled = enabled; }

bool ParagraphCache::isEnabled() { return cacheEnabled; }

std::optional<ParagraphLines> ParagraphCache::find(const ParagraphKey& key) {
  if (!isEnabled()) return std::nullopt;
  const std::size_t hash = key.hash();
  std::lock_guard lock(_mutex);
  const auto [first, last] = _byHash.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    const Entries::iterator entry = it->second;
    if (entry->key == key) {
      // Splicing moves the node without invalidating its iterator, so _byHash needs no change.
      _entries.splice(_entries.begin(), _entries, entry);
      return entry->lines;
    }
  }
  return std::nullopt;
}

void ParagraphCache::keep(ParagraphKey key, const ParagraphLines& lines) {
  if (!isEnabled() || _capacity == 0) return;
  const std::size_t hash = key.hash();
  // A key's attributes may hold the last reference to an attachment's view:
  // what leaves the cache goes on the main thread, outside the lock.
  Entries evicted;
  {
    std::lock_guard lock(_mutex);
    const auto [first, last] = _byHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      if (it->second->key == key) {  // another thread laid it out meanwhile
        // The earlier entry stays, and the key just made leaves as if evicted, so that its
        // attributes too are released on the main thread. A filled evicted also tells the code
        // below not to insert.
        evicted.push_back({std::move(key), hash, {}});
        break;
      }
    }
    if (evicted.empty()) {
      _entries.push_front({std::move(key), hash, lines});
      _byHash.emplace(hash, _entries.begin());
    }
    while (_entries.size() > _capacity) {
      const Entries::iterator oldest = std::prev(_entries.end());
      auto [from, to] = _byHash.equal_range(oldest->hash);
      for (auto it = from; it != to; ++it) {
        // Entries can share a hash, so only the index entry pointing at this node is erased.
        if (it->second == oldest) {
          _byHash.erase(it);
          break;
        }
      }
      evicted.splice(evicted.end(), _entries, oldest);
    }
  }
  if (!evicted.empty()) foundation::MainThread::release(std::move(evicted));
}

void ParagraphCache::clear() {
  Entries cleared;
  {
    std::lock_guard lock(_mutex);
    _byHash.clear();
    cleared.swap(_entries);
  }
  foundation::MainThread::release(std::move(cleared));
}

std::size_t ParagraphCache::size() const {
  std::lock_guard lock(_mutex);
  return _entries.size();
}

}  // namespace graphics
