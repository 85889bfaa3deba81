// Filters the pictures a drawing will need, several at once, before the
// drawing: while a preparation gathers on a thread, DrawingContext::drawImage
// on that thread draws nothing and records the pictures that are not kept in
// the ScaledImageCache yet; run() then filters them on worker threads into
// that cache, and the drawing that follows copies them.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/graphics/ScaledImageCache.h"

namespace graphics {

class PicturePreparation {
 public:
  // Gathers on the calling thread until run() or the end of this object.
  PicturePreparation();
  ~PicturePreparation();
  PicturePreparation(const PicturePreparation&) = delete;
  PicturePreparation& operator=(const PicturePreparation&) = delete;

  // The preparation gathering on the calling thread, or nullptr.
  static PicturePreparation* gathering();

  // Adds the work that keeps the painting of key, once per key.
  void add(const ScaledImageCache::Key& key, std::function<void()> work);
  std::size_t count() const { return _work.size(); }
  // Stops gathering and does the work, on worker threads and this one.
  void run();

 private:
  PicturePreparation* _previous;
  std::unordered_set<ScaledImageCache::Key, ScaledImageCache::KeyHash> _keys;
  std::vector<std::function<void()>> _work;
  bool _gathering = true;
};

}  // namespace graphics
