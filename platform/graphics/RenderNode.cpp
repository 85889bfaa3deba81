/*
 * Works out from a node's values where it sits, what outline it has and whether it would draw the
 * same as another node. The renderer concatenates the node's transform while walking down the
 * tree, then uses the outline for filling and clipping and the shadow caster to choose between a
 * shape's shadow and a layer of its own. The comparisons build on one another: own values first,
 * then scroll position and child count, then the children in pairs.
 */
#include "platform/graphics/RenderNode.h"

#include <algorithm>

namespace graphics {

namespace {

// first followed by second, for row vectors.
AffineTransform then(const AffineTransform& first, const AffineTransform& second) {
  // The second matrix also acts on the first one's translation: a shift of 10 followed by a
  // doubling gives tx 20, while the other order gives 10.
  return {first.a * second.a + first.b * second.c,
          first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c,
          first.c * second.b + first.d * second.d,
          first.tx * second.a + first.ty * second.c + second.tx,
          first.tx * second.b + first.ty * second.d + second.ty};
}

AffineTransform translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

}  // namespace

std::shared_ptr<RenderNode> RenderNode::create(const Rect& frame) {
  auto node = std::make_shared<RenderNode>();
  node->frame = frame;
  return node;
}

bool RenderNode::inksOnlyBackground() const {
  const bool hasBorder = borderWidth > 0 && !borderColor.isClear();
  const bool hasImage = image && !image->isEmpty();
  const bool hasText = text && !text->text.empty();
  const bool hasShape = shape && !shape->path.isEmpty();
  // A drawing callback counts as ink whether or not it draws anything. The renderer relies on this
  // answer to blend the background alone outside the children's places, so a new kind of ink must
  // be tested here too.
  return !hasBorder && !gradient && !hasImage && !hasText && !draw && !hasShape;
}

BezierPath RenderNode::boundsPath() const {
  if (cornerRadius > 0) return BezierPath::roundedRect(bounds(), cornerRadius);
  return BezierPath::rect(bounds());
}

std::optional<BezierPath> RenderNode::shadowCaster() const {
  if (shadow.path) return shadow.path;
  if (!backgroundColor || backgroundColor->alpha < 1 || maskPath || maskNode) return std::nullopt;
  // The border is left out because it is stroked inside the bounds over an opaque background, so
  // the outline stays the same.
  const bool drawsOnlyBackground = children.empty() && !image && !text && !draw && !shape && !gradient;
  // Clipping keeps children and other ink within the rounded bounds; without it they could reach
  // past them and change the shadow.
  if (!clipsToBounds && !drawsOnlyBackground) return std::nullopt;
  return boundsPath();
}

Rect RenderNode::rectForContentMode(ContentMode mode, Size content, const Rect& bounds) {
  double x = bounds.origin.x;
  double y = bounds.origin.y;
  double width = bounds.size.width;
  double height = bounds.size.height;
  auto centred = [&](Size size) {
    return Rect(x + (width - size.width) / 2, y + (height - size.height) / 2, size.width, size.height);
  };
  switch (mode) {
    case ContentMode::scaleToFill:
    case ContentMode::redraw:
      return bounds;
    case ContentMode::scaleAspectFit:
    case ContentMode::scaleAspectFill: {
      // Empty content has no aspect ratio, and the divisions below would be by zero.
      if (content.width <= 0 || content.height <= 0) return bounds;
      double sx = width / content.width;
      double sy = height / content.height;
      // Content of 200 by 100 in bounds of 100 by 100 has ratios 0.5 and 1: fit gives 100 by 50,
      // set 25 down, and fill gives 200 by 100, starting 50 left of the bounds.
      double factor = mode == ContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      return centred({content.width * factor, content.height * factor});
    }
    case ContentMode::center:
      return centred(content);
    case ContentMode::top:
      return Rect(x + (width - content.width) / 2, y, content.width, content.height);
    case ContentMode::bottom:
      return Rect(x + (width - content.width) / 2, y + height - content.height, content.width, content.height);
    case ContentMode::left:
      return Rect(x, y + (height - content.height) / 2, content.width, content.height);
    case ContentMode::right:
      return Rect(x + width - content.width, y + (height - content.height) / 2, content.width, content.height);
    case ContentMode::topLeft:
      return Rect(x, y, content.width, content.height);
    case ContentMode::topRight:
      return Rect(x + width - content.width, y, content.width, content.height);
    case ContentMode::bottomLeft:
      return Rect(x, y + height - content.height, content.width, content.height);
    case ContentMode::bottomRight:
      return Rect(x + width - content.width, y + height - content.height, content.width, content.height);
  }
  return bounds;
}

bool RenderNode::drawsAlike(const RenderNode& earlier, const RenderNode& later) {
  // Nothing of a hidden or transparent node is drawn, whatever it holds.
  const auto invisible = [](const RenderNode& node) { return node.hidden || !(node.alpha > 0); };
  if (invisible(earlier) && invisible(later)) return true;
  // Must come before the loop, as equal child counts are what make the index valid in both lists.
  // If just one node is invisible, its hidden flag or alpha differs and the comparison ends here.
  if (!drawsAlikeAlone(earlier, later)) return false;
  for (std::size_t index = 0; index < earlier.children.size(); ++index) {
    const auto& before = earlier.children[index];
    const auto& after = later.children[index];
    // A node shared by both trees, or a null in both, passes without a walk.
    if (before == after) continue;
    if (!before || !after || !drawsAlike(*before, *after)) return false;
  }
  return true;
}

bool RenderNode::drawsAlikeAlone(const RenderNode& earlier, const RenderNode& later) {
  return drawsAlikeBesidesContent(earlier, later) && earlier.boundsOrigin == later.boundsOrigin &&
         earlier.children.size() == later.children.size();
}

bool RenderNode::drawsAlikeBesidesContent(const RenderNode& earlier, const RenderNode& later) {
  // Callbacks cannot be compared with each other, so two drawings match only through the same
  // backing store at the same version.
  const bool sameDrawing =
      (!earlier.draw && !later.draw) ||
      (earlier.draw && later.draw && earlier.backingStore && earlier.backingStore == later.backingStore &&
       earlier.backingStoreVersion == later.backingStoreVersion);
  const bool sameMask = earlier.maskNode == later.maskNode ||
                        (earlier.maskNode && later.maskNode && drawsAlike(*earlier.maskNode, *later.maskNode));
  // Pictures are compared by pointer, so equal pixels in two image objects count as a change. A
  // new field that affects drawing must be added here, or its changes would go unnoticed.
  return sameDrawing && sameMask && earlier.frame == later.frame && earlier.transform == later.transform &&
         earlier.anchorPoint == later.anchorPoint && earlier.alpha == later.alpha && earlier.hidden == later.hidden &&
         earlier.backgroundColor == later.backgroundColor && earlier.cornerRadius == later.cornerRadius &&
         earlier.borderWidth == later.borderWidth && earlier.borderColor == later.borderColor &&
         earlier.clipsToBounds == later.clipsToBounds && earlier.shadow == later.shadow &&
         earlier.maskPath == later.maskPath && earlier.shape == later.shape && earlier.gradient == later.gradient &&
         earlier.image == later.image && earlier.contentMode == later.contentMode &&
         earlier.tintColor == later.tintColor && earlier.text == later.text && earlier.drawReach == later.drawReach;
}

Rect RenderNode::bounds() const { return Rect(boundsOrigin, frame.size); }

AffineTransform RenderNode::nodeToParentTransform() const {
  double anchorX = anchorPoint.x * frame.size.width;
  double anchorY = anchorPoint.y * frame.size.height;
  // The anchor is moved to the origin so that the transform turns and scales about it, then placed
  // in the parent. With a frame at (10, 20) of 100 by 50, a centred anchor and a doubling, the
  // point (0, 0) goes to (-50, -25), (-100, -50) and finally (-40, -5), while the centre stays at
  // (60, 45).
  AffineTransform result = translation(-boundsOrigin.x - anchorX, -boundsOrigin.y - anchorY);
  result = then(result, transform);
  return then(result, translation(frame.origin.x + anchorX, frame.origin.y + anchorY));
}

RenderNode& RenderNode::addChild(std::shared_ptr<RenderNode> child) {
  // A null child is dropped; others go last, so they draw over their earlier siblings.
  if (child) children.push_back(std::move(child));
  return *this;
}

}  // namespace graphics
