// Draws a tree of RenderNodes: into a drawing context, into a picture (a
// snapshot), or into a PNG file to look at.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

namespace graphics {

class PicturePreparation;

class Renderer {
 public:
  // Draws node in its parent's coordinates (the context's current space):
  // frame, transform, alpha and the rest of the node apply.
  static void draw(const RenderNode& node, DrawingContext& context);
  // Draws node as render() does, with its bounds at the context's origin.
  static void drawRoot(const RenderNode& node, DrawingContext& context);
  // drawRoot for a frame of the screen: the pictures not filtered yet go to
  // the PreparationQueue and are drawn with a cheap scaling meanwhile.
  // Returns where those cheap copies are, in the context's device pixels.
  static std::optional<Rect> drawRootAhead(const RenderNode& node, DrawingContext& context);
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

 private:
  // Filters the pictures the drawing will need first, several at once.
  static void preparePictures(const RenderNode& node, DrawingContext& context, bool asRoot,
                              PicturePreparation& preparation);
  static void gatherPictures(const RenderNode& node, DrawingContext& context, bool asRoot);
  // The children of node out of sight but within a bounds' size of them.
  static void gatherNeighbourPages(const RenderNode& node, DrawingContext& context);
  static void drawNode(const RenderNode& node, DrawingContext& context, bool asRoot);
  static void drawContents(const RenderNode& node, DrawingContext& context);
  static void drawText(const RenderNode& node, DrawingContext& context);
};

}  // namespace graphics
