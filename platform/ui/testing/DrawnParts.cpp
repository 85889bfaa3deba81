/*
 * Works out which rectangles a view paints, where its picture lands and how much of it is visible.
 * ownPaintOnScreen takes the picture from drawnPicture, narrows it to the opaque part found by
 * opaqueBounds, cuts it to the clips and converts it to the screen. inkPixelsIn instead draws the
 * view and counts the pixels that stand out from its background. partInsideRoundedClip is pure
 * geometry, estimated from a grid of samples.
 */
#include "platform/ui/testing/DrawnParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "platform/graphics/RenderNode.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"

namespace ui::testing {

namespace {

using foundation::Rect;

// A pixel at or below this alpha (of 255) is transparent.
constexpr std::uint32_t kTransparentPixel = 16;
// Pixels a point when looking for ink.
constexpr double kInkScale = 2;
// A pixel whose colour or alpha differs from the background by more than
// this (of 255) is ink.
constexpr int kInkLevel = 64;
// Samples a side when measuring what a rounded clip keeps.
constexpr int kClipSamples = 32;
// Pictures whose opaque part is remembered between checks, at most.
constexpr std::size_t kRememberedPictures = 512;

// A rect with no negative sides, empty when it had one.
Rect positive(const Rect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0) return Rect(rect.x(), rect.y(), 0, 0);
  return rect;
}

// The picture layer of an image view that shows its picture in a layer of
// its own rather than in its image.
std::shared_ptr<Layer> pictureLayer(const ImageView& view) {
  // Layers with an owner view belong to subviews and are passed over; the first visible one left
  // that has contents is taken.
  for (const auto& layer : view.layer()->sublayers()) {
    if (!layer->ownerView() && !layer->isHidden() && layer->contents()) return layer;
  }
  return nullptr;
}

bool shows(const std::shared_ptr<const graphics::Image>& image) {
  return image && !image->isEmpty() && image->missingName().empty();
}

// The part of rect where picture paints: its opaque part mapped into rect.
Rect paintedPart(const std::shared_ptr<const graphics::Image>& image, const Rect& rect) {
  // These count as filling rect whole, without a scan of their pixels.
  if (image->isResizable() || image->isOpaque()) return rect;
  const foundation::Size size = image->size();
  if (size.width <= 0 || size.height <= 0) return rect;
  const Rect opaque = opaqueBounds(image);
  if (opaque.isEmpty()) return Rect(rect.x(), rect.y(), 0, 0);
  const double sx = rect.width() / size.width;
  const double sy = rect.height() / size.height;
  // An opaque part at (10, 10) sized 20 by 20 in a 40 by 40 picture, drawn into an 80 by 40 rect
  // at the origin, becomes (20, 10) sized 40 by 20.
  return Rect(rect.x() + opaque.x() * sx, rect.y() + opaque.y() * sy, opaque.width() * sx, opaque.height() * sy);
}

}  // namespace

std::optional<DrawnPicture> drawnPicture(const ImageView& view) {
  // The view's own image comes first: when it is set but shows nothing, the picture layer is not
  // tried.
  if (view.image()) {
    DrawnPicture drawn;
    drawn.image = view.displayedImage();
    if (!shows(drawn.image)) return std::nullopt;
    // The cast needs both content mode enums to give the same mode the same number.
    drawn.rect = graphics::RenderNode::rectForContentMode(
        static_cast<graphics::RenderNode::ContentMode>(view.contentMode()), drawn.image->size(), view.bounds());
    return drawn;
  }
  const auto layer = pictureLayer(view);
  if (!layer || !shows(layer->contents())) return std::nullopt;
  DrawnPicture drawn;
  drawn.image = layer->contents();
  drawn.rect = positive(layer->frame());
  if (layer->masksToBounds()) {
    drawn.layerClip = drawn.rect;
    // The radius is kept as set, only never negative; partInsideRoundedClip cuts it to half the
    // shorter side.
    drawn.layerRadius = std::max(layer->cornerRadius(), 0.0);
  }
  return drawn;
}

Rect opaqueBounds(const std::shared_ptr<const graphics::Image>& image) {
  if (!image) return Rect();
  static std::map<const graphics::Image*, std::pair<std::weak_ptr<const graphics::Image>, Rect>> remembered;
  const auto found = remembered.find(image.get());
  // The key is a bare address, which a new picture may take over once the old one is gone. The
  // expired weak pointer reveals that, and the picture is scanned again.
  if (found != remembered.end() && !found->second.first.expired()) return found->second.second;

  const int width = image->pixelWidth();
  const int height = image->pixelHeight();
  const auto pixels = image->pixels();
  int minX = width, minY = height, maxX = -1, maxY = -1;
  for (int y = 0; y < height && static_cast<std::size_t>(y) * width < pixels.size(); ++y) {
    for (int x = 0; x < width; ++x) {
      if ((pixels[static_cast<std::size_t>(y) * width + x] >> 24) <= kTransparentPixel) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  const double scale = image->scale() > 0 ? image->scale() : 1;
  // Opaque columns 4 to 11 at scale 2 give x 2 and width (11 - 4 + 1) / 2 = 4 points. maxX still
  // at -1 means no pixel passed, so the bounds are empty.
  const Rect bounds = maxX < 0 ? Rect()
                               : Rect(minX / scale, minY / scale, (maxX - minX + 1) / scale, (maxY - minY + 1) / scale);
  // Dropping everything at the limit only costs new scans, and clears out entries of pictures
  // already gone.
  if (remembered.size() >= kRememberedPictures) remembered.clear();
  remembered[image.get()] = {image, bounds};
  return bounds;
}

std::vector<Rect> ownPaintOnScreen(const View& view, double alpha) {
  std::vector<Rect> paint;
  const auto onScreen = [&](const Rect& rect) {
    if (rect.width() > 0 && rect.height() > 0) paint.push_back(view.convertRect(rect, nullptr));
  };
  const Rect bounds = view.bounds();
  // Alphas multiply: a background of 0.08 under an alpha of 0.5 comes to 0.04 and is left out.
  if (alpha * view.backgroundColor().alpha > kUnseenPaintAlpha) onScreen(bounds);
  if (auto imageView = dynamic_cast<const ImageView*>(&view); imageView && alpha > kUnseenPaintAlpha) {
    if (auto picture = drawnPicture(*imageView)) {
      Rect painted = paintedPart(picture->image, picture->rect);
      if (!picture->layerClip.isEmpty()) {
        painted = painted.intersects(picture->layerClip) ? painted.intersection(picture->layerClip) : Rect();
      }
      if (view.clipsToBounds()) painted = painted.intersects(bounds) ? painted.intersection(bounds) : Rect();
      onScreen(painted);
    }
  }
  const double border = view.layer()->borderWidth();
  if (border > 0 && alpha * view.layer()->borderColor().alpha > kUnseenPaintAlpha) {
    // A border of 8 on a view 10 wide and 40 high is cut to 5, so opposite sides meet without
    // crossing. The four strips share their corners, so their areas must not simply be added up.
    const double side = std::min({border, bounds.width() / 2, bounds.height() / 2});
    onScreen(Rect(bounds.x(), bounds.y(), bounds.width(), side));
    onScreen(Rect(bounds.x(), bounds.maxY() - side, bounds.width(), side));
    onScreen(Rect(bounds.x(), bounds.y(), side, bounds.height()));
    onScreen(Rect(bounds.maxX() - side, bounds.y(), side, bounds.height()));
  }
  return paint;
}

std::size_t inkPixelsIn(const View& view, const Rect& rect) {
  const auto picture = ViewRenderer::snapshot(view, kInkScale);
  if (!picture || picture->isEmpty()) return 0;
  const int width = picture->pixelWidth();
  const int height = picture->pixelHeight();
  const Rect bounds = view.bounds();
  const auto pixel = [&](double points, double origin, int limit) {
    // Left and top round down while right and bottom round up, so pixels partly inside count: 1.2
    // to 3.3 points covers pixels 2 to 6. Clamping leaves nothing to visit for a rect outside the
    // view.
    return std::clamp(static_cast<int>(std::floor((points - origin) * kInkScale)), 0, limit);
  };
  const int left = pixel(rect.minX(), bounds.x(), width);
  const int right = std::clamp(static_cast<int>(std::ceil((rect.maxX() - bounds.x()) * kInkScale)), 0, width);
  const int top = pixel(rect.minY(), bounds.y(), height);
  const int bottom = std::clamp(static_cast<int>(std::ceil((rect.maxY() - bounds.y()) * kInkScale)), 0, height);
  // The background as drawn: premultiplied bytes.
  const graphics::Color background = view.backgroundColor();
  // Same channel order as drawn below: alpha, red, green, blue. White at alpha 0.5 gives 128 in
  // all four.
  const int paper[4] = {static_cast<int>(std::lround(background.alpha * 255)),
                        static_cast<int>(std::lround(background.red * background.alpha * 255)),
                        static_cast<int>(std::lround(background.green * background.alpha * 255)),
                        static_cast<int>(std::lround(background.blue * background.alpha * 255))};
  const auto pixels = picture->pixels();
  std::size_t ink = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      if (at >= pixels.size()) continue;
      const std::uint32_t value = pixels[at];
      const int drawn[4] = {static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xff),
                            static_cast<int>((value >> 8) & 0xff), static_cast<int>(value & 0xff)};
      for (int channel = 0; channel < 4; ++channel) {
        // One channel off by 65 or more is enough, and the break keeps the pixel from being
        // counted twice.
        if (std::abs(drawn[channel] - paper[channel]) > kInkLevel) {
          ++ink;
          break;
        }
      }
    }
  }
  return ink;
}

double partInsideRoundedClip(const Rect& rect, const Rect& clip, double radius) {
  if (rect.width() <= 0 || rect.height() <= 0) return 0;
  const double r = std::clamp(radius, 0.0, std::min(clip.width(), clip.height()) / 2);
  int inside = 0;
  for (int row = 0; row < kClipSamples; ++row) {
    for (int column = 0; column < kClipSamples; ++column) {
      // Samples sit at the middle of their cells, so none falls on the edge of rect.
      const double x = rect.x() + (column + 0.5) * rect.width() / kClipSamples;
      const double y = rect.y() + (row + 0.5) * rect.height() / kClipSamples;
      // Samples outside still count in the total: a rect half outside a square-cornered clip gives
      // 0.5.
      if (x < clip.minX() || x > clip.maxX() || y < clip.minY() || y > clip.maxY()) continue;
      // The nearest point of the rect inset by the radius: within r of it is inside.
      const double cx = std::clamp(x, clip.minX() + r, clip.maxX() - r);
      const double cy = std::clamp(y, clip.minY() + r, clip.maxY() - r);
      // With a clip from (0, 0) and r 10, the point (2, 2) is measured from (10, 10): 128 is over
      // 100, so it is cut off, while (4, 4) gives 72 and stays. With r 0 the distance is 0 and
      // every point in the clip stays.
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) ++inside;
    }
  }
  return static_cast<double>(inside) / (kClipSamples * kClipSamples);
}

}  // namespace ui::testing
