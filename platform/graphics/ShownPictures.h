// The pictures the screen's frames showed lately, whatever their size and
// place: a frame draws a picture whose painting is still in preparation
// (PreparationQueue) with a cheap stand-in when it is one of them, so a
// picture on screen never blinks as it moves or changes size, and leaves the
// place of any other empty until its painting lands, as it leaves a picture
// still decoding. It also knows which pictures wait in an empty place, for
// counting what frames showed. The few hundred met last are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/graphics/Forward.h"

namespace graphics {

class ShownPictures {
 public:
  static constexpr std::size_t kKept = 512;

  static ShownPictures& shared();

  // A frame of the screen drew picture.
  void noteShown(const Image& picture);
  // A frame of the screen left picture's place empty for the workers.
  void noteLeftOut(const Image& picture);
  // Whether a frame drew picture lately: the same file's picture, or the
  // same pixels while they live.
  bool wasShown(const Image& picture) const;
  // Whether the last frame that met picture left its place empty.
  bool waits(const Image& picture) const;

 private:
  // A picture's file name, else its pixels' address.
  struct Identity {
    std::uint64_t name = 0;
    const void* pixels = nullptr;
    bool operator==(const Identity& other) const = default;
  };
  struct IdentityHash {
    std::size_t operator()(const Identity& identity) const;
  };
  struct Entry {
    std::weak_ptr<const std::uint32_t> owner;  // empty for a file's picture
    std::list<Identity>::iterator recent;
    bool shown = false;
    bool waiting = false;
  };

  static Identity identify(const Image& picture);
  // Whether picture has a file name or pixels to know it by.
  static bool isIdentified(const Image& picture);
  // The entry of picture, made when absent, as the most recent.
  Entry& touch(const Image& picture);
  // The entry of picture while it is kept, or nullptr.
  const Entry* find(const Image& picture) const;

  mutable std::mutex _mutex;
  std::unordered_map<Identity, Entry, IdentityHash> _entries;
  std::list<Identity> _recent;  // most recently met first
};

}  // namespace graphics
