#include "platform/graphics/DrawingContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <cairo.h>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DevicePixel.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PicturePreparation.h"
#include "platform/graphics/PreparationQueue.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/graphics/ShownPictures.h"

namespace graphics {

namespace {

// Shadows are computed in a buffer no larger than this many pixels a side.
constexpr int kMaxShadowSide = 8192;
// Paintings larger than this are not kept.
constexpr double kMaxKeptPaintingPixels = 2048.0 * 2048.0;
// A shadow that the clip cuts into is kept up to this many pixels of mask.
constexpr double kMaxKeptShadowPixels = 1024.0 * 1024.0;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

cairo_operator_t cairoOperator(BlendMode mode) {
  switch (mode) {
    case BlendMode::normal: return CAIRO_OPERATOR_OVER;
    case BlendMode::multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::colorDodge: return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::colorBurn: return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::softLight: return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::hardLight: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::difference: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::exclusion: return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::clear: return CAIRO_OPERATOR_CLEAR;
    case BlendMode::copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::sourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::sourceOut: return CAIRO_OPERATOR_OUT;
    case BlendMode::sourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::destinationOver: return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::destinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::destinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::destinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::xorMode: return CAIRO_OPERATOR_XOR;
    case BlendMode::plusLighter: return CAIRO_OPERATOR_ADD;
  }
  return CAIRO_OPERATOR_OVER;
}

void setSourceColor(cairo_t* cr, Color color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void appendPath(cairo_t* cr, const BezierPath& path) {
  cairo_new_path(cr);
  Point current{};
  Point start{};
  for (const auto& element : path.elements()) {
    const auto& p = element.points;
    switch (element.type) {
      case BezierPath::ElementType::moveTo:
        cairo_move_to(cr, p[0].x, p[0].y);
        current = start = p[0];
        break;
      case BezierPath::ElementType::lineTo:
        cairo_line_to(cr, p[0].x, p[0].y);
        current = p[0];
        break;
      case BezierPath::ElementType::quadCurveTo: {
        // The same curve as a cubic.
        Point c1{current.x + 2.0 / 3.0 * (p[0].x - current.x), current.y + 2.0 / 3.0 * (p[0].y - current.y)};
        Point c2{p[1].x + 2.0 / 3.0 * (p[0].x - p[1].x), p[1].y + 2.0 / 3.0 * (p[0].y - p[1].y)};
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p[1].x, p[1].y);
        current = p[1];
        break;
      }
      case BezierPath::ElementType::curveTo:
        cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        current = p[2];
        break;
      case BezierPath::ElementType::closeSubpath:
        cairo_close_path(cr);
        current = start;
        break;
    }
  }
}

void applyStrokeAttributes(cairo_t* cr, const BezierPath& path) {
  cairo_set_line_width(cr, std::max(path.lineWidth(), 0.0));
  switch (path.lineCap()) {
    case BezierPath::LineCap::butt: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
    case BezierPath::LineCap::round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
    case BezierPath::LineCap::square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
  }
  switch (path.lineJoin()) {
    case BezierPath::LineJoin::miter: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
    case BezierPath::LineJoin::round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    case BezierPath::LineJoin::bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
  }
  cairo_set_miter_limit(cr, path.miterLimit());
  const auto& dashes = path.dashPattern();
  bool usable = !dashes.empty() && std::all_of(dashes.begin(), dashes.end(), [](double d) { return d >= 0; }) &&
                std::any_of(dashes.begin(), dashes.end(), [](double d) { return d > 0; });
  if (usable) {
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), path.dashPhase());
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void setFillRule(cairo_t* cr, BezierPath::FillRule rule) {
  cairo_set_fill_rule(cr, rule == BezierPath::FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

struct DrawBox {
  double minX, minY, maxX, maxY;
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

DrawBox standardDrawBox(const Rect& rect) {
  double x0 = rect.origin.x;
  double y0 = rect.origin.y;
  double x1 = x0 + rect.size.width;
  double y1 = y0 + rect.size.height;
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Draws the source pixels (sx, sy, sw, sh) of surface stretched over the
// destination box. Edges repeat outwards so patches meet without seams.
// clipped: only inside the box, else over the whole clip area.
void paintPatch(cairo_t* cr, cairo_surface_t* surface, double sx, double sy, double sw, double sh, const DrawBox& dst,
                bool whole, bool clipped = true, cairo_filter_t filter = CAIRO_FILTER_GOOD) {
  if (sw <= 0 || sh <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
  SurfacePtr part;
  cairo_surface_t* source = surface;
  if (!whole) {
    part.reset(cairo_surface_create_for_rectangle(surface, sx, sy, sw, sh));
    source = part.get();
  }
  cairo_save(cr);
  if (clipped) {
    cairo_rectangle(cr, dst.minX, dst.minY, dst.width(), dst.height());
    cairo_clip(cr);
  }
  cairo_translate(cr, dst.minX, dst.minY);
  cairo_scale(cr, dst.width() / sw, dst.height() / sh);
  PatternPtr pattern(cairo_pattern_create_for_surface(source));
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern.get(), filter);
  cairo_set_source(cr, pattern.get());
  cairo_paint(cr);
  cairo_restore(cr);
}

std::int64_t devicePhase(double value) { return std::llround(value * 65536); }

// A picture's Cairo surface, made when first needed: a picture drawn from
// kept paintings alone does not decode pixels it has not decoded yet.
class PictureSurface {
 public:
  explicit PictureSurface(const Image& image) : _image(image) {}

  // nullptr when the picture has no surface.
  cairo_surface_t* get() {
    if (!_made) {
      _surface = _image.cairoSurface();
      _made = true;
    }
    return _surface.get();
  }

 private:
  const Image& _image;
  Image::CairoSurface _surface;
  bool _made = false;
};

// The filtered pixels of a picture painted as paintPatch paints it in the
// space ctm, over every device pixel of the box (origin, size), unclipped.
cairo_surface_t* makePainting(cairo_surface_t* surface, double sx, double sy, double sw, double sh, const DrawBox& dst,
                              bool whole, const cairo_matrix_t& ctm, double originX, double originY, double width,
                              double height) {
  cairo_surface_t* painting =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  if (cairo_surface_status(painting) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(painting);
    return nullptr;
  }
  cairo_surface_set_device_offset(painting, -originX, -originY);
  cairo_t* local = cairo_create(painting);
  cairo_set_matrix(local, &ctm);
  paintPatch(local, surface, sx, sy, sw, sh, dst, whole, false);
  cairo_destroy(local);
  cairo_surface_flush(painting);
  cairo_surface_set_device_offset(painting, 0, 0);
  return painting;
}

// paintPatch through the shared cache of paintings: a picture drawn scaled or
// between pixels is filtered once and then copied. The kept painting holds
// the filtered pixels over every device pixel the box touches, unclipped, and
// is laid down through the same clip as a direct painting, so edge pixels
// come out the same. False when the painting cannot be kept (a turned or
// mirrored space, another blend mode, too large); the caller paints directly
// then. While a preparation gathers, a painting not kept yet is handed to it
// and nothing is drawn. While a preparation of Timing::ahead lives (the
// frames of the screen), a painting still in preparation is stood in for by
// a cheap scaling when the frames showed the picture lately (ShownPictures),
// else its place is left empty; either way the place is noted provisional.
bool paintKeptPatch(cairo_t* cr, const Image& image, PictureSurface& surface, double sx, double sy, double sw,
                    double sh, const DrawBox& dst, bool whole, PicturePreparation* gathering) {
  if (!RenderCaches::isEnabled() || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
  if (sw <= 0 || sh <= 0 || dst.width() <= 0 || dst.height() <= 0) return false;
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  if (ctm.xy != 0 || ctm.yx != 0 || !(ctm.xx > 0) || !(ctm.yy > 0)) return false;
  const double left = ctm.xx * dst.minX + ctm.x0;
  const double top = ctm.yy * dst.minY + ctm.y0;
  const double right = ctm.xx * dst.maxX + ctm.x0;
  const double bottom = ctm.yy * dst.maxY + ctm.y0;
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return false;
  // A picture shown pixel for pixel is a plain copy already.
  const bool pixelForPixel = ctm.xx * dst.width() == sw && ctm.yy * dst.height() == sh;
  if (pixelForPixel && DevicePixel::isWhole(left) && DevicePixel::isWhole(top)) return false;
  const double originX = DevicePixel::floor(left);
  const double originY = DevicePixel::floor(top);
  const double width = DevicePixel::ceil(right) - originX;
  const double height = DevicePixel::ceil(bottom) - originY;
  if (!(width >= 1 && height >= 1) || width * height > kMaxKeptPaintingPixels) return false;
  if (width * height * 4 > static_cast<double>(ScaledImageCache::shared().largestKeptBytes())) return false;
  // Nothing to filter for a picture wholly outside the clip.
  double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
  cairo_restore(cr);
  const bool outside = clipRight <= left || clipLeft >= right || clipBottom <= top || clipTop >= bottom;
  if (outside && !(gathering && gathering->gathersBeyondClip())) return true;

  ScaledImageCache::Key key{nullptr, 0, sx, sy, sw, sh, dst.minX, dst.minY, dst.width(), dst.height(),
                            ctm.xx, ctm.yy, devicePhase(ctm.x0 - originX), devicePhase(ctm.y0 - originY)};
  ScaledImageCache::identify(key, image);
  ScaledImageCache& cache = ScaledImageCache::shared();
  cairo_surface_t* painting = cache.find(key, image);
  if (gathering) {
    if (painting) {
      cairo_surface_destroy(painting);
      return true;
    }
    auto picture = std::make_shared<const Image>(image);
    if (gathering->timing() == PicturePreparation::Timing::ahead) {
      PreparationQueue::shared().prepare(key, std::move(picture), [=](const Image& source) -> cairo_surface_t* {
        auto pixels = source.cairoSurface();
        if (!pixels) return nullptr;
        return makePainting(pixels.get(), sx, sy, sw, sh, dst, whole, ctm, originX, originY, width, height);
      });
      return true;
    }
    // Filtering reads about every source pixel and writes every pixel of
    // the painting.
    const auto pixels = static_cast<std::size_t>(sw * sh + width * height);
    gathering->add(key, pixels, [=] {
      // A painting already handed to the workers is finished, not made again.
      if (PreparationQueue::shared().finishHere(key)) return;
      auto source = picture->cairoSurface();
      if (!source) return;
      cairo_surface_t* made =
          makePainting(source.get(), sx, sy, sw, sh, dst, whole, ctm, originX, originY, width, height);
      if (!made) return;
      ScaledImageCache::shared().insert(key, *picture, made);
      cairo_surface_destroy(made);
    });
    return true;
  }
  PicturePreparation* drawing = PicturePreparation::current();
  const bool screenFrame = drawing && drawing->timing() == PicturePreparation::Timing::ahead;
  if (!painting && screenFrame && PreparationQueue::shared().isPreparing(key)) {
    // A picture on screen keeps a cheap stand-in while it moves or changes
    // size, so it never blinks. The place of one not shown yet, or still
    // being decoded, stays empty: even a cheap scaling of a large picture
    // costs a frame far more than the copy that follows.
    if (image.hasPixels() && ShownPictures::shared().wasShown(image)) {
      if (!surface.get()) return true;
      paintPatch(cr, surface.get(), sx, sy, sw, sh, dst, whole, true, CAIRO_FILTER_BILINEAR);
      ShownPictures::shared().noteShown(image);
    } else {
      ShownPictures::shared().noteLeftOut(image);
    }
    const Rect area = Rect(left, top, right - left, bottom - top)
                          .intersection(Rect(clipLeft, clipTop, clipRight - clipLeft, clipBottom - clipTop));
    if (!area.isEmpty()) drawing->noteProvisional(area);
    return true;
  }
  if (!painting) {
    if (!surface.get()) return true;
    painting = makePainting(surface.get(), sx, sy, sw, sh, dst, whole, ctm, originX, originY, width, height);
    if (!painting) return false;
    cache.insert(key, image, painting);
  }
  cairo_save(cr);
  cairo_rectangle(cr, dst.minX, dst.minY, dst.width(), dst.height());
  cairo_clip(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, painting, originX, originY);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(painting);
  if (screenFrame) ShownPictures::shared().noteShown(image);
  return true;
}

// Splits a length into cap, middle, cap; caps shrink together when the
// length cannot hold them.
void splitLength(double length, double firstCap, double secondCap, double out[3]) {
  firstCap = std::max(firstCap, 0.0);
  secondCap = std::max(secondCap, 0.0);
  if (firstCap + secondCap > length && firstCap + secondCap > 0) {
    double factor = length / (firstCap + secondCap);
    firstCap *= factor;
    secondCap *= factor;
  }
  out[0] = firstCap;
  out[1] = length - firstCap - secondCap;
  out[2] = secondCap;
}

// gathering: only hands the pictures not kept yet to the preparation.
// A picture not decoded yet, painted as it is in a frame of the screen: the
// frame's gathering hands its decoding to the workers, and its drawing
// leaves the place empty meanwhile. False when it is to be painted now.
bool leftToWorkers(cairo_t* cr, const Image& image, const DrawBox& dst, PicturePreparation* gathering) {
  if (image.hasPixels()) return false;
  if (gathering) {
    if (gathering->timing() != PicturePreparation::Timing::ahead) return false;
    PreparationQueue::shared().decode(std::make_shared<const Image>(image));
    return true;
  }
  PicturePreparation* drawing = PicturePreparation::current();
  if (!drawing || drawing->timing() != PicturePreparation::Timing::ahead ||
      !PreparationQueue::shared().isDecoding(image)) {
    return false;
  }
  double left = dst.minX, top = dst.minY, right = dst.maxX, bottom = dst.maxY;
  cairo_user_to_device(cr, &left, &top);
  cairo_user_to_device(cr, &right, &bottom);
  const Rect area(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
  if (!area.isEmpty()) drawing->noteProvisional(area);
  ShownPictures::shared().noteLeftOut(image);
  return true;
}

// Paints a picture that is not kept; a frame of the screen notes it shown.
void paintDirectly(cairo_t* cr, const Image& image, PictureSurface& surface, double sx, double sy, double sw,
                   double sh, const DrawBox& dst, bool whole) {
  if (!surface.get()) return;
  paintPatch(cr, surface.get(), sx, sy, sw, sh, dst, whole);
  const PicturePreparation* drawing = PicturePreparation::current();
  if (drawing && drawing->timing() == PicturePreparation::Timing::ahead) ShownPictures::shared().noteShown(image);
}

void paintImage(cairo_t* cr, const Image& image, PictureSurface& surface, const DrawBox& dst,
                PicturePreparation* gathering = nullptr) {
  double pw = image.pixelWidth();
  double ph = image.pixelHeight();
  if (!image.isResizable()) {
    if (!paintKeptPatch(cr, image, surface, 0, 0, pw, ph, dst, true, gathering) &&
        !leftToWorkers(cr, image, dst, gathering) && !gathering) {
      paintDirectly(cr, image, surface, 0, 0, pw, ph, dst, true);
    }
    return;
  }
  const EdgeInsets& caps = image.capInsets();
  double scale = image.scale();
  // Source columns and rows in pixels, destination ones in points.
  double sourceColumns[3];
  double sourceRows[3];
  splitLength(pw, std::round(caps.left * scale), std::round(caps.right * scale), sourceColumns);
  splitLength(ph, std::round(caps.top * scale), std::round(caps.bottom * scale), sourceRows);
  double columns[3];
  double rows[3];
  splitLength(dst.width(), sourceColumns[0] / scale, sourceColumns[2] / scale, columns);
  splitLength(dst.height(), sourceRows[0] / scale, sourceRows[2] / scale, rows);
  double sy = 0;
  double dy = dst.minY;
  for (int row = 0; row < 3; ++row) {
    double sx = 0;
    double dx = dst.minX;
    for (int column = 0; column < 3; ++column) {
      DrawBox patch{dx, dy, dx + columns[column], dy + rows[row]};
      if (!paintKeptPatch(cr, image, surface, sx, sy, sourceColumns[column], sourceRows[row], patch, false,
                          gathering) &&
          !leftToWorkers(cr, image, patch, gathering) && !gathering) {
        paintDirectly(cr, image, surface, sx, sy, sourceColumns[column], sourceRows[row], patch, false);
      }
      sx += sourceColumns[column];
      dx += columns[column];
    }
    sy += sourceRows[row];
    dy += rows[row];
  }
}

// One pass of a box blur over count samples step bytes apart; outside is 0.
void boxBlurLine(std::uint8_t* data, int count, int step, int radius, std::vector<std::uint8_t>& line) {
  line.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = data[static_cast<std::ptrdiff_t>(i) * step];
  int window = 2 * radius + 1;
  int sum = 0;
  for (int i = 0; i <= radius && i < count; ++i) sum += line[static_cast<std::size_t>(i)];
  for (int i = 0; i < count; ++i) {
    data[static_cast<std::ptrdiff_t>(i) * step] = static_cast<std::uint8_t>((sum + window / 2) / window);
    int incoming = i + radius + 1;
    int outgoing = i - radius;
    if (incoming < count) sum += line[static_cast<std::size_t>(incoming)];
    if (outgoing >= 0) sum -= line[static_cast<std::size_t>(outgoing)];
  }
}

// The pass of boxBlurLine down every column at once, a row at a time: the
// same sums, read in memory order.
void boxBlurColumns(std::uint8_t* data, int width, int height, int stride, int radius,
                    std::vector<std::uint8_t>& source, std::vector<int>& sums) {
  const auto columns = static_cast<std::size_t>(width);
  const auto row = [&](int y) { return data + static_cast<std::ptrdiff_t>(y) * stride; };
  const auto sourceRow = [&](int y) { return source.data() + static_cast<std::size_t>(y) * columns; };
  source.resize(columns * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) std::copy_n(row(y), columns, sourceRow(y));
  sums.assign(columns, 0);
  const auto add = [&](int y, int sign) {
    const std::uint8_t* samples = sourceRow(y);
    for (std::size_t x = 0; x < columns; ++x) sums[x] += sign * samples[x];
  };
  const int window = 2 * radius + 1;
  for (int y = 0; y <= radius && y < height; ++y) add(y, 1);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = row(y);
    for (std::size_t x = 0; x < columns; ++x) out[x] = static_cast<std::uint8_t>((sums[x] + window / 2) / window);
    if (y + radius + 1 < height) add(y + radius + 1, 1);
    if (y - radius >= 0) add(y - radius, -1);
  }
}

// Three box blurs approximate a Gaussian of sigma = blur / 2.
std::atomic<std::size_t> shadowBlurs{0};
std::atomic<std::size_t> shadowBlurredPixels{0};

void blurAlpha(std::uint8_t* data, int width, int height, int stride, int radius) {
  shadowBlurs.fetch_add(1, std::memory_order_relaxed);
  shadowBlurredPixels.fetch_add(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                             std::memory_order_relaxed);
  if (radius <= 0) return;
  std::vector<std::uint8_t> line;
  std::vector<int> sums;
  // A row as the one above it before the pass (a shape's straight sides)
  // comes out as that row did.
  std::vector<std::uint8_t> above(static_cast<std::size_t>(width));
  std::vector<std::uint8_t> aboveBlurred(static_cast<std::size_t>(width));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
      if (y > 0 && std::equal(above.begin(), above.end(), row)) {
        std::copy(aboveBlurred.begin(), aboveBlurred.end(), row);
        continue;
      }
      std::copy_n(row, above.size(), above.begin());
      boxBlurLine(row, width, 1, radius, line);
      std::copy_n(row, aboveBlurred.size(), aboveBlurred.begin());
    }
    boxBlurColumns(data, width, height, stride, radius, line, sums);
  }
}

int boxRadiusForBlur(double blur) {
  double sigma = blur / 2;
  if (sigma <= 0.3) return 0;
  // Three boxes of width w have the variance 3 (w^2 - 1) / 12.
  double width = std::sqrt(4 * sigma * sigma + 1);
  return std::max(1, static_cast<int>(std::lround((width - 1) / 2)));
}

// Blurred shadow masks of paths drawn around their ink alone, the last few
// kept: a card's shadow drawn again at the same scale and sub-pixel position
// (a list scrolled by whole pixels) is a copy.
class ShadowMasks {
 public:
  struct Key {
    BezierPath path;
    double scaleX = 0, scaleY = 0;
    std::int64_t phaseX = 0, phaseY = 0;  // of the path's space on the mask, in 1/65536 pixels
    int radius = 0, width = 0, height = 0;
    bool operator==(const Key& other) const = default;
  };

  static ShadowMasks& shared() {
    static ShadowMasks* masks = new ShadowMasks;  // used until the process ends
    return *masks;
  }

  // A new reference to the kept mask, or nullptr.
  cairo_surface_t* find(const Key& key) {
    std::lock_guard lock(_mutex);
    for (auto entry = _entries.begin(); entry != _entries.end(); ++entry) {
      if (entry->first == key) {
        _entries.splice(_entries.begin(), _entries, entry);
        return cairo_surface_reference(entry->second.get());
      }
    }
    return nullptr;
  }

  void insert(Key key, cairo_surface_t* mask) {
    std::lock_guard lock(_mutex);
    _entries.emplace_front(std::move(key), SurfacePtr(cairo_surface_reference(mask)));
    if (_entries.size() > kKept) _entries.pop_back();
  }

 private:
  static constexpr std::size_t kKept = 32;
  std::mutex _mutex;
  std::list<std::pair<Key, SurfacePtr>> _entries;  // most recently used first
};

// The shadow of path, whose ink covers the device area ink, from a kept
// mask of the whole shadow. The blur spreads ink less than pad pixels, so
// within the clip the kept mask has the pixels that a mask worked out over
// the clip alone has: a card cut by a list's edge as it scrolls in is a copy
// too. False when the shadow area cuts into the mask (the shadow stops at
// its edge then), when a clip shows a small part of a large mask, or when
// the space is turned.
// With keepOnly, the mask is made and kept whatever the clip, and nothing
// is drawn.
bool fillKeptShadow(cairo_t* cr, const BezierPath& path, const Rect& ink, const std::optional<Rect>& shadowArea,
                    double dx, double dy, int radius, const Color& color, cairo_operator_t blend,
                    bool keepOnly = false) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  if (matrix.xy != 0 || matrix.yx != 0) return false;
  const int pad = 3 * radius + 1;
  const double left = std::floor(ink.x()) - pad;
  const double top = std::floor(ink.y()) - pad;
  const double right = std::ceil(ink.maxX()) + pad;
  const double bottom = std::ceil(ink.maxY()) + pad;
  // Whether an area of the device, the mask placed by the offset, leaves
  // out a part of the mask.
  const auto cutsIntoMask = [&](double x1, double y1, double x2, double y2) {
    return std::floor(x1 - dx) - pad > left || std::floor(y1 - dy) - pad > top || std::ceil(x2 - dx) + pad < right ||
           std::ceil(y2 - dy) + pad < bottom;
  };
  if (shadowArea && cutsIntoMask(shadowArea->x(), shadowArea->y(), shadowArea->maxX(), shadowArea->maxY())) {
    return false;
  }
  if (right - left > kMaxShadowSide || bottom - top > kMaxShadowSide) return false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  if (!keepOnly) {
    // Nothing shows of a shadow wholly outside the clip.
    if (x2 - dx <= left || x1 - dx >= right || y2 - dy <= top || y1 - dy >= bottom) return true;
    if (cutsIntoMask(x1, y1, x2, y2) && (right - left) * (bottom - top) > kMaxKeptShadowPixels) return false;
  } else if ((right - left) * (bottom - top) > kMaxKeptShadowPixels) {
    return false;
  }
  ShadowMasks::Key key{path,
                       matrix.xx,
                       matrix.yy,
                       devicePhase(matrix.x0 - left),
                       devicePhase(matrix.y0 - top),
                       radius,
                       static_cast<int>(right - left),
                       static_cast<int>(bottom - top)};
  SurfacePtr mask(ShadowMasks::shared().find(key));
  if (!mask) {
    mask.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, key.width, key.height));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
      ContextPtr shadow(cairo_create(mask.get()));
      cairo_matrix_t local = matrix;
      local.x0 -= left;
      local.y0 -= top;
      cairo_set_matrix(shadow.get(), &local);
      cairo_set_source_rgb(shadow.get(), 0, 0, 0);
      appendPath(shadow.get(), path);
      setFillRule(shadow.get(), path.fillRule());
      cairo_fill(shadow.get());
    }
    cairo_surface_flush(mask.get());
    blurAlpha(cairo_image_surface_get_data(mask.get()), key.width, key.height,
              cairo_image_surface_get_stride(mask.get()), radius);
    cairo_surface_mark_dirty(mask.get());
    ShadowMasks::shared().insert(std::move(key), mask.get());
  }
  if (keepOnly) return true;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, blend);
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
  cairo_mask_surface(cr, mask.get(), left + dx, top + dy);
  cairo_restore(cr);
  return true;
}

}  // namespace

std::size_t RenderCaches::shadowBlurCount() { return shadowBlurs.load(std::memory_order_relaxed); }
std::size_t RenderCaches::shadowBlurPixels() { return shadowBlurredPixels.load(std::memory_order_relaxed); }

DrawingContext::DrawingContext(cairo_t* cr) : _cr(cr) {
  cairo_matrix_t matrix;
  cairo_get_matrix(_cr, &matrix);
  double determinant = std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx);
  _baseScale = determinant > 0 ? std::sqrt(determinant) : 1;
}

DrawingContext::DrawingContext(cairo_t* cr, double baseScale) : _cr(cr), _baseScale(baseScale > 0 ? baseScale : 1) {}

void DrawingContext::save() {
  cairo_save(_cr);
  _savedStates.push_back(_state);
}

void DrawingContext::restore() {
  if (_savedStates.empty()) return;
  cairo_restore(_cr);
  _state = _savedStates.back();
  _savedStates.pop_back();
}

// Cairo stops drawing for good after a non-finite or singular matrix, so
// such transforms are ignored.
void DrawingContext::translate(double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  cairo_translate(_cr, dx, dy);
}

void DrawingContext::scale(double sx, double sy) {
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return;
  cairo_scale(_cr, sx, sy);
}

void DrawingContext::rotate(double radians) {
  if (!std::isfinite(radians)) return;
  cairo_rotate(_cr, radians);
}

void DrawingContext::concat(const AffineTransform& t) {
  double determinant = t.a * t.d - t.b * t.c;
  if (!std::isfinite(determinant) || determinant == 0 || !std::isfinite(t.tx) || !std::isfinite(t.ty)) return;
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(_cr, &matrix);
}

AffineTransform DrawingContext::currentTransform() const {
  cairo_matrix_t m;
  cairo_get_matrix(_cr, &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void DrawingContext::setAlpha(double alpha) { _state.alpha = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0); }
double DrawingContext::alpha() const { return _state.alpha; }
void DrawingContext::setBlendMode(BlendMode mode) { _state.blendMode = mode; }
BlendMode DrawingContext::blendMode() const { return _state.blendMode; }

void DrawingContext::setShadow(Size offset, double blur, Color color) {
  _state.hasShadow = !color.isClear();
  _state.shadowOffset = offset;
  _state.shadowBlur = std::max(blur, 0.0);
  _state.shadowColor = color;
}

void DrawingContext::clearShadow() { _state.hasShadow = false; }

void DrawingContext::clipToRect(const Rect& rect) {
  DrawBox box = standardDrawBox(rect);
  cairo_new_path(_cr);
  cairo_rectangle(_cr, box.minX, box.minY, box.width(), box.height());
  cairo_clip(_cr);
}

void DrawingContext::clip(const BezierPath& path) {
  appendPath(_cr, path);
  setFillRule(_cr, path.fillRule());
  cairo_clip(_cr);
}

bool DrawingContext::clipsEverythingOut() const {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(_cr, &x1, &y1, &x2, &y2);
  return x2 <= x1 || y2 <= y1;
}

Rect DrawingContext::clipBoundingBox() const {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(_cr, &x1, &y1, &x2, &y2);
  return Rect(x1, y1, x2 - x1, y2 - y1);
}

void DrawingContext::fillRect(const Rect& rect, Color color) {
  DrawBox box = standardDrawBox(rect);
  if (box.width() <= 0 || box.height() <= 0) return;
  drawWithEffects(
      [&](cairo_t* cr) {
        setSourceColor(cr, color);
        cairo_new_path(cr);
        cairo_rectangle(cr, box.minX, box.minY, box.width(), box.height());
        cairo_fill(cr);
      },
      shadowInk(box.minX, box.minY, box.maxX, box.maxY));
}

void DrawingContext::strokeRect(const Rect& rect, Color color, double lineWidth) {
  BezierPath path = BezierPath::rect(rect);
  path.setLineWidth(lineWidth);
  strokePath(path, color);
}

void DrawingContext::clearRect(const Rect& rect) {
  DrawBox box = standardDrawBox(rect);
  cairo_save(_cr);
  cairo_set_operator(_cr, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(_cr);
  cairo_rectangle(_cr, box.minX, box.minY, box.width(), box.height());
  cairo_fill(_cr);
  cairo_restore(_cr);
}

void DrawingContext::fillPath(const BezierPath& path, Color color) {
  if (path.isEmpty()) return;
  const std::optional<Rect> ink = _state.hasShadow ? fillShadowInk(path) : std::nullopt;
  drawWithEffects(
      [&](cairo_t* cr) {
        setSourceColor(cr, color);
        appendPath(cr, path);
        setFillRule(cr, path.fillRule());
        cairo_fill(cr);
      },
      ink);
}

void DrawingContext::strokePath(const BezierPath& path, Color color) {
  if (path.isEmpty() || path.lineWidth() <= 0) return;
  std::optional<Rect> ink;
  if (_state.hasShadow) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_save(_cr);
    appendPath(_cr, path);
    applyStrokeAttributes(_cr, path);
    cairo_stroke_extents(_cr, &x1, &y1, &x2, &y2);
    cairo_new_path(_cr);
    cairo_restore(_cr);
    ink = shadowInk(x1, y1, x2, y2);
  }
  drawWithEffects(
      [&](cairo_t* cr) {
        setSourceColor(cr, color);
        appendPath(cr, path);
        applyStrokeAttributes(cr, path);
        cairo_stroke(cr);
      },
      ink);
}

void DrawingContext::drawImage(const Image& image, const Rect& rect) {
  if (image.isEmpty()) return;
  DrawBox box = standardDrawBox(rect);
  if (box.width() <= 0 || box.height() <= 0) return;
  PictureSurface surface(image);
  if (PicturePreparation* gathering = PicturePreparation::gathering()) {
    if (_state.alpha > 0) paintImage(_cr, image, surface, box, gathering);
    return;
  }
  drawWithEffects([&](cairo_t* cr) { paintImage(cr, image, surface, box); },
                  shadowInk(box.minX, box.minY, box.maxX, box.maxY));
}

void DrawingContext::drawImage(const Image& image, Point point) {
  drawImage(image, Rect(point, image.size()));
}

void DrawingContext::drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extendBeforeStart,
                                        bool extendAfterEnd) {
  if (gradient.colors.empty()) return;
  PatternPtr pattern(cairo_pattern_create_linear(start.x, start.y, end.x, end.y));
  std::size_t count = gradient.colors.size();
  bool located = gradient.locations.size() == count;
  for (std::size_t i = 0; i < count; ++i) {
    double location = located ? gradient.locations[i] : (count == 1 ? 0.0 : double(i) / double(count - 1));
    const Color& color = gradient.colors[i];
    cairo_pattern_add_color_stop_rgba(pattern.get(), std::clamp(location, 0.0, 1.0), color.red, color.green,
                                      color.blue, color.alpha);
  }
  if (count == 1) {
    const Color& color = gradient.colors[0];
    cairo_pattern_add_color_stop_rgba(pattern.get(), 1, color.red, color.green, color.blue, color.alpha);
  }
  bool both = extendBeforeStart && extendAfterEnd;
  bool neither = !extendBeforeStart && !extendAfterEnd;
  cairo_pattern_set_extend(pattern.get(), neither ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
  double dx = end.x - start.x;
  double dy = end.y - start.y;
  double length = std::hypot(dx, dy);
  drawWithEffects([&](cairo_t* cr) {
    cairo_save(cr);
    if (!both && !neither && length > 0) {
      // Pad on one side only: cut the other side off with a half plane.
      double ux = dx / length;
      double uy = dy / length;
      double big = 1e5;
      Point anchor = extendBeforeStart ? end : start;
      double direction = extendBeforeStart ? -1 : 1;
      cairo_new_path(cr);
      cairo_move_to(cr, anchor.x - uy * big, anchor.y + ux * big);
      cairo_line_to(cr, anchor.x + uy * big, anchor.y - ux * big);
      cairo_line_to(cr, anchor.x + uy * big + direction * ux * big, anchor.y - ux * big + direction * uy * big);
      cairo_line_to(cr, anchor.x - uy * big + direction * ux * big, anchor.y + ux * big + direction * uy * big);
      cairo_close_path(cr);
      cairo_clip(cr);
    }
    cairo_set_source(cr, pattern.get());
    cairo_paint(cr);
    cairo_restore(cr);
  });
}

std::optional<Rect> DrawingContext::fillShadowInk(const BezierPath& path) const {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_save(_cr);
  appendPath(_cr, path);
  setFillRule(_cr, path.fillRule());
  cairo_fill_extents(_cr, &x1, &y1, &x2, &y2);
  cairo_new_path(_cr);
  cairo_restore(_cr);
  return shadowInk(x1, y1, x2, y2);
}

std::optional<Rect> DrawingContext::inkArea(const BezierPath& path) const {
  // The shadow's area on the device; none where nothing is drawn.
  const std::optional<Rect> ink = fillShadowInk(path);
  if (!ink || !(ink->width() > 0 && ink->height() > 0)) return std::nullopt;
  return ink;
}

void DrawingContext::fillShadow(const BezierPath& path) {
  if (!_state.hasShadow || _state.alpha <= 0 || path.isEmpty()) return;
  // The shadow is worked out around the ink alone rather than over the
  // whole clip area.
  const std::optional<Rect> ink = inkArea(path);
  if (!ink) return;
  const Color color = _state.shadowColor.withAlpha(_state.shadowColor.alpha * _state.alpha);
  if (RenderCaches::isEnabled() &&
      fillKeptShadow(_cr, path, *ink, _shadowArea, _state.shadowOffset.width * _baseScale,
                     _state.shadowOffset.height * _baseScale, boxRadiusForBlur(_state.shadowBlur * _baseScale), color,
                     cairoOperator(_state.blendMode))) {
    return;
  }
  drawShadow(
      [&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        appendPath(cr, path);
        setFillRule(cr, path.fillRule());
        cairo_fill(cr);
      },
      ink);
}

void DrawingContext::keepShadow(const BezierPath& path) {
  if (!RenderCaches::isEnabled() || !_state.hasShadow || _state.alpha <= 0 || path.isEmpty()) return;
  const std::optional<Rect> ink = inkArea(path);
  if (!ink) return;
  fillKeptShadow(_cr, path, *ink, std::nullopt, _state.shadowOffset.width * _baseScale,
                 _state.shadowOffset.height * _baseScale, boxRadiusForBlur(_state.shadowBlur * _baseScale),
                 _state.shadowColor, cairoOperator(_state.blendMode), true);
}

std::optional<Rect> DrawingContext::shadowInk(double x1, double y1, double x2, double y2) const {
  if (!_state.hasShadow) return std::nullopt;
  double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
  for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y1}, std::pair{x1, y2}, std::pair{x2, y2}}) {
    cairo_user_to_device(_cr, &x, &y);
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  return Rect(left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
}

void DrawingContext::drawWithEffects(const std::function<void(cairo_t*)>& draw) { drawWithEffects(draw, std::nullopt); }

void DrawingContext::drawWithEffects(const std::function<void(cairo_t*)>& draw, const std::optional<Rect>& ink) {
  if (_state.alpha <= 0) return;
  if (_state.hasShadow) drawShadow(draw, ink);
  cairo_operator_t blend = cairoOperator(_state.blendMode);
  cairo_save(_cr);
  if (_state.alpha < 1) {
    cairo_push_group(_cr);
    draw(_cr);
    cairo_pop_group_to_source(_cr);
    cairo_set_operator(_cr, blend);
    cairo_paint_with_alpha(_cr, _state.alpha);
  } else {
    cairo_set_operator(_cr, blend);
    draw(_cr);
  }
  cairo_restore(_cr);
}

void DrawingContext::drawShadow(const std::function<void(cairo_t*)>& draw, const std::optional<Rect>& ink) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_save(_cr);
  cairo_identity_matrix(_cr);
  cairo_clip_extents(_cr, &x1, &y1, &x2, &y2);
  cairo_restore(_cr);
  if (_shadowArea) {
    x1 = std::max(x1, _shadowArea->x());
    y1 = std::max(y1, _shadowArea->y());
    x2 = std::min(x2, _shadowArea->maxX());
    y2 = std::min(y2, _shadowArea->maxY());
  }
  double dx = _state.shadowOffset.width * _baseScale;
  double dy = _state.shadowOffset.height * _baseScale;
  int radius = boxRadiusForBlur(_state.shadowBlur * _baseScale);
  int pad = 3 * radius + 1;
  double left = std::floor(x1 - dx) - pad;
  double top = std::floor(y1 - dy) - pad;
  double right = std::ceil(x2 - dx) + pad;
  double bottom = std::ceil(y2 - dy) + pad;
  if (ink) {
    // The blur spreads ink at most pad pixels: past that the mask is empty.
    left = std::max(left, std::floor(ink->x()) - pad);
    top = std::max(top, std::floor(ink->y()) - pad);
    right = std::min(right, std::ceil(ink->maxX()) + pad);
    bottom = std::min(bottom, std::ceil(ink->maxY()) + pad);
  }
  double width = std::min(right - left, double{kMaxShadowSide});
  double height = std::min(bottom - top, double{kMaxShadowSide});
  if (!(width > 0 && height > 0)) return;

  SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width), static_cast<int>(height)));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return;
  {
    ContextPtr shadow(cairo_create(mask.get()));
    cairo_matrix_t matrix;
    cairo_get_matrix(_cr, &matrix);
    matrix.x0 -= left;
    matrix.y0 -= top;
    cairo_set_matrix(shadow.get(), &matrix);
    draw(shadow.get());
  }
  cairo_surface_flush(mask.get());
  blurAlpha(cairo_image_surface_get_data(mask.get()), cairo_image_surface_get_width(mask.get()),
            cairo_image_surface_get_height(mask.get()), cairo_image_surface_get_stride(mask.get()), radius);
  cairo_surface_mark_dirty(mask.get());

  Color color = _state.shadowColor;
  cairo_save(_cr);
  cairo_identity_matrix(_cr);
  cairo_set_operator(_cr, cairoOperator(_state.blendMode));
  cairo_set_source_rgba(_cr, color.red, color.green, color.blue, color.alpha * _state.alpha);
  cairo_mask_surface(_cr, mask.get(), left + dx, top + dy);
  cairo_restore(_cr);
}

}  // namespace graphics
