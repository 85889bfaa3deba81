// Pictures filtered ahead of the frames that show them: each painting is
// filtered by a block on the global dispatch queue (a test's manual executor
// runs it when the test drains), and kept in the ScaledImageCache by a block
// on the main queue, so the cache changes on the main thread between frames
// only. A frame that needs a painting still in preparation leaves the
// picture's place empty, or draws a picture already on screen with a cheap
// scaling (DrawingContext, ShownPictures), and the compositor draws that
// place again once landedCount() moves. A drawing that cannot wait (a shot)
// finishes a painting in preparation itself (finishHere). A test waits for
// the workers by draining the executor and the main loop.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/graphics/ScaledImageCache.h"

namespace graphics {

class PreparationQueue {
 public:
  // Makes the filtered painting of picture (a new surface), or nullptr.
  using Filter = std::function<cairo_surface_t*(const Image& picture)>;

  static PreparationQueue& shared();

  // Filters picture for key on a worker unless it is being filtered already.
  void prepare(const ScaledImageCache::Key& key, std::shared_ptr<const Image> picture, Filter filter);
  // Decodes a picture decoded on first use (Image::hasPixels) on a worker,
  // unless it is being decoded already; landedCount() moves once it is.
  void decode(std::shared_ptr<const Image> picture);
  bool isDecoding(const Image& picture) const;
  bool isPreparing(const ScaledImageCache::Key& key) const;
  // For a drawing that needs key's painting now: a painting no worker has
  // started is filtered on the calling thread instead, one a worker is
  // filtering is waited for, and either is kept in the ScaledImageCache
  // before this returns, so it is never filtered twice. False when key is
  // not in preparation (the caller filters it itself).
  bool finishHere(const ScaledImageCache::Key& key);
  // Paintings handed over and not kept yet (nor dropped).
  std::size_t preparingCount() const;
  // Moves every time a prepared painting is kept or a picture decoded.
  std::uint64_t landedCount() const { return _landed; }

 private:
  struct Job;
  class Ticket;

  void start(const ScaledImageCache::Key& key, std::shared_ptr<const Image> picture, Filter filter, bool decodesOnly);
  static void runFilter(Job& job);
  static ScaledImageCache::Key decodingKey(const Image& picture);
  void keep(const std::shared_ptr<Job>& job);
  void forget(const std::shared_ptr<Job>& job);

  mutable std::mutex _mutex;
  std::unordered_map<ScaledImageCache::Key, std::shared_ptr<Job>, ScaledImageCache::KeyHash> _preparing;
  std::atomic<std::uint64_t> _landed{0};
};

}  // namespace graphics
