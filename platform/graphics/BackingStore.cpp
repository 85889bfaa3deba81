/*
 * Keeps the pixels a draw callback produced and copies them into later frames while their key
 * still fits. draw() and drawAhead() both ask placement() to split the context's translation into
 * a whole device pixel and a remainder, and redraw() renders from the remainder alone, so the same
 * pixels serve after a whole-pixel shift. draw() works under _mutex, while drawAhead() renders
 * into a store of its own and takes the lock only to check and to swap the result in. _valid and
 * the version counter decide whether that result is kept.
 */
#include "platform/graphics/BackingStore.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <cairo.h>

#include "platform/graphics/DevicePixel.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderCaches.h"

namespace graphics {

namespace {

// Kept drawings larger than this many pixels are drawn directly instead.
constexpr double kMaxKeptPixels = 8.0 * 1024 * 1024;
// Device pixels kept around the measured ink, for antialiasing.
constexpr double kInkPadding = 2;

// Rounds to 1/65536 of a pixel, so 0.25 becomes 16384 and tiny rounding differences in a
// translation rarely force a fresh drawing.
std::int64_t storePhase(double value) { return std::llround(value * 65536); }

}  // namespace

std::shared_ptr<BackingStore> BackingStore::create() { return std::shared_ptr<BackingStore>(new BackingStore); }

BackingStore::~BackingStore() {
  if (_pixels) cairo_surface_destroy(_pixels);
}

// The old pixels stay until the next redraw. Raising the version also makes a drawAhead() still
// under way discard its result.
void BackingStore::invalidate() {
  std::lock_guard lock(_mutex);
  _valid = false;
  _version.fetch_add(1, std::memory_order_relaxed);
}

cairo_matrix_t BackingStore::localMatrix(const Placement& placed) {
  cairo_matrix_t local;
  cairo_matrix_init(&local, placed.scaleX, 0, 0, placed.scaleY, placed.localX, placed.localY);
  return local;
}

std::optional<BackingStore::Placement> BackingStore::placement(DrawingContext& context, const Rect& bounds) {
  if (!RenderCaches::isEnabled()) return std::nullopt;
  cairo_matrix_t ctm;
  cairo_get_matrix(context.native(), &ctm);
  // Written as !(x > 0), the scale tests turn away NaN as well as zero and mirrored scales.
  if (ctm.xy != 0 || ctm.yx != 0 || !(ctm.xx > 0) || !(ctm.yy > 0)) return std::nullopt;
  // Device pixels are counted from the whole pixel at the bounds' origin.
  const double left = ctm.xx * bounds.x() + ctm.x0;
  const double top = ctm.yy * bounds.y() + ctm.y0;
  if (!std::isfinite(left) || !std::isfinite(top)) return std::nullopt;
  Placement placed;
  placed.originX = DevicePixel::floor(left);
  placed.originY = DevicePixel::floor(top);
  placed.scaleX = ctm.xx;
  placed.scaleY = ctm.yy;
  // With scale 2, x0 = 5.25 and bounds.x() = 10, left is 25.25, originX 25 and localX -19.75,
  // which puts the bounds' edge at 0.25. Scrolling by whole pixels changes originX but not localX,
  // so the key stays equal.
  placed.localX = ctm.x0 - placed.originX;
  placed.localY = ctm.y0 - placed.originY;
  placed.key = Key{ctm.xx, ctm.yy, storePhase(placed.localX), storePhase(placed.localY), bounds, context.baseScale(),
                   RenderCaches::generation()};
  return placed;
}

void BackingStore::drawAhead(std::uint64_t expected, DrawingContext& context, const Rect& bounds,
                             const std::function<void(DrawingContext&)>& drawContent) {
  const std::optional<Placement> placed = placement(context, bounds);
  if (!placed) return;
  {
    // A frame that drew the current drawing already knows best where it goes.
    std::lock_guard lock(_mutex);
    if (_valid || version() != expected) return;
  }
  // Drawn outside the lock, so a frame that comes meanwhile is not held up;
  // kept only when neither an invalidation nor a frame's own drawing came in
  // between.
  BackingStore drawn;
  drawn.redraw(localMatrix(*placed), bounds, context.baseScale(), drawContent);
  std::lock_guard lock(_mutex);
  if (_valid || version() != expected) return;
  // The swap leaves the old surface to drawn, whose destructor frees it after lock, declared
  // later, has been released.
  std::swap(_pixels, drawn._pixels);
  _overflows = drawn._overflows;
  _inkX = drawn._inkX;
  _inkY = drawn._inkY;
  _key = placed->key;
  _valid = true;
  _hasDrawn = true;
}

void BackingStore::noteMadeAhead(std::weak_ptr<const void> token) {
  std::lock_guard lock(_mutex);
  _madeAhead = std::move(token);
}

bool BackingStore::awaitsAhead() const {
  if (hasDrawn()) return false;
  std::lock_guard lock(_mutex);
  return !_madeAhead.expired();
}

bool BackingStore::draw(DrawingContext& context, const Rect& bounds,
                        const std::function<void(DrawingContext&)>& drawContent) {
  _drewAfresh = false;
  const std::optional<Placement> placed = placement(context, bounds);
  if (!placed) return false;
  cairo_t* cr = context.native();
  const double originX = placed->originX;
  const double originY = placed->originY;
  const cairo_matrix_t local = localMatrix(*placed);
  const Key& key = placed->key;
  std::lock_guard lock(_mutex);
  if (!_valid || !(key == _key)) {
    _drewAfresh = true;
    // The callback runs with _mutex held, so it must not call invalidate() on this store:
    // std::mutex is not recursive.
    redraw(local, bounds, context.baseScale(), drawContent);
    _key = key;
    _valid = true;
    _hasDrawn = true;
  }
  // An overflow is remembered under its key like a drawing, so later frames go straight to the
  // caller's direct drawing without measuring again.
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

// Measures where the drawing puts ink by recording it, then draws it into
// pixels of just that area: what it draws anywhere is kept, however far from
// the bounds.
void BackingStore::redraw(const cairo_matrix_t& local, const Rect& bounds, double baseScale,
                          const std::function<void(DrawingContext&)>& drawContent) {
  if (_pixels) {
    cairo_surface_destroy(_pixels);
    _pixels = nullptr;
  }
  _overflows = false;
  _inkX = _inkY = 0;

  double inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
  {
    // Without extents the recording is unbounded, so ink outside the bounds is measured too.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* measuring = cairo_create(recording);
    cairo_set_matrix(measuring, &local);
    {
      DrawingContext drawing(measuring, baseScale);
      drawing.limitShadowArea(Rect(-bounds.width() * local.xx, -bounds.height() * local.yy,
                                   3 * bounds.width() * local.xx + 1, 3 * bounds.height() * local.yy + 1));
      drawContent(drawing);
    }
    cairo_destroy(measuring);
    cairo_recording_surface_ink_extents(recording, &inkX, &inkY, &inkWidth, &inkHeight);
    cairo_surface_destroy(recording);
  }
  if (!(inkWidth > 0 && inkHeight > 0)) return;  // nothing drawn
  const double x0 = std::floor(inkX) - kInkPadding;
  const double y0 = std::floor(inkY) - kInkPadding;
  // Ink from 3.4 with width 10.2 gives x0 = 3 - 2 = 1 and a right edge of 14 + 2 = 16, so 15
  // pixels.
  const double width = std::ceil(inkX + inkWidth) + kInkPadding - x0;
  const double height = std::ceil(inkY + inkHeight) + kInkPadding - y0;
  if (!(width * height <= kMaxKeptPixels)) {
    _overflows = true;
    return;
  }
  _pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(_pixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(_pixels);
    _pixels = nullptr;
    _overflows = true;
    return;
  }
  cairo_t* drawing = cairo_create(_pixels);
  cairo_matrix_t shifted = local;
  // Moves the padded ink's corner to pixel 0; _inkX and _inkY later undo this when draw() places
  // the copy.
  shifted.x0 -= x0;
  shifted.y0 -= y0;
  cairo_set_matrix(drawing, &shifted);
  {
    DrawingContext context(drawing, baseScale);
    drawContent(context);
  }
  cairo_destroy(drawing);
  cairo_surface_flush(_pixels);
  _inkX = static_cast<int>(x0);
  _inkY = static_cast<int>(y0);
}

}  // namespace graphics
