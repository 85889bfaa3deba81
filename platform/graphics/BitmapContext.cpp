/*
 * Keeps a block of pixels that cairo draws straight into. begin() checks the size, allocates the
 * memory, wraps it in a surface and opens a DrawingContext scaled so that callers draw in points.
 * The result is read through pixels(), painted elsewhere with drawInto(), copied by image() or
 * handed over without a copy by finishImage(). After that last call _native->memory is null, which
 * the other methods test before they touch pixels. Code that writes to the memory directly flushes
 * the surface first and marks it dirty afterwards, so that cairo and the memory agree.
 */
#include "platform/graphics/BitmapContext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <cairo.h>

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PixelMemory.h"

namespace graphics {

namespace {

// Serves both as a mask for the alpha byte and, taken as a pixel, as opaque black.
constexpr std::uint32_t kOpaqueAlpha = 0xff000000u;

// The loops below go over whole blocks of kBlock pixels, then the rest one
// by one: a block of fixed length lets the compiler use vector instructions
// (a whole frame is a million pixels).
constexpr std::size_t kBlock = 8;

void fillPixels(std::uint32_t* pixels, std::size_t count, std::uint32_t value) {
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    for (std::size_t j = 0; j < kBlock; ++j) pixels[i + j] = value;
  }
  for (; i < count; ++i) pixels[i] = value;
}

void setOpaqueAlpha(std::uint32_t* pixels, std::size_t count) {
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    for (std::size_t j = 0; j < kBlock; ++j) pixels[i + j] |= kOpaqueAlpha;
  }
  for (; i < count; ++i) pixels[i] |= kOpaqueAlpha;
}

}  // namespace

struct BitmapContext::Native {
  std::shared_ptr<PixelMemory> memory;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  // The members are destroyed after this body, so the memory outlives the surface that draws into
  // it. The surface does not own the pixels.
  ~Native() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

// Returns null when the size is refused or when memory, surface or cairo context cannot be made;
// native then releases whatever exists.
std::unique_ptr<BitmapContext> BitmapContext::begin(Size size, bool opaque, double scale) {
  // Written as a negated test so that NaN is refused as well.
  if (!(size.width > 0 && size.height > 0 && scale > 0)) return nullptr;
  // Parts of a pixel round up, but the small deduction absorbs floating-point noise: 100 * 1.1
  // comes out slightly above 110 and would otherwise give 111 pixels.
  double width = std::ceil(size.width * scale - 1e-6);
  double height = std::ceil(size.height * scale - 1e-6);
  // Compared as doubles, before the casts, because converting a value too large for the integer
  // type is undefined.
  if (!(width <= ImageCodec::kMaxDimension && height <= ImageCodec::kMaxDimension)) return nullptr;
  if (!ImageCodec::sizeAllowed(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height))) return nullptr;
  const int pixelWidth = static_cast<int>(width);
  const int pixelHeight = static_cast<int>(height);
  auto native = std::make_unique<Native>();
  native->memory = PixelMemory::allocate(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
  if (!native->memory) return nullptr;
  native->surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(native->memory->data()),
                                                        CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight, pixelWidth * 4);
  if (cairo_surface_status(native->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  auto bitmap = std::unique_ptr<BitmapContext>(new BitmapContext(std::move(native), size, opaque, scale));
  bitmap->_pixelWidth = pixelWidth;
  bitmap->_pixelHeight = pixelHeight;
  if (opaque) fillPixels(bitmap->_native->memory->data(), bitmap->_native->memory->count(), kOpaqueAlpha);
  bitmap->startDrawing();
  // startDrawing() reports failure only by leaving _context empty.
  if (!bitmap->_context) return nullptr;
  return bitmap;
}

BitmapContext::BitmapContext(std::unique_ptr<Native> native, Size size, bool opaque, double scale)
    : _native(std::move(native)), _size(size), _opaque(opaque), _scale(scale) {}

BitmapContext::~BitmapContext() {
  // The DrawingContext uses the cairo context in _native, so it goes first.
  _context.reset();
}

// Replaces the cairo context with a new one, which drops transforms, clips and saved states but
// leaves the pixels alone.
void BitmapContext::startDrawing() {
  _context.reset();
  if (_native->cr) cairo_destroy(_native->cr);
  _native->cr = cairo_create(_native->surface);
  if (cairo_status(_native->cr) != CAIRO_STATUS_SUCCESS) return;
  // At scale 2 a rectangle 10 units wide covers 20 pixels.
  cairo_scale(_native->cr, _scale, _scale);
  _context = std::make_unique<DrawingContext>(_native->cr);
}

// The reference ends with the next clear(), restart() or finishImage(), as each replaces the
// object.
DrawingContext& BitmapContext::context() { return *_context; }

void BitmapContext::clear() {
  if (!_native->memory) return;
  cairo_surface_flush(_native->surface);
  fillPixels(_native->memory->data(), _native->memory->count(), _opaque ? kOpaqueAlpha : 0u);
  cairo_surface_mark_dirty(_native->surface);
  startDrawing();
}

// Keeps the pixels, unlike clear(); does nothing after finishImage().
void BitmapContext::restart() {
  if (_native->memory) startDrawing();
}

const std::uint32_t* BitmapContext::pixels() const {
  // Makes cairo complete any pending drawing before the memory is read.
  cairo_surface_flush(_native->surface);
  return _native->memory ? _native->memory->data() : nullptr;
}

// Shifts a block by whole pixels, without the scale. Pixels are moved only within the block: with
// columns 20...59 and dx = 10, columns 20...49 go to 30...59, and 20...29 keep their old content
// for the caller to redraw.
void BitmapContext::movePixels(int left, int top, int width, int height, int dx, int dy) {
  if (!_native->memory) return;
  // The block cut to the picture, and to the pixels that land inside it.
  const int blockLeft = std::max(left, 0);
  const int blockTop = std::max(top, 0);
  const int blockRight = std::min(left + width, _pixelWidth);
  const int blockBottom = std::min(top + height, _pixelHeight);
  const int sourceLeft = std::max(blockLeft, blockLeft - dx);
  const int sourceTop = std::max(blockTop, blockTop - dy);
  const int sourceRight = std::min(blockRight, blockRight - dx);
  const int sourceBottom = std::min(blockBottom, blockBottom - dy);
  // A shift as large as the block leaves an empty range here.
  if (sourceRight <= sourceLeft || sourceBottom <= sourceTop || (dx == 0 && dy == 0)) return;
  cairo_surface_flush(_native->surface);
  std::uint32_t* data = _native->memory->data();
  const auto stride = static_cast<std::ptrdiff_t>(_pixelWidth);
  const auto rowBytes = static_cast<std::size_t>(sourceRight - sourceLeft) * sizeof(std::uint32_t);
  const auto copyRow = [&](int row) {
    // With dy = 0 the source and the target overlap in the same row, which memcpy does not allow.
    std::memmove(data + (row + dy) * stride + sourceLeft + dx, data + row * stride + sourceLeft, rowBytes);
  };
  // Rows in the order that reads each before it is written over.
  if (dy > 0) {
    // Moving down, a row lands on one further below, so the lowest has to be read first.
    for (int row = sourceBottom - 1; row >= sourceTop; --row) copyRow(row);
  } else {
    for (int row = sourceTop; row < sourceBottom; ++row) copyRow(row);
  }
  cairo_surface_mark_dirty(_native->surface);
}

void BitmapContext::drawInto(DrawingContext& context, Point point) const {
  if (!_native->memory) return;
  cairo_surface_flush(_native->surface);
  cairo_t* cr = context.native();
  cairo_save(cr);
  cairo_translate(cr, point.x, point.y);
  // Undoes the bitmap's scale, so 200 pixels at scale 2 cover 100 units of the target context.
  cairo_scale(cr, 1 / _scale, 1 / _scale);
  // The target context may have another operator set; cairo_restore() brings it back.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, _native->surface, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Copies the pixels, so later drawing does not alter the image.
std::shared_ptr<const Image> BitmapContext::image() const {
  const std::uint32_t* source = pixels();
  if (!source) return nullptr;
  const std::size_t count = static_cast<std::size_t>(_pixelWidth) * static_cast<std::size_t>(_pixelHeight);
  auto copy = PixelMemory::allocate(count);
  if (!copy) return nullptr;
  std::memcpy(copy->data(), source, count * sizeof(std::uint32_t));
  // Premultiplied components already are the colour over black.
  if (_opaque) setOpaqueAlpha(copy->data(), count);
  return Image::fromPixelMemory(_pixelWidth, _pixelHeight, std::move(copy), _scale, _opaque);
}

// Can succeed only once: the memory goes to the image, and a second call returns null.
std::shared_ptr<const Image> BitmapContext::finishImage() {
  if (!_native->memory) return nullptr;
  _context.reset();
  if (_native->cr) {
    cairo_destroy(_native->cr);
    _native->cr = nullptr;
  }
  // Ends cairo's use of the memory before it changes owner.
  cairo_surface_finish(_native->surface);
  std::shared_ptr<PixelMemory> memory = std::move(_native->memory);
  if (_opaque) setOpaqueAlpha(memory->data(), memory->count());
  // A context that draws on after this draws into nothing.
  _native->cr = cairo_create(_native->surface);
  _context = std::make_unique<DrawingContext>(_native->cr);
  return Image::fromPixelMemory(_pixelWidth, _pixelHeight, std::move(memory), _scale, _opaque);
}

}  // namespace graphics
