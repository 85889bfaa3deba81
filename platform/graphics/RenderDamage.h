// Where two render trees of one root draw differently: the area a frame
// that showed the earlier tree must draw again to show the later one.
//
// The trees are walked side by side. A node whose own values changed (or
// whose children were added, removed or reordered) damages everything its
// subtree reached before and reaches now; alike nodes pass the walk on to
// their children. What a node reaches is its bounds, its picture's place,
// its shape's ink and its shadow, under its clips; a drawing callback
// reaches as far as the node's drawReach allows. A changed drawing without
// one may reach anywhere, and so does the whole tree's difference. A node
// of the later tree whose drawn ink casts a shadow into the damage adds its
// whole reach, as its blur takes in ink outside the damage.
#pragma once

#include <optional>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

namespace graphics {

class RenderDamage {
 public:
  // The damaged area in the root's coordinates (as drawRoot places them);
  // an empty rectangle when the trees draw alike; nullopt when the
  // difference cannot be bounded.
  static std::optional<Rect> between(const RenderNode& earlier, const RenderNode& later);
  // Everything node and its subtree may draw, in the space toSpace turns
  // its parent's coordinates into; nullopt when unbounded.
  static std::optional<Rect> reach(const RenderNode& node, const AffineTransform& toSpace);
  // The same in node's own bounds coordinates, its frame and transform left
  // out (its clips and shadow apply).
  static std::optional<Rect> reachInside(const RenderNode& node);
};

}  // namespace graphics
