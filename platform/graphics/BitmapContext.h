// An offscreen picture to draw into: begin at a size in points and a scale,
// draw through context(), take the picture with image().
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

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
  int pixelWidth() const;
  int pixelHeight() const;

  // A copy of what has been drawn so far, at this context's scale. An opaque
  // context gives a picture with full alpha everywhere.
  std::shared_ptr<const Image> image() const;

 private:
  struct Native;
  BitmapContext(std::unique_ptr<Native> native, Size size, bool opaque, double scale);

  std::unique_ptr<Native> _native;
  std::unique_ptr<DrawingContext> _context;
  Size _size;
  bool _opaque;
  double _scale;
};

}  // namespace graphics
