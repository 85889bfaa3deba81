// An offscreen picture to draw into: begin at a size in points and a scale,
// draw through context(), take the picture with image(). A context can be
// kept and cleared for the next picture, so its memory is reused.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace graphics {

class BitmapContext {
 public:
  // A context of size points at scale (1, 2, 3...), transparent, or black and
  // without transparency when opaque. nullptr when a side or the scale is not
  // positive, or the bitmap would be too large.
  static std::unique_ptr<BitmapContext> begin(Size size, bool opaque = false, double scale = 1);
  ~BitmapContext();
  BitmapContext(const BitmapContext&) = delete;
  BitmapContext& operator=(const BitmapContext&) = delete;

  DrawingContext& context();
  Size size() const { return _size; }
  double scale() const { return _scale; }
  bool isOpaque() const { return _opaque; }
  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }

  // Starts again as begin() left it: every pixel transparent (black when
  // opaque) and the context's state fresh.
  void clear();
  // A fresh context state over the pixels drawn so far.
  void restart();

  // A copy of what has been drawn so far, at this context's scale. An opaque
  // context gives a picture with full alpha everywhere.
  std::shared_ptr<const Image> image() const;
  // The same without a copy: the picture takes the pixels over and the
  // context draws nothing more.
  std::shared_ptr<const Image> finishImage();
  // What has been drawn so far, rows of pixelWidth() premultiplied ARGB32
  // words (an opaque context's alpha bytes are not kept at 255).
  const std::uint32_t* pixels() const;

  // Moves the pixels of the block at left, top (width by height pixels) by
  // dx, dy pixels within the block, as a scroll moves what it shows: what
  // would leave the block is dropped, and what the move uncovers keeps its
  // old pixels.
  void movePixels(int left, int top, int width, int height, int dx, int dy);
  // Lays what has been drawn over context's drawing (normal blending), its
  // top left at point and one of its pixels a 1/scale() point.
  void drawInto(DrawingContext& context, Point point) const;

 private:
  struct Native;
  BitmapContext(std::unique_ptr<Native> native, Size size, bool opaque, double scale);
  void startDrawing();

  std::unique_ptr<Native> _native;
  std::unique_ptr<DrawingContext> _context;
  Size _size;
  bool _opaque;
  double _scale;
  int _pixelWidth = 0;
  int _pixelHeight = 0;
};

}  // namespace graphics
