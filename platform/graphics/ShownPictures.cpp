/*
 * Remembers, for a bounded number of recently met pictures, whether one was drawn and whether its
 * place is waiting. noteShown() and noteLeftOut() go through touch(), which creates the entry or
 * moves it to the front of the list; wasShown() and waits() go through find(), which changes
 * nothing, so asking does not keep a picture from being dropped. These four take the mutex, and
 * touch() and find() rely on it being held.
 */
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

bool ShownPictures::isIdentified(const Image& picture) {
  return picture.fileName() != 0 || picture.sharedPixels() != nullptr;
}

ShownPictures::Entry& ShownPictures::touch(const Image& picture) {
  const Identity identity = identify(picture);
  std::weak_ptr<const std::uint32_t> owner;
  if (identity.name == 0) owner = picture.sharedPixels();
  auto found = _entries.find(identity);
  if (found != _entries.end()) {
    Entry& entry = found->second;
    _recent.splice(_recent.begin(), _recent, entry.recent);
    // The same address may belong to a newer picture once the old one is gone.
    if (entry.owner.owner_before(owner) || owner.owner_before(entry.owner)) entry = Entry{owner, entry.recent};
    return entry;
  }
  _recent.push_front(identity);
  Entry& entry = _entries.emplace(identity, Entry{owner, _recent.begin()}).first->second;
  // The new identity sits at the front, so the 513th picture pushes out the one met longest ago
  // and the returned reference stays valid.
  if (_entries.size() > kKept) {
    _entries.erase(_recent.back());
    _recent.pop_back();
  }
  return entry;
}

const ShownPictures::Entry* ShownPictures::find(const Image& picture) const {
  const Identity identity = identify(picture);
  const auto found = _entries.find(identity);
  if (found == _entries.end()) return nullptr;
  if (identity.name != 0) return &found->second;
  const auto& kept = found->second.owner;
  const auto owner = picture.sharedPixels();
  // An address match counts only while the noted pixels live and share this picture's owner.
  if (kept.expired() || kept.owner_before(owner) || owner.owner_before(kept)) return nullptr;
  return &found->second;
}

void ShownPictures::noteShown(const Image& picture) {
  if (!isIdentified(picture)) return;
  std::lock_guard lock(_mutex);
  Entry& entry = touch(picture);
  entry.shown = true;
  entry.waiting = false;
}

void ShownPictures::noteLeftOut(const Image& picture) {
  if (!isIdentified(picture)) return;
  std::lock_guard lock(_mutex);
  // shown is left alone, so a picture drawn earlier and now left out answers true to both queries.
  touch(picture).waiting = true;
}

bool ShownPictures::wasShown(const Image& picture) const {
  std::lock_guard lock(_mutex);
  // A picture with neither name nor pixels finds no entry, since both note methods return early
  // for it.
  const Entry* entry = find(picture);
  return entry && entry->shown;
}

bool ShownPictures::waits(const Image& picture) const {
  std::lock_guard lock(_mutex);
  const Entry* entry = find(picture);
  return entry && entry->waiting;
}

}  // namespace graphics
