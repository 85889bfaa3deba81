/*
 * Keeps rendered cairo groups of one node, each with the clip area it was drawn for, so that a
 * later drawing can reuse one. The pieces share a single node copy and placement; when either
 * stops matching, find misses and the next keep starts over. The mutex guards all three, and
 * whenever pieces exist the node copy is set.
 */
#include "platform/graphics/KeptGroup.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/RenderNode.h"

namespace graphics {

namespace {

// Infinity equals its own floor, hence the separate finite test.
bool whole(double value) { return std::isfinite(value) && value == std::floor(value); }

bool contains(const Rect& outer, const Rect& inner) {
  return outer.x() <= inner.x() && outer.y() <= inner.y() && outer.maxX() >= inner.maxX() &&
         outer.maxY() >= inner.maxY();
}

}  // namespace

std::shared_ptr<KeptGroup> KeptGroup::create() { return std::shared_ptr<KeptGroup>(new KeptGroup); }

KeptGroup::~KeptGroup() { releasePieces(); }

// Drops the one reference each piece owns. Callers hold the mutex, except the destructor.
void KeptGroup::releasePieces() {
  for (const Piece& piece : _pieces) cairo_pattern_destroy(piece.group);
  _pieces.clear();
}

// Includes the cache generation, so pieces kept under an earlier generation no longer match.
KeptGroup::Placement KeptGroup::placement(DrawingContext& context) {
  cairo_matrix_t ctm;
  cairo_get_matrix(context.native(), &ctm);
  return Placement{ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0, context.baseScale(), RenderCaches::generation()};
}

std::optional<KeptGroup::Clip> KeptGroup::clip(DrawingContext& context) {
  cairo_t* cr = context.native();
  cairo_save(cr);
  // cairo reports clip rectangles in user space; under the identity matrix they come out in device
  // pixels, comparable between calls.
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  std::optional<Clip> result;
  if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles > 0) {
    // With several rectangles the extents become their bounding box, and the flag records that it
    // may cover gaps.
    result = Clip{Rect(), list->num_rectangles == 1};
    for (int index = 0; index < list->num_rectangles && result; ++index) {
      const cairo_rectangle_t& piece = list->rectangles[index];
      if (!whole(piece.x) || !whole(piece.y) || !whole(piece.width) || !whole(piece.height)) {
        result.reset();
        break;
      }
      const Rect rect(piece.x, piece.y, piece.width, piece.height);
      result->extents = index == 0 ? rect : result->extents.unionWith(rect);
    }
  }
  cairo_rectangle_list_destroy(list);
  return result;
}

bool KeptGroup::contentsAlike(const RenderNode& earlier, const RenderNode& later) {
  // What is composited rather than drawn into the group is taken from earlier.
  RenderNode probe = later;
  // Copying these fields makes them compare equal, so a node that only moved or faded still
  // matches. The frame's size is not copied and still counts.
  probe.frame.origin = earlier.frame.origin;
  probe.transform = earlier.transform;
  probe.anchorPoint = earlier.anchorPoint;
  probe.alpha = earlier.alpha;
  probe.hidden = earlier.hidden;
  probe.shadow = earlier.shadow;
  probe.maskPath = earlier.maskPath;
  probe.maskNode = earlier.maskNode;
  return RenderNode::drawsAlike(earlier, probe);
}

cairo_pattern_t* KeptGroup::find(const RenderNode& node, DrawingContext& context) {
  std::lock_guard lock(_mutex);
  if (_pieces.empty() || !(placement(context) == _placement)) return nullptr;
  const std::optional<Clip> shown = clip(context);
  if (!shown) return nullptr;
  // A piece drawn for a larger area serves a smaller one: a clip of 0,0 100 x 100 covers 10,10 50
  // x 50.
  const auto piece = std::find_if(_pieces.begin(), _pieces.end(),
                                  [&](const Piece& kept) { return contains(kept.clip, shown->extents); });
  if (piece == _pieces.end() || !contentsAlike(*_node, node)) return nullptr;
  // The caller gets its own reference, which outlives a later release and must be destroyed by the
  // caller.
  return cairo_pattern_reference(piece->group);
}

void KeptGroup::keep(const RenderNode& node, DrawingContext& context, cairo_pattern_t* group) {
  constexpr std::size_t kMostPieces = 8;
  const std::optional<Clip> shown = clip(context);
  const Placement here = placement(context);
  std::lock_guard lock(_mutex);
  // A drawing that is not kept may draw anything next time: never alike.
  if (!shown || !shown->single || !RenderNode::drawsAlike(node, node)) {
    releasePieces();
    _node.reset();
    return;
  }
  // The empty test must come first, as the node pointer may be null then.
  if (_pieces.empty() || !(here == _placement) || !contentsAlike(*_node, node)) {
    releasePieces();
    auto copy = std::make_shared<RenderNode>(node);
    copy->keptGroup.reset();  // the copy holding this group would keep both alive
    _node = std::move(copy);
    _placement = here;
  }
  // Pieces meeting the new area are replaced by it, even when they were larger.
  std::erase_if(_pieces, [&](const Piece& kept) {
    const bool meets = kept.clip.intersects(shown->extents) || kept.clip.contains(shown->extents);
    if (meets) cairo_pattern_destroy(kept.group);
    return meets;
  });
  if (_pieces.size() >= kMostPieces) {
    // New pieces are appended, so the front one is the oldest.
    cairo_pattern_destroy(_pieces.front().group);
    _pieces.erase(_pieces.begin());
  }
  // Takes a reference of its own; the caller's stays with the caller.
  _pieces.push_back(Piece{shown->extents, cairo_pattern_reference(group)});
}

void KeptGroup::release() {
  std::lock_guard lock(_mutex);
  releasePieces();
  _node.reset();
}

bool KeptGroup::holds() const {
  std::lock_guard lock(_mutex);
  return !_pieces.empty();
}

}  // namespace graphics
