// The pictures the screen's frames showed lately, whatever their size and
// place: a frame draws a picture whose painting is still in preparation
// (PreparationQueue) with a cheap stand-in when it is one of them, so a
// picture on screen never blinks as it moves or changes size, and leaves the
// place of any other empty until its painting lands, as it leaves a picture
// still decoding. The few hundred shown last are kept.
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

  // Notes that a frame of the screen showed picture.
  void note(const Image& picture);
  // Whether a frame showed picture lately: the same file's picture, or the
  // same pixels while they live.
  bool contains(const Image& picture) const;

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
  };

  static Identity identify(const Image& picture);

  mutable std::mutex _mutex;
  std::unordered_map<Identity, Entry, IdentityHash> _entries;
  std::list<Identity> _recent;  // most recently shown first
};

}  // namespace graphics
