#include "platform/graphics/BitmapContext.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <cairo.h>

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace graphics {

struct BitmapContext::Native {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  ~Native() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

std::unique_ptr<BitmapContext> BitmapContext::begin(Size size, bool opaque, double scale) {
  if (!(size.width > 0 && size.height > 0 && scale > 0)) return nullptr;
  double width = std::ceil(size.width * scale - 1e-6);
  double height = std::ceil(size.height * scale - 1e-6);
  if (!(width <= ImageCodec::kMaxDimension && height <= ImageCodec::kMaxDimension)) return nullptr;
  if (!ImageCodec::sizeAllowed(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height))) return nullptr;
  auto native = std::make_unique<Native>();
  native->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(native->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  native->cr = cairo_create(native->surface);
  if (cairo_status(native->cr) != CAIRO_STATUS_SUCCESS) return nullptr;
  if (opaque) {
    cairo_set_source_rgb(native->cr, 0, 0, 0);
    cairo_paint(native->cr);
  }
  cairo_scale(native->cr, scale, scale);
  return std::unique_ptr<BitmapContext>(new BitmapContext(std::move(native), size, opaque, scale));
}

BitmapContext::BitmapContext(std::unique_ptr<Native> native, Size size, bool opaque, double scale)
    : _native(std::move(native)), _size(size), _opaque(opaque), _scale(scale) {
  _context = std::make_unique<DrawingContext>(_native->cr);
}

BitmapContext::~BitmapContext() = default;

DrawingContext& BitmapContext::context() { return *_context; }

int BitmapContext::pixelWidth() const { return cairo_image_surface_get_width(_native->surface); }
int BitmapContext::pixelHeight() const { return cairo_image_surface_get_height(_native->surface); }

std::shared_ptr<const Image> BitmapContext::image() const {
  cairo_surface_flush(_native->surface);
  int width = pixelWidth();
  int height = pixelHeight();
  int stride = cairo_image_surface_get_stride(_native->surface);
  const unsigned char* data = cairo_image_surface_get_data(_native->surface);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width, data + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(width) * 4);
  }
  if (_opaque) {
    // Premultiplied components already are the colour over black.
    for (auto& pixel : pixels) pixel |= 0xff000000u;
  }
  return Image::fromPixels(width, height, std::move(pixels), _scale);
}

}  // namespace graphics
