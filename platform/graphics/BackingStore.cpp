#include "platform/graphics/BackingStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo.h>

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/PixelMemory.h"
#include "platform/graphics/RenderCaches.h"

namespace graphics {

namespace {

// Kept drawings larger than this many pixels are drawn directly instead.
constexpr double kMaxKeptPixels = 8.0 * 1024 * 1024;

std::int64_t storePhase(double value) { return std::llround(value * 65536); }

// Extra room for a small side, so text taller than a short view still fits.
double marginFor(double side) { return BackingStore::kMargin + std::max(0.0, (32 - side) / 2); }

// A surface each thread draws fresh contents into before keeping their inked
// part; it grows to the largest drawing and is reused.
class ScratchSurface {
 public:
  static ScratchSurface& current() {
    thread_local ScratchSurface scratch;
    return scratch;
  }
  ~ScratchSurface() {
    if (_surface) cairo_surface_destroy(_surface);
  }

  // Whether a drawing is being kept now (drawing may render other trees).
  bool inUse = false;

  // A surface at least width x height whose top-left part of that size is
  // transparent; nullptr when no memory is left.
  cairo_surface_t* prepare(int width, int height) {
    if (width > _width || height > _height) {
      if (_surface) cairo_surface_destroy(_surface);
      _surface = nullptr;
      _width = std::max(width, _width);
      _height = std::max(height, _height);
      _memory = PixelMemory::allocate(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
      if (!_memory) {
        _width = _height = 0;
        return nullptr;
      }
      _surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(_memory->data()),
                                                     CAIRO_FORMAT_ARGB32, _width, _height, _width * 4);
      return _surface;  // fresh memory is transparent
    }
    cairo_surface_flush(_surface);
    for (int y = 0; y < height; ++y) {
      std::memset(_memory->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width), 0,
                  static_cast<std::size_t>(width) * 4);
    }
    cairo_surface_mark_dirty(_surface);
    return _surface;
  }

 private:
  std::shared_ptr<PixelMemory> _memory;
  cairo_surface_t* _surface = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace

std::shared_ptr<BackingStore> BackingStore::create() { return std::shared_ptr<BackingStore>(new BackingStore); }

BackingStore::~BackingStore() {
  if (_pixels) cairo_surface_destroy(_pixels);
}

void BackingStore::invalidate() {
  std::lock_guard lock(_mutex);
  _valid = false;
}

bool BackingStore::draw(DrawingContext& context, const Rect& bounds,
                        const std::function<void(DrawingContext&)>& drawContent) {
  _drewAfresh = false;
  if (!RenderCaches::isEnabled()) return false;
  cairo_t* cr = context.native();
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  if (ctm.xy != 0 || ctm.yx != 0 || !(ctm.xx > 0) || !(ctm.yy > 0)) return false;
  const double marginX = marginFor(bounds.width());
  const double marginY = marginFor(bounds.height());
  const double left = ctm.xx * (bounds.x() - marginX) + ctm.x0;
  const double top = ctm.yy * (bounds.y() - marginY) + ctm.y0;
  const double right = ctm.xx * (bounds.maxX() + marginX) + ctm.x0;
  const double bottom = ctm.yy * (bounds.maxY() + marginY) + ctm.y0;
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return false;
  const double originX = std::floor(left);
  const double originY = std::floor(top);
  const double width = std::ceil(right) - originX;
  const double height = std::ceil(bottom) - originY;
  if (!(width >= 1 && height >= 1) || width * height > kMaxKeptPixels) return false;

  Key key{ctm.xx, ctm.yy, storePhase(ctm.x0 - originX), storePhase(ctm.y0 - originY), bounds,
          context.baseScale(), RenderCaches::generation()};
  std::lock_guard lock(_mutex);
  if (!_valid || !(key == _key)) {
    _drewAfresh = true;
    const int pixelWidth = static_cast<int>(width);
    const int pixelHeight = static_cast<int>(height);
    ScratchSurface& scratchSurface = ScratchSurface::current();
    if (scratchSurface.inUse) return false;
    cairo_surface_t* scratch = scratchSurface.prepare(pixelWidth, pixelHeight);
    if (!scratch) return false;
    scratchSurface.inUse = true;
    {
      cairo_t* local = cairo_create(scratch);
      cairo_rectangle(local, 0, 0, width, height);
      cairo_clip(local);
      cairo_matrix_t shifted = ctm;
      shifted.x0 -= originX;
      shifted.y0 -= originY;
      cairo_set_matrix(local, &shifted);
      {
        DrawingContext drawing(local, context.baseScale());
        drawContent(drawing);
      }
      cairo_destroy(local);
    }
    scratchSurface.inUse = false;
    cairo_surface_flush(scratch);
    keepInk(scratch, pixelWidth, pixelHeight);
    _key = key;
    _valid = true;
  }
  if (_overflows) return false;
  if (!_pixels) return true;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, _pixels, originX + _inkX, originY + _inkY);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

// Keeps the part of drawn (width x height at its top left) that has ink;
// drawing that reaches the edge may go on past it, so it is not kept.
void BackingStore::keepInk(cairo_surface_t* drawn, int width, int height) {
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn));
  const std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(drawn)) / 4;
  int minX = width, minY = height, maxX = -1, maxY = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = data + static_cast<std::size_t>(y) * stride;
    int first = 0;
    while (first < width && row[first] == 0) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (row[last] == 0) --last;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    if (minY == height) minY = y;
    maxY = y;
  }
  _overflows = false;
  _inkX = _inkY = 0;
  if (_pixels) {
    cairo_surface_destroy(_pixels);
    _pixels = nullptr;
  }
  if (maxY < 0) return;  // nothing drawn
  if (minX == 0 || minY == 0 || maxX == width - 1 || maxY == height - 1) {
    _overflows = true;
    return;
  }
  const int inkWidth = maxX - minX + 1;
  const int inkHeight = maxY - minY + 1;
  _pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, inkWidth, inkHeight);
  if (cairo_surface_status(_pixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(_pixels);
    _pixels = nullptr;
    _overflows = true;
    return;
  }
  auto* target = cairo_image_surface_get_data(_pixels);
  const int targetStride = cairo_image_surface_get_stride(_pixels);
  for (int y = 0; y < inkHeight; ++y) {
    std::memcpy(target + static_cast<std::ptrdiff_t>(y) * targetStride,
                data + static_cast<std::size_t>(minY + y) * stride + static_cast<std::size_t>(minX),
                static_cast<std::size_t>(inkWidth) * 4);
  }
  cairo_surface_mark_dirty(_pixels);
  _inkX = minX;
  _inkY = minY;
}

}  // namespace graphics
