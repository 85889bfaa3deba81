// The kept group of a translucent render node: what its contents drew into
// the picture that is then composited with its alpha (and its mask or
// shadow). While only the compositing changes (a view fading), later renders
// composite the kept picture again instead of drawing the subtree anew.
// Anything else that changes in the subtree, where the node lands on the
// device, the clip it is drawn through or the caches' generation draws it
// again. A node drawn as a group only in places (Renderer::drawInPlaces)
// keeps a picture for each place, its clip apart from the others'.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

typedef struct _cairo_pattern cairo_pattern_t;

namespace graphics {

class KeptGroup {
 public:
  static std::shared_ptr<KeptGroup> create();
  ~KeptGroup();
  KeptGroup(const KeptGroup&) = delete;
  KeptGroup& operator=(const KeptGroup&) = delete;

  // The kept picture of node's contents (a new reference) when drawing them
  // through context now would draw it again pixel for pixel, else nullptr.
  cairo_pattern_t* find(const RenderNode& node, DrawingContext& context);
  // Keeps group, just drawn from node's contents through context; kept only
  // when the clip is a whole-pixel rectangle. It joins the pictures kept
  // through other clips while the node draws alike, in place of any whose
  // clip it meets; else it is kept alone.
  void keep(const RenderNode& node, DrawingContext& context, cairo_pattern_t* group);
  // Lets the kept picture go.
  void release();
  bool holds() const;

 private:
  struct Placement {
    double xx = 0, yx = 0, xy = 0, yy = 0, x0 = 0, y0 = 0;
    double baseScale = 0;
    std::uint64_t generation = 0;
    bool operator==(const Placement&) const = default;
  };

  KeptGroup() = default;
  static Placement placement(DrawingContext& context);
  // The clip in device pixels when it is whole-pixel rectangles: their
  // union, and whether there is just one.
  struct Clip {
    Rect extents;
    bool single = false;
  };
  static std::optional<Clip> clip(DrawingContext& context);
  // Whether later draws the same contents as earlier, where its alpha,
  // visibility, mask, shadow and place in its parent may differ.
  static bool contentsAlike(const RenderNode& earlier, const RenderNode& later);

  // A picture and the clip, in device pixels, it was drawn through.
  struct Piece {
    Rect clip;
    cairo_pattern_t* group = nullptr;
  };
  void releasePieces();

  mutable std::mutex _mutex;
  std::vector<Piece> _pieces;
  std::shared_ptr<const RenderNode> _node;
  Placement _placement;
};

}  // namespace graphics
