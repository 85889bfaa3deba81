#include "platform/graphics/ShownPictures.h"

#include <functional>

#include "platform/graphics/Image.h"

namespace graphics {

ShownPictures& ShownPictures::shared() {
  static ShownPictures* pictures = new ShownPictures;  // used until the process ends
  return *pictures;
}

std::size_t ShownPictures::IdentityHash::operator()(const Identity& identity) const {
  return std::hash<std::uint64_t>{}(identity.name) ^ std::hash<const void*>{}(identity.pixels);
}

ShownPictures::Identity ShownPictures::identify(const Image& picture) {
  Identity identity;
  identity.name = picture.fileName();
  if (identity.name == 0) identity.pixels = picture.sharedPixels().get();
  return identity;
}

void ShownPictures::note(const Image& picture) {
  const Identity identity = identify(picture);
  if (identity.name == 0 && !identity.pixels) return;
  std::weak_ptr<const std::uint32_t> owner;
  if (identity.name == 0) owner = picture.sharedPixels();
  std::lock_guard lock(_mutex);
  auto found = _entries.find(identity);
  if (found != _entries.end()) {
    found->second.owner = owner;
    _recent.splice(_recent.begin(), _recent, found->second.recent);
    return;
  }
  _recent.push_front(identity);
  _entries.emplace(identity, Entry{owner, _recent.begin()});
  if (_entries.size() > kKept) {
    _entries.erase(_recent.back());
    _recent.pop_back();
  }
}

bool ShownPictures::contains(const Image& picture) const {
  const Identity identity = identify(picture);
  std::lock_guard lock(_mutex);
  const auto found = _entries.find(identity);
  if (found == _entries.end()) return false;
  if (identity.name != 0) return true;
  // The same address may belong to a newer picture once the old one is gone.
  const auto& kept = found->second.owner;
  const auto owner = picture.sharedPixels();
  return !kept.expired() && !kept.owner_before(owner) && !owner.owner_before(kept);
}

}  // namespace graphics
