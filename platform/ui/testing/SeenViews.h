// The views of one or more view trees as a user sees them: every view that is
// not hidden or transparent (itself or around it), in drawing order (trees
// added lowest first, then depth first, back to front), with where it is on
// the screen and what clips it; and the opaque views that hide what was
// drawn before them. Rectangles are in the coordinates of each tree's root
// (a window's are the screen's).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

namespace ui::testing {

struct SeenView {
  std::shared_ptr<View> view;
  std::size_t order = 0;
  // The tree it belongs to (0 for the first added).
  std::size_t tree = 0;
  // Its bounds on the screen.
  foundation::Rect frame;
  // What the clipping views around it and the root's bounds let through.
  foundation::Rect clip;
  // The same counting only clipping views inside its nearest scroll view
  // (all of them and the root when it is in none): what cuts it off for
  // reasons other than scrolling.
  foundation::Rect ownClip;
  // The part of frame inside clip; empty when none is (or the view has no size).
  foundation::Rect visible;
  // Its alpha times that of every view around it.
  double alpha = 1;
  // It and every view around it take touches.
  bool touchable = true;
  bool inScrollView = false;
};

class SeenViews {
 public:
  // Adds a tree above those added before; nothing when the root is hidden.
  void add(const std::shared_ptr<View>& root);

  // Views that are not hidden or transparent, though maybe clipped away.
  const std::vector<SeenView>& views() const { return _views; }
  // Whether some of rect (on the screen) shows: no opaque view drawn after
  // order covers all of it. A rect without size counts as its origin.
  bool shows(std::size_t order, const foundation::Rect& rect) const;
  // Whether the view shows: some of it is visible and not covered.
  bool shows(const SeenView& seen) const { return !seen.visible.isEmpty() && shows(seen.order, seen.visible); }
  // A view without size shows when its origin is inside its clip, uncovered.
  bool showsPoint(const SeenView& seen) const;

 private:
  struct Cover {
    std::size_t order;
    foundation::Rect rect;
  };
  struct Around {
    foundation::Rect clip;
    foundation::Rect ownClip;
    double alpha = 1;
    bool touchable = true;
    bool inScrollView = false;
  };
  void walk(const std::shared_ptr<View>& view, const Around& around);

  std::vector<SeenView> _views;
  std::vector<Cover> _covers;
  std::size_t _tree = 0;
};

}  // namespace ui::testing
