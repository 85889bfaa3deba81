#include "platform/graphics/RenderDamage.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RenderNode.h"

namespace graphics {

namespace {

bool invisible(const RenderNode& node) { return node.hidden || !(node.alpha > 0); }

// The union of two areas, an empty one counting as none.
Rect joined(const Rect& first, const Rect& second) {
  if (first.isEmpty()) return second;
  if (second.isEmpty()) return first;
  return first.unionWith(second);
}

// The node's own drawing in its bounds coordinates, before clips.
std::optional<Rect> ownReach(const RenderNode& node) {
  const Rect bounds = node.bounds();
  Rect area = bounds;
  if (node.image && !node.image->isEmpty()) {
    area = joined(area, RenderNode::rectForContentMode(node.contentMode, node.image->size(), bounds));
  }
  if (node.draw) {
    if (!node.drawReach) return std::nullopt;
    area = joined(area, bounds.insetBy(-*node.drawReach, -*node.drawReach));
  }
  if (node.shape && !node.shape->path.isEmpty()) {
    const BezierPath& path = node.shape->path;
    // A mitred corner reaches up to half the line width times the limit.
    const double stroke = path.lineWidth() * std::max(path.miterLimit(), 1.0) / 2;
    area = joined(area, path.bounds().insetBy(-stroke, -stroke));
  }
  return area;
}

// node and its subtree in node's bounds coordinates.
std::optional<Rect> subtreeReach(const RenderNode& node) {
  std::optional<Rect> area = ownReach(node);
  if (!area) return std::nullopt;
  for (const auto& child : node.children) {
    if (!child) continue;
    const std::optional<Rect> inChild = RenderDamage::reach(*child, AffineTransform::identity());
    if (!inChild) return std::nullopt;
    *area = joined(*area, *inChild);
  }
  if (node.clipsToBounds) *area = area->intersection(node.bounds());
  if (node.shadow.isVisible()) {
    const std::optional<BezierPath> shape = node.shadowCaster();
    const Rect caster = shape ? shape->bounds() : *area;
    const double spread = 2 * node.shadow.radius + 1;
    const Rect cast =
        caster.offsetBy(node.shadow.offset.width, node.shadow.offset.height).insetBy(-spread, -spread);
    // Either way up, whichever way the shadow offset is taken.
    *area = joined(joined(*area, cast),
                   caster.offsetBy(node.shadow.offset.width, -node.shadow.offset.height).insetBy(-spread, -spread));
  }
  if (node.maskPath) *area = area->intersection(node.maskPath->bounds());
  return area;
}

// An ancestor of the node being compared: both trees' nodes, which of
// their children leads on, and the space their children are drawn in.
struct Step {
  const RenderNode* earlier;
  const RenderNode* later;
  std::size_t index;
  AffineTransform childrenToEarlier;
  AffineTransform childrenToLater;
};

// A walk of two trees side by side, looking for one scroll when asked.
struct Walk {
  std::optional<RenderDamage::Scroll>* scroll = nullptr;
  std::vector<Step> path;
};

bool addDamage(const RenderNode& earlier, const RenderNode& later, const AffineTransform& toEarlier,
               const AffineTransform& toLater, Rect& damage, Walk& walk);

bool isTranslation(const AffineTransform& t) { return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1; }

bool isOpaque(const std::optional<Color>& color) { return color && color->alpha >= 1; }

// Whether a node in the subtree casts a shadow from its drawn ink, which a
// redraw of a strip would blur from part of the ink only.
bool castsInkShadow(const RenderNode& node) {
  if (invisible(node)) return false;
  if (node.shadow.isVisible() && !node.shadowCaster()) return true;
  for (const auto& child : node.children) {
    if (child && castsInkShadow(*child)) return true;
  }
  return false;
}

// Where node and its subtree put ink, in the space toSpace turns its
// parent's coordinates into: a container that draws nothing itself (a
// full-screen holder of a small spinner) reaches only as far as its
// children do. nullopt when unbounded.
std::optional<Rect> inkReach(const RenderNode& node, const AffineTransform& toSpace) {
  if (invisible(node)) return Rect();
  const bool ownInk = (node.backgroundColor && !node.backgroundColor->isClear()) || !node.inksOnlyBackground() ||
                      node.shadow.isVisible() || node.maskNode;
  if (ownInk) return RenderDamage::reach(node, toSpace);
  const AffineTransform inside = node.nodeToParentTransform().concat(toSpace);
  Rect area;
  for (const auto& child : node.children) {
    if (!child) continue;
    const std::optional<Rect> reach = inkReach(*child, inside);
    if (!reach) return std::nullopt;
    area = joined(area, *reach);
  }
  if (area.isEmpty()) return Rect();
  if (node.clipsToBounds) area = area.intersection(inside.apply(node.bounds()));
  if (node.maskPath) area = area.intersection(inside.apply(node.maskPath->bounds()));
  return area;
}

// Whether what lies under a node drawn at area, inside the path's
// ancestors, is one opaque colour in both trees: nothing drawn before it
// reaches the area down to an ancestor whose opaque background fills it.
bool overOneColour(const std::vector<Step>& path, const Rect& area) {
  for (auto step = path.rbegin(); step != path.rend(); ++step) {
    for (std::size_t index = 0; index < step->index; ++index) {
      for (const auto& [tree, space] : {std::pair{step->earlier, step->childrenToEarlier},
                                        std::pair{step->later, step->childrenToLater}}) {
        const auto& sibling = tree->children[index];
        if (!sibling) continue;
        const std::optional<Rect> reach = inkReach(*sibling, space);
        if (!reach || reach->intersects(area)) return false;
      }
    }
    const RenderNode& parent = *step->later;
    // The parent's bounds in the root: its children's space shows them there.
    const Rect bounds = step->childrenToLater.apply(parent.bounds());
    if (isOpaque(parent.backgroundColor) && parent.cornerRadius <= 0 && parent.inksOnlyBackground() &&
        bounds.contains(area)) {
      return true;
    }
    const bool inks = (parent.backgroundColor && !parent.backgroundColor->isClear()) || !parent.inksOnlyBackground();
    if (inks && bounds.intersects(area)) return false;
  }
  return false;
}

// Adds to the scroll what the path's ancestors draw over the area after the
// scrolled node; false when that cannot be bounded.
bool addOverlays(const std::vector<Step>& path, RenderDamage::Scroll& scroll) {
  const Rect& area = scroll.area;
  for (const Step& step : path) {
    for (std::size_t index = step.index + 1; index < step.later->children.size(); ++index) {
      const auto& before = step.earlier->children[index];
      const auto& after = step.later->children[index];
      const std::optional<Rect> was = before ? inkReach(*before, step.childrenToEarlier) : Rect();
      const std::optional<Rect> is = after ? inkReach(*after, step.childrenToLater) : Rect();
      if (!was || !is) return false;
      if (was->intersects(area)) scroll.overlaysBefore.push_back(was->intersection(area));
      if (!is->isEmpty() && (is->intersects(area) || was->intersects(area))) scroll.overlaysAfter.push_back(*is);
    }
    // A border is drawn over the children.
    const RenderNode& parent = *step.later;
    if (parent.borderWidth > 0 && !parent.borderColor.isClear()) {
      const Rect bounds = step.childrenToLater.apply(parent.bounds());
      if (bounds.intersects(area)) {
        scroll.overlaysBefore.push_back(bounds.intersection(area));
        scroll.overlaysAfter.push_back(bounds);
      }
    }
  }
  return true;
}

// Takes a node whose content scrolled as walk's scroll when it can be moved
// on the picture: a clipping, plain node in an untransformed place, over one
// colour, its children paired with their earlier selves in the same order.
bool takeScroll(const RenderNode& earlier, const RenderNode& later, const AffineTransform& toEarlier,
                const AffineTransform& toLater, Walk& walk) {
  if (!walk.scroll || *walk.scroll) return false;
  if (!RenderNode::drawsAlikeBesidesContent(earlier, later)) return false;
  if (invisible(later) || toEarlier != toLater || !isTranslation(toLater) || !later.transform.isIdentity()) return false;
  if (!later.clipsToBounds || later.cornerRadius > 0 || later.maskPath || later.maskNode || later.alpha < 1 ||
      later.shadow.isVisible() || !later.inksOnlyBackground()) {
    return false;
  }
  if (later.backgroundColor && !later.backgroundColor->isClear() && !isOpaque(later.backgroundColor)) return false;
  Rect area = toLater.apply(later.frame);
  for (const Step& step : walk.path) {
    const RenderNode& ancestor = *step.later;
    if (ancestor.alpha < 1 || ancestor.maskPath || ancestor.maskNode || ancestor.shadow.isVisible()) return false;
    if (!isTranslation(step.childrenToLater)) return false;
    if (ancestor.clipsToBounds) {
      if (ancestor.cornerRadius > 0) return false;
      area = area.intersection(step.childrenToLater.apply(ancestor.bounds()));
    }
  }
  if (area.isEmpty() || castsInkShadow(later)) return false;
  if (!isOpaque(later.backgroundColor) && !overOneColour(walk.path, area)) return false;
  // Children paired by what they were made from, in the same order.
  std::vector<const RenderNode*> earlierChildren;
  for (const auto& child : earlier.children) {
    if (!child || !child->identity) return false;
    earlierChildren.push_back(child.get());
  }
  RenderDamage::Scroll scroll{area, earlier.boundsOrigin, later.boundsOrigin, {}, {}, {}};
  if (!addOverlays(walk.path, scroll)) return false;
  // Both trees' children in the later space: where the move puts what the
  // earlier ones drew; each change a place of its own, within the area.
  const AffineTransform inside = later.nodeToParentTransform().concat(toLater);
  const auto change = [&](const RenderNode& child) {
    const std::optional<Rect> reach = RenderDamage::reach(child, inside);
    if (reach && reach->intersects(area)) scroll.changed.push_back(reach->intersection(area));
    return reach.has_value();
  };
  std::vector<bool> paired(earlierChildren.size(), false);
  std::size_t next = 0;
  Walk nested;
  for (const auto& child : later.children) {
    if (!child) continue;
    std::size_t found = next;
    while (found < earlierChildren.size() && earlierChildren[found]->identity != child->identity) ++found;
    if (found == earlierChildren.size()) {
      // Not in the earlier tree, or out of order: drawn afresh.
      if (!change(*child)) return false;
      continue;
    }
    // Earlier children skipped over are gone.
    for (; next < found; ++next) {
      if (!paired[next] && !change(*earlierChildren[next])) return false;
    }
    paired[found] = true;
    next = found + 1;
    Rect changed;
    if (!addDamage(*earlierChildren[found], *child, inside, inside, changed, nested)) return false;
    if (changed.intersects(area)) scroll.changed.push_back(changed.intersection(area));
  }
  for (; next < earlierChildren.size(); ++next) {
    if (!paired[next] && !change(*earlierChildren[next])) return false;
  }
  *walk.scroll = std::move(scroll);
  return true;
}

// Adds what differs between earlier and later, each drawn in the space
// toEarlier and toLater turn their parents' coordinates into.
bool addDamage(const RenderNode& earlier, const RenderNode& later, const AffineTransform& toEarlier,
               const AffineTransform& toLater, Rect& damage, Walk& walk) {
  if (invisible(earlier) && invisible(later)) return true;
  if (!RenderNode::drawsAlikeAlone(earlier, later)) {
    if (takeScroll(earlier, later, toEarlier, toLater, walk)) return true;
    const std::optional<Rect> before = RenderDamage::reach(earlier, toEarlier);
    const std::optional<Rect> after = RenderDamage::reach(later, toLater);
    if (!before || !after) return false;
    damage = joined(damage, joined(*before, *after));
    return true;
  }
  const AffineTransform earlierInside = earlier.nodeToParentTransform().concat(toEarlier);
  const AffineTransform laterInside = later.nodeToParentTransform().concat(toLater);
  for (std::size_t index = 0; index < earlier.children.size(); ++index) {
    const auto& before = earlier.children[index];
    const auto& after = later.children[index];
    if (before == after) continue;
    if (!before || !after) {
      const auto& present = before ? before : after;
      const std::optional<Rect> area = RenderDamage::reach(*present, before ? earlierInside : laterInside);
      if (!area) return false;
      damage = joined(damage, *area);
      continue;
    }
    if (walk.scroll) walk.path.push_back(Step{&earlier, &later, index, earlierInside, laterInside});
    const bool bounded = addDamage(*before, *after, earlierInside, laterInside, damage, walk);
    if (walk.scroll) walk.path.pop_back();
    if (!bounded) return false;
  }
  return true;
}

// A shadow cast by a node's drawn ink is blurred from the ink around the
// pixels it darkens, ink a redraw clipped to the damage would leave out:
// such a node reaching into the damage is drawn again whole. False when its
// reach cannot be bounded.
bool widenForShadows(const RenderNode& node, const AffineTransform& toSpace, Rect& damage, bool& widened) {
  if (invisible(node)) return true;
  if (node.shadow.isVisible() && !node.shadowCaster()) {
    const std::optional<Rect> area = RenderDamage::reach(node, toSpace);
    if (!area) return false;
    if (area->intersects(damage) && damage.unionWith(*area) != damage) {
      damage = damage.unionWith(*area);
      widened = true;
    }
  }
  const AffineTransform inside = node.nodeToParentTransform().concat(toSpace);
  for (const auto& child : node.children) {
    if (child && !widenForShadows(*child, inside, damage, widened)) return false;
  }
  return true;
}

}  // namespace

std::optional<Rect> RenderDamage::reach(const RenderNode& node, const AffineTransform& toSpace) {
  if (invisible(node)) return Rect();
  const std::optional<Rect> inside = subtreeReach(node);
  if (!inside) return std::nullopt;
  if (inside->isEmpty()) return Rect();
  return node.nodeToParentTransform().concat(toSpace).apply(*inside);
}

std::optional<Rect> RenderDamage::reachInside(const RenderNode& node) {
  if (invisible(node)) return Rect();
  return subtreeReach(node);
}

std::optional<Rect> RenderDamage::between(const RenderNode& earlier, const RenderNode& later,
                                          std::optional<Scroll>* scroll) {
  if (scroll) scroll->reset();
  // drawRoot places the root's bounds at the origin.
  const AffineTransform earlierRoot =
      AffineTransform::translation(-earlier.boundsOrigin.x, -earlier.boundsOrigin.y);
  const AffineTransform laterRoot = AffineTransform::translation(-later.boundsOrigin.x, -later.boundsOrigin.y);
  if (invisible(earlier) && invisible(later)) return Rect();
  if (!RenderNode::drawsAlikeAlone(earlier, later)) {
    const std::optional<Rect> before = subtreeReach(earlier);
    const std::optional<Rect> after = subtreeReach(later);
    if (!before || !after) return std::nullopt;
    return joined(earlierRoot.apply(*before), laterRoot.apply(*after));
  }
  Rect damage;
  Walk walk;
  walk.scroll = scroll;
  for (std::size_t index = 0; index < earlier.children.size(); ++index) {
    const auto& before = earlier.children[index];
    const auto& after = later.children[index];
    if (before == after) continue;
    if (!before || !after) return std::nullopt;
    if (scroll) walk.path.push_back(Step{&earlier, &later, index, earlierRoot, laterRoot});
    const bool bounded = addDamage(*before, *after, earlierRoot, laterRoot, damage, walk);
    if (scroll) walk.path.pop_back();
    if (!bounded) return std::nullopt;
  }
  // What the later tree draws in the damage is drawn; widening may reach
  // further shadows.
  for (bool widened = !damage.isEmpty(); widened;) {
    widened = false;
    for (const auto& child : later.children) {
      if (child && !widenForShadows(*child, laterRoot, damage, widened)) return std::nullopt;
    }
  }
  return damage;
}

}  // namespace graphics
