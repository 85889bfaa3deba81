/*
 * Flattens view trees into a list in drawing order and answers whether a later opaque view hides
 * an earlier one. add starts each tree with its root's bounds as the clip, and walk carries clip,
 * alpha and touch state down, recording a view before its subviews. Order numbers run on across
 * trees, so trees must be added lowest first, and shows only knows the covers added so far.
 */
#include "platform/ui/testing/SeenViews.h"

#include <algorithm>

#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace ui::testing {

namespace {

// Alpha at or below this is not seen (as Query.h counts it); at or above
// kOpaqueAlpha a background hides what is below it.
constexpr double kInvisibleAlpha = 0.01;
constexpr double kOpaqueAlpha = 0.99;
// A rounded corner leaves the square inset by this part of its radius fully covered.
constexpr double kCornerInset = 0.3;

// Far larger than any screen: no clip yet.
const foundation::Rect kUnclipped(-1e7, -1e7, 2e7, 2e7);

foundation::Rect clipped(const foundation::Rect& rect, const foundation::Rect& clip) {
  return rect.intersects(clip) ? rect.intersection(clip) : foundation::Rect();
}

}  // namespace

void SeenViews::add(const std::shared_ptr<View>& root) {
  if (!root) return;
  Around around;
  around.clip = root->convertRect(root->bounds(), nullptr);
  around.ownClip = around.clip;
  walk(root, around);
  // Moves on even when walk skipped a hidden root, so such a tree still uses up its number.
  ++_tree;
}

void SeenViews::walk(const std::shared_ptr<View>& view, const Around& around) {
  if (view->isHidden() || view->alpha() <= kInvisibleAlpha) return;
  SeenView seen;
  seen.view = view;
  seen.order = _views.size();
  seen.tree = _tree;
  seen.frame = view->convertRect(view->bounds(), nullptr);
  seen.clip = around.clip;
  seen.ownClip = around.ownClip;
  seen.visible = clipped(seen.frame, around.clip);
  seen.alpha = around.alpha * view->alpha();
  seen.touchable = around.touchable && view->isUserInteractionEnabled();
  seen.inScrollView = around.inScrollView;
  // Faint layers add up: 0.1 inside 0.05 gives 0.005, which drops the view with its whole subtree.
  if (seen.alpha <= kInvisibleAlpha) return;

  if (!seen.visible.isEmpty() && seen.alpha >= kOpaqueAlpha && view->backgroundColor().alpha >= kOpaqueAlpha) {
    // A radius of 10 gives an inset of 3, just past the 2.93 or so that the arc cuts from each
    // side at the corner.
    const double inset = view->layer()->cornerRadius() * kCornerInset;
    _covers.push_back({seen.order, seen.visible.insetBy(inset, inset)});
  }

  Around inside{around.clip, around.ownClip, seen.alpha, seen.touchable, around.inScrollView};
  if (view->clipsToBounds()) {
    inside.clip = seen.visible;
    inside.ownClip = clipped(seen.frame, around.ownClip);
  }
  if (dynamic_cast<const ScrollView*>(view.get())) {
    // Must follow the clipping step above, so the scroll view's own edge drops out of ownClip but
    // stays in clip.
    inside.ownClip = kUnclipped;
    inside.inScrollView = true;
  }
  // Worked out before seen is moved from. A view that does not clip is still walked when out of
  // sight, as its subviews may reach into the clip.
  const bool clipsAll = view->clipsToBounds() && seen.visible.isEmpty();
  _views.push_back(std::move(seen));
  if (clipsAll) return;
  for (const auto& subview : view->subviews()) walk(subview, inside);
}

bool SeenViews::shows(std::size_t order, const foundation::Rect& rect) const {
  // One cover must contain the whole rect; two that each hide half of it leave it counted as
  // showing.
  return std::none_of(_covers.begin(), _covers.end(),
                      [&](const Cover& cover) { return cover.order > order && cover.rect.contains(rect); });
}

bool SeenViews::showsPoint(const SeenView& seen) const {
  const foundation::Point origin = seen.frame.origin;
  if (!seen.clip.contains(origin)) return false;
  return shows(seen.order, foundation::Rect(origin, {0.5, 0.5}));
}

}  // namespace ui::testing
