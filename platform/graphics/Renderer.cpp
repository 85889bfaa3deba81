#include "platform/graphics/Renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

#include <cairo.h>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/KeptGroup.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/PicturePreparation.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/RenderDamage.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"

namespace graphics {

namespace {

struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

BezierPath boundsPath(const RenderNode& node) { return node.boundsPath(); }

bool isDrawable(const AffineTransform& t) {
  double determinant = t.a * t.d - t.b * t.c;
  return std::isfinite(determinant) && determinant != 0 && std::isfinite(t.tx) && std::isfinite(t.ty);
}

bool needsLayer(const RenderNode& node, const std::optional<BezierPath>& caster, double inheritedAlpha) {
  return node.alpha * inheritedAlpha < 1 || node.maskNode || (node.shadow.isVisible() && !caster);
}

bool isIdentity(const AffineTransform& t) {
  return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

// Whether child, drawn in the context's current space, paints every pixel the
// clip lets through with an opaque colour: its background fills whole pixels
// over the clip's extents and nothing makes it translucent.
bool coversClip(const RenderNode& child, const cairo_matrix_t& ctm, double clipLeft, double clipTop, double clipRight,
                double clipBottom) {
  if (child.hidden || child.alpha < 1 || !child.backgroundColor || child.backgroundColor->alpha < 1) return false;
  if (child.cornerRadius > 0 || child.maskPath || child.maskNode || !isIdentity(child.transform)) return false;
  const Rect& frame = child.frame;
  const double x0 = ctm.xx * frame.x() + ctm.x0;
  const double x1 = ctm.xx * frame.maxX() + ctm.x0;
  const double y0 = ctm.yy * frame.y() + ctm.y0;
  const double y1 = ctm.yy * frame.maxY() + ctm.y0;
  return std::min(x0, x1) <= std::floor(clipLeft) && std::max(x0, x1) >= std::ceil(clipRight) &&
         std::min(y0, y1) <= std::floor(clipTop) && std::max(y0, y1) >= std::ceil(clipBottom);
}

// The last child that covers the whole area the clip lets through, in the
// context's current space (the node's children's): nothing drawn before it
// can show. Within node's bounds too when it clips to them (the clip is not
// set yet).
std::optional<std::size_t> coveringChild(const RenderNode& node, DrawingContext& context, bool clipsToBounds) {
  if (!RenderCaches::isEnabled() || node.children.empty()) return std::nullopt;
  cairo_t* cr = context.native();
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  if (ctm.xy != 0 || ctm.yx != 0) return std::nullopt;
  double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
  cairo_restore(cr);
  if (clipsToBounds) {
    const Rect bounds = node.bounds();
    const double x0 = ctm.xx * bounds.x() + ctm.x0;
    const double x1 = ctm.xx * bounds.maxX() + ctm.x0;
    const double y0 = ctm.yy * bounds.y() + ctm.y0;
    const double y1 = ctm.yy * bounds.maxY() + ctm.y0;
    clipLeft = std::max(clipLeft, std::min(x0, x1));
    clipRight = std::min(clipRight, std::max(x0, x1));
    clipTop = std::max(clipTop, std::min(y0, y1));
    clipBottom = std::min(clipBottom, std::max(y0, y1));
  }
  if (!(clipRight > clipLeft && clipBottom > clipTop)) return std::nullopt;
  for (std::size_t index = node.children.size(); index-- > 0;) {
    const auto& child = node.children[index];
    if (child && coversClip(*child, ctm, clipLeft, clipTop, clipRight, clipBottom)) return index;
  }
  return std::nullopt;
}

// The first child worth drawing: children below one that covers the whole
// visible area cannot show.
std::size_t firstShownChild(const RenderNode& node, DrawingContext& context) {
  return coveringChild(node, context, false).value_or(0);
}

// The frame drawn ahead on this thread (Renderer::drawRootAhead), if any.
struct AheadDrawing {
  Renderer::CoveredDrawings covered = Renderer::CoveredDrawings::keep;
  bool leftCovered = false;
  bool leftForAhead = false;
};
thread_local AheadDrawing* tAheadDrawing = nullptr;

std::atomic<std::size_t> gGroupsDrawn = 0;

// Whether the device rectangle of rect, in context's current space, meets limit.
bool meets(const DrawingContext& context, const Rect& rect, const Rect& limit) {
  const Rect device = context.currentTransform().apply(rect);
  return device.intersects(limit);
}

// The children of a scrolled node (one with a bounds origin) move by whole
// device pixels, as a phone's compositor places its layers: a picture or a
// kept drawing among them lands on the same sub-pixel position at every
// offset, so it is filtered once however the content scrolls. The node's own
// background, clip and border stay where its frame puts them.
class ScrolledContent {
 public:
  ScrolledContent(const RenderNode& node, DrawingContext& context) {
    if (node.boundsOrigin.x == 0 && node.boundsOrigin.y == 0) return;
    const AffineTransform ctm = context.currentTransform();
    if (ctm.b != 0 || ctm.c != 0 || !(ctm.a > 0) || !(ctm.d > 0)) return;
    // The offset in device pixels, and how far it is past the nearest whole one.
    const double x = node.boundsOrigin.x * ctm.a;
    const double y = node.boundsOrigin.y * ctm.d;
    const double dx = x - std::round(x);
    const double dy = y - std::round(y);
    if (dx == 0 && dy == 0) return;
    _saved.emplace(context);
    context.translate(dx / ctm.a, dy / ctm.d);
  }

 private:
  std::optional<DrawingContext::SavedState> _saved;
};

// Clips to the whole device pixels node may draw on (in the context's
// current space, its bounds coordinates), one more on each side: a layer of
// its own then takes only that much memory, and nothing outside would
// have been drawn anyway.
void clipToReach(const RenderNode& node, DrawingContext& context) {
  const std::optional<Rect> reach = RenderDamage::reachInside(node);
  if (!reach) return;
  cairo_t* cr = context.native();
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const AffineTransform toDevice{matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
  const Rect device = toDevice.apply(*reach);
  if (!std::isfinite(device.minX()) || !std::isfinite(device.maxX()) || !std::isfinite(device.minY()) ||
      !std::isfinite(device.maxY())) {
    return;
  }
  const double left = std::floor(device.minX()) - 1;
  const double top = std::floor(device.minY()) - 1;
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, left, top, std::ceil(device.maxX()) + 1 - left, std::ceil(device.maxY()) + 1 - top);
  cairo_clip(cr);
  cairo_set_matrix(cr, &matrix);
}

// Whether node fills area (in its bounds coordinates) with an opaque colour,
// itself or through untransformed descendants up to depth levels down.
bool fillsOpaquely(const RenderNode& node, const Rect& area, int depth) {
  if (node.hidden || node.alpha < 1 || node.maskPath || node.maskNode) return false;
  const Rect bounds = node.bounds();
  const bool inside = bounds.x() <= area.x() && bounds.y() <= area.y() && bounds.maxX() >= area.maxX() &&
                      bounds.maxY() >= area.maxY();
  if (node.backgroundColor && node.backgroundColor->alpha >= 1 && node.cornerRadius <= 0 && inside) return true;
  if (depth == 0 || (node.clipsToBounds && !inside)) return false;
  for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
    if (!*child || !isIdentity((*child)->transform)) continue;
    const RenderNode& next = **child;
    const Rect inChild = area.offsetBy(next.boundsOrigin.x - next.frame.x(), next.boundsOrigin.y - next.frame.y());
    if (fillsOpaquely(next, inChild, depth - 1)) return true;
  }
  return false;
}

// The places, in whole device pixels of the context's current space (the
// node's bounds coordinates), where a translucent node whose own ink is only
// its background has children drawing over it: its children's reaches,
// one more pixel on each side, those that meet merged. The node is drawn as
// a group of its own only there; elsewhere its background alone shows, blended
// straight in. nullopt when that does not pay: a child whose reach is
// unbounded, a turned or skewed space, or places covering most of the node.
// They depend on the node and its place alone, never on the clip, so a frame
// drawn in places blends each pixel as a whole frame does.
std::optional<std::vector<Rect>> groupPlaces(const RenderNode& node, DrawingContext& context) {
  constexpr std::size_t kMostPlaces = 8;
  cairo_matrix_t ctm;
  cairo_get_matrix(context.native(), &ctm);
  if (ctm.xy != 0 || ctm.yx != 0) return std::nullopt;
  const AffineTransform toDevice{ctm.xx, ctm.yx, ctm.xy, ctm.yy, ctm.x0, ctm.y0};
  const auto wholePixels = [](const Rect& device) {
    const double left = std::floor(device.minX()) - 1;
    const double top = std::floor(device.minY()) - 1;
    return Rect(left, top, std::ceil(device.maxX()) + 1 - left, std::ceil(device.maxY()) + 1 - top);
  };
  std::vector<Rect> places;
  for (const auto& child : node.children) {
    if (!child) continue;
    const std::optional<Rect> reach = RenderDamage::reach(*child, AffineTransform::identity());
    if (!reach) return std::nullopt;
    if (reach->isEmpty()) continue;
    const Rect device = toDevice.apply(*reach);
    if (!std::isfinite(device.minX()) || !std::isfinite(device.maxX()) || !std::isfinite(device.minY()) ||
        !std::isfinite(device.maxY())) {
      return std::nullopt;
    }
    places.push_back(wholePixels(device));
  }
  // Places that meet become one, until none meet.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t first = 0; first < places.size() && !merged; ++first) {
      for (std::size_t second = first + 1; second < places.size(); ++second) {
        if (!places[first].intersects(places[second])) continue;
        places[first] = places[first].unionWith(places[second]);
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(second));
        merged = true;
        break;
      }
    }
  }
  if (places.size() > kMostPlaces) {
    Rect all = places.front();
    for (const Rect& place : places) all = all.unionWith(place);
    places = {all};
  }
  const Rect bounds = wholePixels(toDevice.apply(node.bounds()));
  double covered = 0;
  for (const Rect& place : places) covered += place.width() * place.height();
  if (covered * 2 > bounds.width() * bounds.height()) return std::nullopt;
  return places;
}

}  // namespace

bool Renderer::paintsBoundsOpaquely(const RenderNode& node) { return fillsOpaquely(node, node.bounds(), 4); }

void Renderer::draw(const RenderNode& node, DrawingContext& context) {
  PicturePreparation preparation;
  preparePictures(node, context, false, preparation);
  drawNode(node, context, false);
}

void Renderer::drawRoot(const RenderNode& node, DrawingContext& context) {
  PicturePreparation preparation;
  preparePictures(node, context, true, preparation);
  drawNode(node, context, true);
}

Renderer::AheadFrame Renderer::drawRootAhead(const RenderNode& node, DrawingContext& context,
                                             CoveredDrawings covered) {
  PicturePreparation preparation(PicturePreparation::Timing::ahead);
  preparePictures(node, context, true, preparation);
  AheadDrawing ahead{covered};
  AheadDrawing* const outer = std::exchange(tAheadDrawing, &ahead);
  drawNode(node, context, true);
  tAheadDrawing = outer;
  return {preparation.provisionalArea(), ahead.leftCovered, ahead.leftForAhead};
}

void Renderer::preparePicturesAhead(const RenderNode& node, DrawingContext& context) {
  if (!RenderCaches::isEnabled()) return;
  PicturePreparation preparation(PicturePreparation::Timing::ahead);
  preparation.setGathersBeyondClip(true);
  gatherPictures(node, context, false);
  preparation.run();
}

void Renderer::drawKeptDrawingsAhead(const RenderNode& node, DrawingContext& context) {
  keepDrawingsAhead(node, context, std::nullopt);
}

// The geometry of drawNode, drawing only the kept drawings and keeping the
// shadows cast by shapes.
void Renderer::keepDrawingsAhead(const RenderNode& node, DrawingContext& context, const std::optional<Rect>& limit) {
  if (!RenderCaches::isEnabled() || node.hidden || !(node.alpha > 0)) return;
  const AffineTransform toParent = node.nodeToParentTransform();
  if (!isDrawable(toParent)) return;
  DrawingContext::SavedState saved(context);
  context.concat(toParent);
  const auto& shadow = node.shadow;
  if (shadow.isVisible()) {
    if (const std::optional<BezierPath> caster = node.shadowCaster()) {
      DrawingContext::SavedState shadowState(context);
      context.setShadow(shadow.offset, shadow.radius, shadow.color);
      context.keepShadow(*caster);
    }
  }
  const Rect bounds = node.bounds();
  if (limit && node.clipsToBounds && !meets(context, bounds, *limit)) return;
  if (node.draw && node.backingStore &&
      (!limit || !node.drawReach || meets(context, bounds.insetBy(-*node.drawReach, -*node.drawReach), *limit))) {
    node.backingStore->draw(context, bounds, [&](DrawingContext& store) { node.draw(store, bounds); });
  }
  const ScrolledContent scrolled(node, context);
  for (const auto& child : node.children) {
    if (child) keepDrawingsAhead(*child, context, limit);
  }
}

void Renderer::keepCovered(const RenderNode& node, bool own, std::size_t first, DrawingContext& context) {
  AheadDrawing* const ahead = tAheadDrawing;
  const bool ownDrawing = own && node.draw && node.backingStore;
  if (!ahead || (!ownDrawing && first == 0)) return;
  if (ahead->covered == CoveredDrawings::leave) {
    ahead->leftCovered = true;
    return;
  }
  // A scratch picture of a pixel or two placed as the frame: the kept
  // drawings are drawn and copied into next to nothing.
  const Rect shown = context.clipBoundingBox();
  if (shown.isEmpty()) return;
  const Rect deviceLimit = context.currentTransform().apply(shown);
  auto scratch = BitmapContext::begin({1, 1}, false, context.baseScale());
  if (!scratch) return;
  cairo_matrix_t ctm;
  cairo_get_matrix(context.native(), &ctm);
  cairo_set_matrix(scratch->context().native(), &ctm);
  if (ownDrawing) {
    const Rect bounds = node.bounds();
    node.backingStore->draw(scratch->context(), bounds, [&](DrawingContext& store) { node.draw(store, bounds); });
  }
  for (std::size_t index = 0; index < first; ++index) {
    if (node.children[index]) keepDrawingsAhead(*node.children[index], scratch->context(), deviceLimit);
  }
}

std::shared_ptr<const Image> Renderer::render(const RenderNode& node, double scale, bool opaque) {
  auto bitmap = BitmapContext::begin(node.frame.size, opaque, scale);
  if (!bitmap) return nullptr;
  drawRoot(node, bitmap->context());
  return bitmap->finishImage();
}

bool Renderer::renderToPNG(const RenderNode& node, const std::filesystem::path& path, double scale) {
  auto image = render(node, scale);
  return image && PngCodec::write(*image, path, PngCodec::Effort::fast);
}

void Renderer::preparePictures(const RenderNode& node, DrawingContext& context, bool asRoot,
                               PicturePreparation& preparation) {
  if (RenderCaches::isEnabled()) gatherPictures(node, context, asRoot);
  preparation.run();
}

// The geometry and clipping of drawNode and drawContents, drawing only the
// pictures (which a preparation gathers instead).
void Renderer::gatherPictures(const RenderNode& node, DrawingContext& context, bool asRoot) {
  if (node.hidden || !(node.alpha > 0)) return;
  AffineTransform toParent = node.nodeToParentTransform();
  if (!asRoot && !isDrawable(toParent)) return;
  DrawingContext::SavedState saved(context);
  context.setAlpha(1);
  context.clearShadow();
  context.setBlendMode(BlendMode::normal);
  if (asRoot) {
    context.translate(-node.boundsOrigin.x, -node.boundsOrigin.y);
  } else {
    context.concat(toParent);
  }
  PicturePreparation* preparation = PicturePreparation::gathering();
  const bool beyondClip = preparation && preparation->gathersBeyondClip();
  if (!beyondClip) {
    if (node.maskPath) context.clip(*node.maskPath);
    if (node.clipsToBounds) context.clip(boundsPath(node));
    if (context.clipBoundingBox().isEmpty()) return;
  }
  if (node.image && !node.image->isEmpty()) {
    std::shared_ptr<const Image> image = node.image;
    if (image->isTemplate() && node.tintColor) image = RenderCaches::tintedImage(image, *node.tintColor);
    context.drawImage(*image, RenderNode::rectForContentMode(node.contentMode, image->size(), node.bounds()));
  }
  const ScrolledContent scrolled(node, context);
  // A frame drawn ahead prepares what is covered as well, for when it shows.
  const bool ahead = preparation && preparation->timing() == PicturePreparation::Timing::ahead;
  const std::size_t first = beyondClip || ahead ? 0 : firstShownChild(node, context);
  for (std::size_t index = first; index < node.children.size(); ++index) {
    if (node.children[index]) gatherPictures(*node.children[index], context, false);
  }
  if (node.preparesNeighbourPages && preparation && !beyondClip) gatherNeighbourPages(node, context);
}

void Renderer::gatherNeighbourPages(const RenderNode& node, DrawingContext& context) {
  const Rect shown = node.bounds();
  const Rect reach(shown.x() - shown.width(), shown.y() - shown.height(), shown.width() * 3, shown.height() * 3);
  PicturePreparation* preparation = PicturePreparation::gathering();
  preparation->setGathersBeyondClip(true);
  for (const auto& child : node.children) {
    if (!child || !isIdentity(child->transform)) continue;
    const Rect& frame = child->frame;
    if (frame.intersects(shown) || !frame.intersects(reach)) continue;
    gatherPictures(*child, context, false);
  }
  preparation->setGathersBeyondClip(false);
}

std::size_t Renderer::groupsDrawn() { return gGroupsDrawn.load(std::memory_order_relaxed); }

void Renderer::drawNode(const RenderNode& node, DrawingContext& context, bool asRoot) {
  if (node.hidden || !(node.alpha > 0)) {
    if (node.keptGroup) node.keptGroup->release();
    return;
  }
  AffineTransform toParent = node.nodeToParentTransform();
  if (!asRoot && !isDrawable(toParent)) return;  // collapsed to nothing (scale 0) or broken
  DrawingContext::SavedState saved(context);
  double inheritedAlpha = context.alpha();
  // Effects set by a caller apply to the node as a whole, never to each part.
  context.setAlpha(1);
  context.clearShadow();
  context.setBlendMode(BlendMode::normal);

  if (asRoot) {
    context.translate(-node.boundsOrigin.x, -node.boundsOrigin.y);
  } else {
    context.concat(toParent);
  }
  if (node.maskPath) context.clip(*node.maskPath);

  const auto& shadow = node.shadow;
  Color shadowColor = shadow.color.withAlpha(shadow.color.alpha * std::clamp(shadow.opacity, 0.0, 1.0));
  const std::optional<BezierPath> caster = shadow.isVisible() ? node.shadowCaster() : std::nullopt;
  if (caster) {
    DrawingContext::SavedState shadowState(context);
    context.setAlpha(node.alpha * inheritedAlpha);
    context.setShadow(shadow.offset, shadow.radius, shadowColor);
    context.fillShadow(*caster);
  }

  if (!needsLayer(node, caster, inheritedAlpha)) {
    if (node.keptGroup) node.keptGroup->release();
    drawContents(node, context);
    return;
  }

  if (!node.maskNode && !shadow.isVisible() && node.inksOnlyBackground()) {
    if (const auto places = groupPlaces(node, context)) {
      drawInPlaces(node, context, *places, node.alpha * inheritedAlpha);
      return;
    }
  }

  // Draw the node into a layer of its own, then composite it with its alpha,
  // mask and shadow.
  cairo_t* cr = context.native();
  clipToReach(node, context);
  PatternPtr layer(drawGroup(node, context));
  if (!node.maskNode && !shadow.isVisible()) {
    // Alpha alone: the layer is blended straight in.
    cairo_save(cr);
    cairo_set_source(cr, layer.get());
    cairo_paint_with_alpha(cr, node.alpha * inheritedAlpha);
    cairo_restore(cr);
    return;
  }
  PatternPtr mask;
  if (node.maskNode) {
    cairo_push_group(cr);
    drawNode(*node.maskNode, context, false);
    mask.reset(cairo_pop_group(cr));
  }
  if (shadow.isVisible() && !caster) context.setShadow(shadow.offset, shadow.radius, shadowColor);
  context.setAlpha(node.alpha * inheritedAlpha);
  context.drawWithEffects([&](cairo_t* target) {
    cairo_set_source(target, layer.get());
    if (mask) {
      cairo_mask(target, mask.get());
    } else {
      cairo_paint(target);
    }
  });
}

void Renderer::drawInPlaces(const RenderNode& node, DrawingContext& context, const std::vector<Rect>& places,
                            double alpha) {
  cairo_t* cr = context.native();
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
  cairo_restore(cr);
  const Rect shown(clipLeft, clipTop, clipRight - clipLeft, clipBottom - clipTop);
  if (shown.isEmpty()) return;
  // The background around the places, blended straight in.
  if (node.backgroundColor && !node.backgroundColor->isClear()) {
    DrawingContext::SavedState around(context);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, std::floor(clipLeft), std::floor(clipTop), std::ceil(clipRight) - std::floor(clipLeft),
                    std::ceil(clipBottom) - std::floor(clipTop));
    for (const Rect& place : places) cairo_rectangle(cr, place.x(), place.y(), place.width(), place.height());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_matrix(cr, &matrix);
    const Color color = *node.backgroundColor;
    context.fillPath(boundsPath(node), color.withAlpha(color.alpha * alpha));
  }
  // The node as a whole, where its children draw.
  for (const Rect& place : places) {
    if (!place.intersects(shown)) continue;
    DrawingContext::SavedState inPlace(context);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, place.x(), place.y(), place.width(), place.height());
    cairo_clip(cr);
    cairo_set_matrix(cr, &matrix);
    PatternPtr layer(drawGroup(node, context));
    cairo_set_source(cr, layer.get());
    cairo_paint_with_alpha(cr, alpha);
  }
}

cairo_pattern_t* Renderer::drawGroup(const RenderNode& node, DrawingContext& context) {
  KeptGroup* const kept = RenderCaches::isEnabled() ? node.keptGroup.get() : nullptr;
  if (kept) {
    if (cairo_pattern_t* group = kept->find(node, context)) return group;
  }
  // A group that left pictures out, kept drawings undrawn or a drawing to a
  // worker is drawn again once they are there.
  const PicturePreparation* const preparation = PicturePreparation::current();
  const std::size_t provisional = preparation ? preparation->provisionalCount() : 0;
  const bool leftCovered = tAheadDrawing && tAheadDrawing->leftCovered;
  const bool leftForAhead = tAheadDrawing && tAheadDrawing->leftForAhead;
  cairo_t* cr = context.native();
  cairo_push_group(cr);
  drawContents(node, context);
  cairo_pattern_t* group = cairo_pop_group(cr);
  gGroupsDrawn.fetch_add(1, std::memory_order_relaxed);
  if (kept) {
    const bool complete = (!preparation || preparation->provisionalCount() == provisional) &&
                          (!tAheadDrawing || (tAheadDrawing->leftCovered == leftCovered &&
                                              tAheadDrawing->leftForAhead == leftForAhead));
    if (complete) {
      kept->keep(node, context, group);
    } else {
      kept->release();
    }
  }
  return group;
}

void Renderer::drawContents(const RenderNode& node, DrawingContext& context) {
  Rect bounds = node.bounds();
  // A child that covers all the clip lets through hides the node's own
  // contents and the children before it.
  std::optional<std::size_t> cover;
  {
    const ScrolledContent scrolled(node, context);
    cover = coveringChild(node, context, node.clipsToBounds);
  }
  if (!cover && node.backgroundColor && !node.backgroundColor->isClear()) {
    context.fillPath(boundsPath(node), *node.backgroundColor);
  }

  DrawingContext::SavedState clipped(context);
  if (node.clipsToBounds) context.clip(boundsPath(node));
  if (cover) {
    keepCovered(node, true, 0, context);
  } else {
    drawOwnContents(node, context);
  }

  {
    const ScrolledContent scrolled(node, context);
    const std::size_t first = cover.value_or(0);
    keepCovered(node, false, first, context);
    for (std::size_t index = first; index < node.children.size(); ++index) {
      if (node.children[index]) drawNode(*node.children[index], context, false);
    }
  }

  if (node.borderWidth > 0 && !node.borderColor.isClear()) {
    double half = node.borderWidth / 2;
    Rect inner(bounds.origin.x + half, bounds.origin.y + half, bounds.size.width - node.borderWidth,
               bounds.size.height - node.borderWidth);
    BezierPath border = node.cornerRadius > 0
                            ? BezierPath::roundedRect(inner, std::max(node.cornerRadius - half, 0.0))
                            : BezierPath::rect(inner);
    border.setLineWidth(node.borderWidth);
    context.strokePath(border, node.borderColor);
  }
}

// What node draws itself between its background and its children.
void Renderer::drawOwnContents(const RenderNode& node, DrawingContext& context) {
  const Rect bounds = node.bounds();

  if (node.gradient && !node.gradient->colors.empty()) {
    const auto& gradient = *node.gradient;
    DrawingContext::SavedState state(context);
    context.clipToRect(bounds);
    auto unit = [&](Point p) {
      return Point{bounds.origin.x + p.x * bounds.size.width, bounds.origin.y + p.y * bounds.size.height};
    };
    context.drawLinearGradient({gradient.colors, gradient.locations}, unit(gradient.startPoint),
                               unit(gradient.endPoint), true, true);
  }

  if (node.image && !node.image->isEmpty()) {
    std::shared_ptr<const Image> image = node.image;
    if (image->isTemplate() && node.tintColor) image = RenderCaches::tintedImage(image, *node.tintColor);
    context.drawImage(*image, RenderNode::rectForContentMode(node.contentMode, image->size(), bounds));
  }

  if (node.text && !node.text->text.empty()) drawText(node, context);

  // A drawing that keeps near its bounds is left out wholly outside the clip.
  const bool drawingShows = !node.drawReach ||
                            context.clipBoundingBox().intersects(bounds.insetBy(-*node.drawReach, -*node.drawReach));
  // A frame drawn ahead does not make a drawing a worker is making ahead
  // (its text, or itself): it comes in a later frame.
  const bool leftForAhead =
      node.draw && drawingShows && tAheadDrawing && node.backingStore && node.backingStore->awaitsAhead();
  if (leftForAhead) tAheadDrawing->leftForAhead = true;
  if (node.draw && drawingShows && !leftForAhead) {
    DrawingContext::SavedState state(context);
    const bool kept = node.backingStore &&
                      node.backingStore->draw(context, bounds, [&](DrawingContext& store) { node.draw(store, bounds); });
    if (!kept) node.draw(context, bounds);
  }

  if (node.shape && !node.shape->path.isEmpty()) {
    const auto& shape = *node.shape;
    if (shape.fillColor && !shape.fillColor->isClear()) context.fillPath(shape.path, *shape.fillColor);
    if (shape.strokeColor && !shape.strokeColor->isClear()) {
      if (shape.strokeStart <= 0 && shape.strokeEnd >= 1) {
        context.strokePath(shape.path, *shape.strokeColor);
      } else {
        context.strokePath(shape.path.trimmed(shape.strokeStart, shape.strokeEnd), *shape.strokeColor);
      }
    }
  }
}

void Renderer::drawText(const RenderNode& node, DrawingContext& context) {
  const auto& text = *node.text;
  Rect bounds = node.bounds();
  double size = std::max(text.fontSize, 1.0);
  ParagraphStyle style;
  switch (text.alignment) {
    case RenderNode::Text::Alignment::left: style.alignment = TextAlignment::left; break;
    case RenderNode::Text::Alignment::center: style.alignment = TextAlignment::center; break;
    case RenderNode::Text::Alignment::right: style.alignment = TextAlignment::right; break;
    case RenderNode::Text::Alignment::justified: style.alignment = TextAlignment::justified; break;
  }
  style.lineBreakMode = LineBreakMode::truncateTail;
  TextAttributes attributes = TextAttributes()
                                  .withFont(text.bold ? Font::boldSystemFont(size) : Font::systemFont(size))
                                  .withForegroundColor(text.color);
  attributes.paragraphStyle = style;
  AttributedString string(text.text, attributes);
  double width = std::max(bounds.size.width, 0.0);

  std::size_t rows = text.numberOfLines > 0 ? static_cast<std::size_t>(text.numberOfLines) : 0;
  auto layout = TextLayout::create(string, width, rows);
  if (rows == 0 && layout->rowCount() > 1 && layout->size().height > bounds.size.height) {
    // Without a row limit, keep the rows that fit the bounds, as labels do.
    std::size_t fitting = 0;
    for (const auto& line : layout->lines()) {
      if (line.rect.origin.y + line.rect.size.height > bounds.size.height + 0.01) break;
      ++fitting;
    }
    layout = TextLayout::create(string, width, std::max<std::size_t>(fitting, 1));
  }
  Point origin{bounds.origin.x, bounds.origin.y + (bounds.size.height - layout->size().height) / 2};
  context.drawWithEffects([&](cairo_t* target) { layout->draw(target, origin); });
}

}  // namespace graphics
