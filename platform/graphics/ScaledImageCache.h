// Pictures as they were painted at a scale and sub-pixel position: the
// filtered pixels of one painting, kept so that the next painting at the same
// scale and phase is a plain copy. Entries of pictures that are gone are
// dropped, unless the picture is named after the file it was decoded from
// (Image::fileName): such paintings serve the next picture of the same file,
// found by that name without its pixels. The least recently used go when the
// cache is over its budget: a few screens of pixels (foundation::Device's
// screen), enough for what shows and the rows either side of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/graphics/Forward.h"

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

  // How many screens of pixels the paintings may take together.
  static constexpr std::size_t kBudgetScreens = 6;

  // The pixel size and opacity of a file's picture.
  struct FileFacts {
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool opaque = false;
    double scale = 0;
  };

  static ScaledImageCache& shared();

  // The name of a file's bytes, never 0.
  static std::uint64_t nameOfFile(const void* bytes, std::size_t size);
  // Sets key's picture: the name of its file when it has one (its pixels stay
  // as they are, decoded or not), else its pixels' address.
  static void identify(Key& key, const Image& picture);

  // A new reference to the kept painting of picture, or nullptr.
  cairo_surface_t* find(const Key& key, const Image& picture);
  // Keeps a painting of picture (takes a reference of its own).
  void insert(const Key& key, const Image& picture, cairo_surface_t* surface);
  // What a painting of the file named name, while one is kept, says about it.
  std::optional<FileFacts> keptFile(std::uint64_t name) const;
  void clear();
  std::size_t bytes() const;
  // kBudgetScreens of the device's screen, in bytes.
  static std::size_t budgetBytes();
  // The largest painting kept: a quarter of the budget.
  static std::size_t largestKeptBytes() { return budgetBytes() / 4; }
  // How many paintings were kept so far, each one filtered (for tests).
  std::size_t insertionCount() const;

 private:
  struct File {
    FileFacts facts;
    std::size_t paintings = 0;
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
  std::unordered_map<std::uint64_t, File> _files;  // of the named paintings kept
  std::list<Key> _recent;  // most recently used first
  std::size_t _bytes = 0;
  std::size_t _insertions = 0;
};

}  // namespace graphics
