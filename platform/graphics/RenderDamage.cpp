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

// Adds what differs between earlier and later, each drawn in the space
// toEarlier and toLater turn their parents' coordinates into.
bool addDamage(const RenderNode& earlier, const RenderNode& later, const AffineTransform& toEarlier,
               const AffineTransform& toLater, Rect& damage) {
  if (invisible(earlier) && invisible(later)) return true;
  if (!RenderNode::drawsAlikeAlone(earlier, later)) {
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
    if (!addDamage(*before, *after, earlierInside, laterInside, damage)) return false;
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

std::optional<Rect> RenderDamage::between(const RenderNode& earlier, const RenderNode& later) {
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
  for (std::size_t index = 0; index < earlier.children.size(); ++index) {
    const auto& before = earlier.children[index];
    const auto& after = later.children[index];
    if (before == after) continue;
    if (!before || !after) return std::nullopt;
    if (!addDamage(*before, *after, earlierRoot, laterRoot, damage)) return std::nullopt;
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
