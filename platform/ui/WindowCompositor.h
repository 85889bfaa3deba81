// Draws what the screen shows, the application's visible windows lowest level
// first over black, into a picture of the screen's size kept from frame to
// frame: a frame reuses that memory, the kept drawing of every layer
// (graphics::BackingStore) and the pictures already filtered to the size they
// are shown at, and draws afresh only what changed. A frame whose windows'
// render trees draw alike with the last frame's (graphics::RenderNode::
// drawsAlike) keeps the last picture as it is: nothing is drawn. When the
// same windows are shown in place where they were and their trees differ
// from the last frame's in places that can be bounded
// (graphics::RenderDamage), only those places, rounded out to whole pixels,
// are drawn again, through every window. Pictures not filtered to their
// size yet are prepared off the main thread (graphics::PreparationQueue);
// meanwhile their places stay empty, or show a cheap scaling of a picture
// already on screen (graphics::ShownPictures), and the frame after their
// paintings land draws those places again. When the lowest window's trees
// differ by a scroll over one colour (graphics::RenderDamage::Scroll), what
// the kept frame shows of the scrolled content is moved by whole pixels and
// only the strip it uncovers, its changed children and what lies over it
// are drawn again. So does a view shown for the
// first time while its text is laid out ahead (TextAhead) or its drawing
// made ahead (KeptDrawingAhead): it comes once both are done. What an opaque view covers (a screen under the
// launch's splash) is not drawn, but its pictures are prepared and its kept
// drawings drawn ahead, so the frame that uncovers it finds them ready.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

namespace ui {

class WindowCompositor {
 public:
  // The compositor of the app's screen.
  static WindowCompositor& shared();

  WindowCompositor();
  ~WindowCompositor();
  WindowCompositor(const WindowCompositor&) = delete;
  WindowCompositor& operator=(const WindowCompositor&) = delete;

  // Lays the visible windows out and draws a frame at scale (0: the
  // device's); the picture stays valid until the next frame. nullptr when
  // the screen has no size.
  const graphics::BitmapContext* drawFrame(double scale = 0) { return drawFrame(scale, Pictures::ahead); }
  // A frame as a picture of its own, every picture in it filtered now (a shot
  // of the screen is the same every run).
  std::shared_ptr<const graphics::Image> renderFrame(double scale = 0);
  // Lets the kept memory go.
  void reset();
  // How many frames were drawn rather than kept as they were (for tests and
  // benchmarks).
  std::size_t drawnFrameCount() const { return _drawnFrames; }
  // The part of the screen the last drawn frame drew, in points: the whole
  // screen unless only the damage was drawn (for tests and benchmarks).
  Rect lastDrawnArea() const { return _lastDrawnArea; }
  // The places of the screen the last drawn frame drew, in points: the whole
  // screen, or each place drawn on its own.
  const std::vector<Rect>& lastDrawnPlaces() const { return _lastDrawnPlaces; }

 private:
  enum class Pictures {
    ahead,  // not filtered yet: to the preparation workers, a cheap copy meanwhile
    now,    // not filtered yet: filtered before the frame is drawn
  };
  const graphics::BitmapContext* drawFrame(double scale, Pictures pictures);
  // Whether trees draw what the kept frame shows.
  bool showsAlready(const std::vector<std::shared_ptr<graphics::RenderNode>>& trees) const;
  // Scrolled content moved on the kept frame: the area in screen points,
  // and the move in whole pixels.
  struct Move {
    Rect area;
    int dx = 0;
    int dy = 0;
  };
  // What a frame drawn in places draws again (in screen points rounded out
  // to whole pixels), after moving what moved.
  struct Damage {
    std::vector<Rect> places;
    std::optional<Move> move;
  };
  // What must be drawn again to show trees, drawn in place at frames, in
  // place of the kept frame's; nullopt when the whole frame must be.
  std::optional<Damage> damage(const std::vector<std::optional<Rect>>& frames,
                               const std::vector<std::shared_ptr<graphics::RenderNode>>& trees, double scale) const;
  // Draws the windows in shown, only within place when there is one.
  void drawWindows(const std::vector<std::pair<std::shared_ptr<Window>, std::shared_ptr<graphics::RenderNode>>>& shown,
                   const std::optional<Rect>& place, double scale, Pictures pictures, bool aheadDone,
                   std::optional<Rect>& provisional, bool& leftCovered);

  std::unique_ptr<graphics::BitmapContext> _frame;
  // What the kept frame shows: the windows' trees and the caches' generation.
  std::vector<std::shared_ptr<graphics::RenderNode>> _shownTrees;
  std::vector<std::optional<Rect>> _shownFrames;
  std::uint64_t _shownCachesGeneration = 0;
  // Where the kept frame leaves pictures out or shows them with a cheap
  // scaling while their paintings are prepared, and how many prepared paintings had
  // landed when it was drawn (graphics::PreparationQueue).
  std::optional<Rect> _provisional;
  std::uint64_t _shownLanded = 0;
  // Where the kept frame left kept drawings undrawn while text was still
  // being laid out or drawings made ahead: under an opaque view
  // (graphics::Renderer::CoveredDrawings), or never made yet
  // (graphics::BackingStore::awaitsAhead), in screen points.
  std::optional<Rect> _coveredLeft;
  std::size_t _drawnFrames = 0;
  Rect _lastDrawnArea;
  std::vector<Rect> _lastDrawnPlaces;
  std::unique_ptr<graphics::BitmapContext> _window;  // for windows drawn on their own first
};

}  // namespace ui
