// Draws a tree of RenderNodes: into a drawing context, into a picture (a
// snapshot), or into a PNG file to look at.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

typedef struct _cairo_pattern cairo_pattern_t;

namespace graphics {

class PicturePreparation;

class Renderer {
 public:
  // Draws node in its parent's coordinates (the context's current space):
  // frame, transform, alpha and the rest of the node apply.
  static void draw(const RenderNode& node, DrawingContext& context);
  // Draws node as render() does, with its bounds at the context's origin.
  static void drawRoot(const RenderNode& node, DrawingContext& context);
  // What a frame drawn ahead hidden under an opaque node does with the kept
  // drawings there: draws them now (into a scratch context, as
  // drawKeptDrawingsAhead), so they are ready when the cover goes, or leaves
  // them for a later frame.
  enum class CoveredDrawings { keep, leave };
  // What drawRootAhead left for later frames.
  struct AheadFrame {
    // Where pictures were left out or drawn with a cheap scaling, in the
    // context's device pixels.
    std::optional<Rect> provisional;
    // Whether it met parts hidden under an opaque node and left their kept
    // drawings undrawn (CoveredDrawings::leave).
    bool leftCovered = false;
    // Whether it left drawings never made yet that a worker is still making
    // ahead (BackingStore::awaitsAhead).
    bool leftForAhead = false;
  };
  // drawRoot for a frame of the screen: the pictures not filtered yet go to
  // the PreparationQueue and are left out meanwhile, or drawn with a cheap
  // scaling when already on screen (ShownPictures); a kept drawing never made
  // yet that a worker is still making ahead is left out too. What an opaque node
  // covers is not drawn, but its pictures go to the PreparationQueue as well,
  // and its kept drawings are drawn as covered says.
  static AheadFrame drawRootAhead(const RenderNode& node, DrawingContext& context,
                                  CoveredDrawings covered = CoveredDrawings::keep);
  // For what is about to come into view (the rows ahead of a scroll), in
  // sight or not, drawn as draw() would draw it through context's current
  // transform: preparePicturesAhead hands its pictures to the
  // PreparationQueue, drawing nothing; drawKeptDrawingsAhead draws its kept
  // drawings (BackingStore) now and copies only them into context (a scratch
  // context of a pixel or two takes next to nothing), and keeps the blurred
  // shadows of its shadow paths.
  static void preparePicturesAhead(const RenderNode& node, DrawingContext& context);
  static void drawKeptDrawingsAhead(const RenderNode& node, DrawingContext& context);
  // The node alone, in its own bounds: a picture of its frame's size at scale.
  // The frame's origin and the node's transform are left out; alpha, hidden
  // and everything else apply. nullptr for an empty frame or a bad scale.
  static std::shared_ptr<const Image> render(const RenderNode& node, double scale = 2, bool opaque = false);
  // Whether drawing node as drawRoot draws it paints every pixel of its
  // bounds an opaque colour (it or a descendant fills them with one), so
  // what was there before does not show.
  static bool paintsBoundsOpaquely(const RenderNode& node);
  // render() written as a PNG file; false when nothing could be written.
  static bool renderToPNG(const RenderNode& node, const std::filesystem::path& path, double scale = 2);
  // How many translucent groups (a node drawn into a picture of its own to
  // be composited) were drawn rather than taken from a KeptGroup, on every
  // thread (for tests and benchmarks).
  static std::size_t groupsDrawn();

 private:
  // Filters the pictures the drawing will need first, several at once.
  static void preparePictures(const RenderNode& node, DrawingContext& context, bool asRoot,
                              PicturePreparation& preparation);
  static void gatherPictures(const RenderNode& node, DrawingContext& context, bool asRoot);
  // The children of node out of sight but within a bounds' size of them.
  static void gatherNeighbourPages(const RenderNode& node, DrawingContext& context);
  static void drawNode(const RenderNode& node, DrawingContext& context, bool asRoot);
  // The picture node's contents draw in a group of their own (a new
  // reference): the kept one while it still shows them, else drawn now.
  static cairo_pattern_t* drawGroup(const RenderNode& node, DrawingContext& context);
  // A translucent node whose own ink is only its background, drawn with
  // alpha: as a group only in places (device pixels, where its children
  // draw), its background blended straight in around them.
  static void drawInPlaces(const RenderNode& node, DrawingContext& context, const std::vector<Rect>& places,
                           double alpha);
  static void drawContents(const RenderNode& node, DrawingContext& context);
  static void drawOwnContents(const RenderNode& node, DrawingContext& context);
  // drawKeptDrawingsAhead, skipping the parts whose clip to bounds keeps
  // them outside limit (device pixels) when there is one.
  static void keepDrawingsAhead(const RenderNode& node, DrawingContext& context, const std::optional<Rect>& limit);
  // In a frame drawn ahead, the kept drawings of what a child of node covers
  // (node's own when own, and its children before first), as covered says.
  static void keepCovered(const RenderNode& node, bool own, std::size_t first, DrawingContext& context);
  static void drawText(const RenderNode& node, DrawingContext& context);
};

}  // namespace graphics
