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
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

namespace graphics {

class RenderDamage {
 public:
  // A node whose content only moved (a scroll) and whose children were
  // paired with their earlier selves: what it showed can be moved on the
  // picture instead of drawn again. All in the root's coordinates.
  struct Scroll {
    Rect area;             // where the node shows its content, within every clip
    Point earlierOrigin;   // the node's bounds origin in each tree
    Point laterOrigin;
    // What is drawn over the content in the area: where it was (to be
    // drawn again where the move takes it) and everything it reaches now.
    std::vector<Rect> overlaysBefore;
    std::vector<Rect> overlaysAfter;
    // The content's changes, where the move puts them.
    std::vector<Rect> changed;
  };

  // The damaged area in the root's coordinates (as drawRoot places them);
  // an empty rectangle when the trees draw alike; nullopt when the
  // difference cannot be bounded. Given scroll, one node whose content
  // scrolled over one opaque colour may be reported there instead of
  // damaged, with its content's changes.
  static std::optional<Rect> between(const RenderNode& earlier, const RenderNode& later,
                                     std::optional<Scroll>* scroll = nullptr);
  // Everything node and its subtree may draw, in the space toSpace turns
  // its parent's coordinates into; nullopt when unbounded.
  static std::optional<Rect> reach(const RenderNode& node, const AffineTransform& toSpace);
  // The same in node's own bounds coordinates, its frame and transform left
  // out (its clips and shadow apply).
  static std::optional<Rect> reachInside(const RenderNode& node);
};

}  // namespace graphics
