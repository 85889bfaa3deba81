// Filters the pictures a drawing will need, before the drawing: while a
// preparation gathers on a thread, DrawingContext::drawImage on that thread
// draws nothing and records the pictures that are not kept in the
// ScaledImageCache yet; run() then filters them into that cache, and the
// drawing that follows copies them. The drawing thread filters them itself;
// painting workers help only when there is enough to filter to be worth
// waking them: a woken worker may take the drawing thread's core, and the
// drawing thread then waits for it at the end.
//
// A preparation of Timing::ahead (the frames of the screen) filters nothing
// itself: the pictures go to the PreparationQueue, and while it lives the
// drawing on its thread leaves the place of a picture still in preparation
// empty, or draws it with a cheap scaling when it is already on screen
// (ShownPictures), noting where (provisionalArea), so a frame never waits
// for the good filter.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/ScaledImageCache.h"

namespace graphics {

class PicturePreparation {
 public:
  // How many pixels of filtering (read and written) are worth waking one
  // more worker for: a couple of milliseconds of work for one core. The
  // covers of a full screen come to about half of it.
  static constexpr std::size_t kPixelsPerHelper = std::size_t{2} << 20;

  enum class Timing {
    now,    // run() filters every picture before it returns
    ahead,  // run() hands them to the PreparationQueue
  };

  // Gathers on the calling thread until run() or the end of this object.
  explicit PicturePreparation(Timing timing = Timing::now);
  ~PicturePreparation();
  PicturePreparation(const PicturePreparation&) = delete;
  PicturePreparation& operator=(const PicturePreparation&) = delete;

  // The preparation gathering on the calling thread, or nullptr.
  static PicturePreparation* gathering();
  // The innermost preparation living on the calling thread, gathering or
  // not, or nullptr.
  static PicturePreparation* current();
  Timing timing() const { return _timing; }
  // Notes a picture left out or drawn with a cheap scaling over deviceArea
  // (device pixels of the drawing's target).
  void noteProvisional(const Rect& deviceArea);
  // Where pictures were left out or drawn cheaply since this began.
  const std::optional<Rect>& provisionalArea() const { return _provisional; }
  // How many times noteProvisional was called.
  std::size_t provisionalCount() const { return _provisionalCount; }

  // Adds the work that keeps the painting of key, once per key; pixels: about
  // how many pixels the work reads and writes.
  void add(const ScaledImageCache::Key& key, std::size_t pixels, std::function<void()> work);
  std::size_t count() const { return _work.size(); }
  // Whether pictures outside the clip are gathered too (the neighbour pages
  // of RenderNode::preparesNeighbourPages).
  bool gathersBeyondClip() const { return _beyondClip; }
  void setGathersBeyondClip(bool beyond) { _beyondClip = beyond; }
  std::size_t pixels() const { return _pixels; }
  // Stops gathering and does the work, on this thread and on as many
  // workers as helpersFor() gives.
  void run();

  // How many of workers help with pieces that filter pixels in all: one per
  // kPixelsPerHelper, and never more than the pieces besides the one the
  // drawing thread starts with.
  static std::size_t helpersFor(std::size_t pixels, std::size_t pieces, std::size_t workers);
  // The painting workers of the process: one less than the cores it may run
  // on, at most 7.
  static std::size_t workerCount();

 private:
  Timing _timing;
  PicturePreparation* _previous;
  PicturePreparation* _previousCurrent;
  std::optional<Rect> _provisional;
  std::size_t _provisionalCount = 0;
  std::unordered_set<ScaledImageCache::Key, ScaledImageCache::KeyHash> _keys;
  std::vector<std::function<void()>> _work;
  std::size_t _pixels = 0;
  bool _gathering = true;
  bool _beyondClip = false;
};

}  // namespace graphics
