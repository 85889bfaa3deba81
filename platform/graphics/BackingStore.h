// The kept drawing of one render node: what its draw callback drew, as pixels
// at the device scale and sub-pixel position it was drawn at. The first
// drawing fills it; later ones copy it, until the owner of the drawing (a
// layer) invalidates it, the node's bounds change, or it is shown at another
// scale or sub-pixel position.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;


namespace graphics {

class BackingStore {
 public:
  static std::shared_ptr<BackingStore> create();
  ~BackingStore();
  BackingStore(const BackingStore&) = delete;
  BackingStore& operator=(const BackingStore&) = delete;

  // The next drawing draws afresh.
  void invalidate();
  // Counts the invalidations, so a holder can tell whether the drawing was
  // asked to change since it last looked.
  std::uint64_t version() const { return _version.load(std::memory_order_relaxed); }

  // Draws into context what drawContent draws in bounds, from the kept pixels
  // when they are current. False when the drawing cannot be kept (a turned or
  // mirrored space, or too large); the caller draws directly then. A drawing
  // that is made afresh runs drawContent twice: once to measure its ink.
  bool draw(DrawingContext& context, const Rect& bounds, const std::function<void(DrawingContext&)>& drawContent);

  // draw() ahead of the frame that shows it, off the main thread, into a
  // scratch context placed as that frame will place the bounds: what is
  // drawn is kept only while version() is still expected (an invalidation
  // that came meanwhile wins) and no frame has drawn that version itself.
  void drawAhead(std::uint64_t expected, DrawingContext& context, const Rect& bounds,
                 const std::function<void(DrawingContext&)>& drawContent);

  // Whether a drawing was ever made, by draw() or drawAhead().
  bool hasDrawn() const { return _hasDrawn.load(std::memory_order_relaxed); }
  // Notes that what the drawing needs is made ahead on a worker (its text
  // laid out, or the drawing itself) while token lives.
  void noteMadeAhead(std::weak_ptr<const void> token);
  // Whether a drawing never made yet is still being made ahead: a frame
  // drawn ahead leaves it for a later frame (graphics::Renderer).
  bool awaitsAhead() const;

  // Whether the last draw() drew afresh (for tests and benchmarks).
  bool drewAfresh() const { return _drewAfresh; }

 private:
  struct Key {
    double scaleX = 0, scaleY = 0;
    std::int64_t phaseX = 0, phaseY = 0;
    Rect bounds;
    double baseScale = 0;
    std::uint64_t generation = 0;
    bool operator==(const Key& other) const = default;
  };

  // Where a drawing through context puts bounds: its whole device pixel,
  // the scale and the rest of the translation from there, and the key of
  // that drawing.
  struct Placement {
    double originX = 0, originY = 0;
    double scaleX = 1, scaleY = 1, localX = 0, localY = 0;
    Key key;
  };

  BackingStore() = default;
  static std::optional<Placement> placement(DrawingContext& context, const Rect& bounds);
  static cairo_matrix_t localMatrix(const Placement& placed);
  void redraw(const cairo_matrix_t& local, const Rect& bounds, double baseScale,
              const std::function<void(DrawingContext&)>& drawContent);

  mutable std::mutex _mutex;
  std::atomic<std::uint64_t> _version = 0;
  std::atomic<bool> _hasDrawn = false;
  std::weak_ptr<const void> _madeAhead;  // under _mutex
  bool _valid = false;
  Key _key;
  bool _overflows = false;
  cairo_surface_t* _pixels = nullptr;  // the inked part; nullptr when nothing was drawn
  int _inkX = 0;                       // where it starts, from the whole pixel at the bounds' origin
  int _inkY = 0;
  bool _drewAfresh = false;
};

}  // namespace graphics
