// Pictures as they were painted at a scale and sub-pixel position: the
// filtered pixels of one painting, kept so that the next painting at the same
// scale and phase is a plain copy. Entries of pictures that are gone are
// dropped, unless the picture was named after the file it was decoded from:
// such paintings serve the next decoding of the same file. The least
// recently used go when the cache is over its budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

typedef struct _cairo_surface cairo_surface_t;

namespace graphics {

class ScaledImageCache {
 public:
  // Everything that decides the painted pixels, relative to the whole device
  // pixel where the painting starts.
  struct Key {
    const void* pixels = nullptr;  // null for a named picture
    std::uint64_t name = 0;         // the named picture's
    double sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    double boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;  // user space
    double scaleX = 0, scaleY = 0;                              // user space to device
    std::int64_t phaseX = 0, phaseY = 0;                        // in 1/65536 device pixels
    bool operator==(const Key& other) const = default;
  };

  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  static constexpr std::size_t kBudgetBytes = std::size_t{128} << 20;

  static ScaledImageCache& shared();

  // Names the picture of pixels after the file it was decoded from (see
  // nameOfFile): its paintings then outlive it and serve every picture
  // decoded from the same bytes.
  void nameSource(const std::shared_ptr<const std::uint32_t>& pixels, std::uint64_t name);
  // The name of a file's bytes, never 0.
  static std::uint64_t nameOfFile(const void* bytes, std::size_t size);
  // Sets key's picture: its name when it has one, else the pixels' address.
  void identify(Key& key, const std::shared_ptr<const std::uint32_t>& pixels);

  // A new reference to the kept painting, or nullptr.
  cairo_surface_t* find(const Key& key, const std::shared_ptr<const std::uint32_t>& owner);
  // Keeps a painting (takes a reference of its own).
  void insert(const Key& key, const std::shared_ptr<const std::uint32_t>& owner, cairo_surface_t* surface);
  void clear();
  std::size_t bytes() const;
  // How many paintings were kept so far, each one filtered (for tests).
  std::size_t insertionCount() const;

 private:
  struct Named {
    std::weak_ptr<const std::uint32_t> pixels;
    std::uint64_t name = 0;
  };

  struct Entry {
    std::weak_ptr<const std::uint32_t> owner;  // empty for a named picture
    cairo_surface_t* surface = nullptr;
    std::size_t bytes = 0;
    std::list<Key>::iterator recent;
  };

  void erase(std::unordered_map<Key, Entry, KeyHash>::iterator entry);

  mutable std::mutex _mutex;
  std::unordered_map<Key, Entry, KeyHash> _entries;
  std::unordered_map<const void*, Named> _names;
  std::list<Key> _recent;  // most recently used first
  std::size_t _bytes = 0;
  std::size_t _insertions = 0;
};

}  // namespace graphics
