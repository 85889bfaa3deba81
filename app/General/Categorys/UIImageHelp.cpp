/*
 * Makes pictures from colours, resource files, views and other pictures. The resizing functions
 * work out a target size and leave the drawing to drawnInto, while the file functions build a path
 * under the resource directory and leave the loading to readFile. A null source picture gives
 * null, or a zero size from scaleImage, whereas a bitmap that can't be started gives the empty
 * picture, so callers may meet both. captureScrollView is the one that changes its view while it
 * works, and it puts the view back.
 */
#include "app/General/Categorys/UIImageHelp.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/SafePath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ImagePtr = UIImageHelp::ImagePtr;

namespace {

double screenScale() { return ui::Screen::mainScreen().scale(); }

// The picture drawn stretched over a canvas of size points.
ImagePtr drawnInto(const graphics::Image& image, Size size, double scale, bool opaque = false) {
  // The bitmap holds size times scale pixels, so with scale 1 one point of size is one pixel.
  auto bitmap = graphics::BitmapContext::begin(size, opaque, scale);
  if (!bitmap) return graphics::Image::empty();
  bitmap->context().drawImage(image, Rect(Point{}, size));
  return bitmap->image();
}

ImagePtr readFile(const std::optional<std::filesystem::path>& path) {
  // A path that couldn't be joined and a file that doesn't exist both end as nullptr.
  if (!path || !foundation::FileManager::exists(*path)) return nullptr;
  return graphics::Image::fromFile(*path);
}

}  // namespace

ImagePtr UIImageHelp::imageWithColor(const graphics::Color& color) { return imageWithColor(color, {8, 8}); }

ImagePtr UIImageHelp::imageWithColor(const graphics::Color& color, Size size) {
  return graphics::Image::solidColor(color, size, 1);
}

ImagePtr UIImageHelp::stretchableImage(const ImagePtr& image, const foundation::EdgeInsets& insets) {
  if (!image) return nullptr;
  // An inset below 1 becomes a cap of 12, and a fraction is cut, so 15.7 gives 15. The right and
  // bottom insets aren't used.
  const int leftCap = insets.left < 1 ? 12 : static_cast<int>(insets.left);
  const int topCap = insets.top < 1 ? 12 : static_cast<int>(insets.top);
  return image->stretchable(leftCap, topCap);
}

ImagePtr UIImageHelp::imageNoCache(std::string_view fileName) {
  return readFile(foundation::SafePath::join(foundation::Bundle::resourceDirectory(), fileName));
}

ImagePtr UIImageHelp::imageFromBundle(std::string_view bundleName, std::string_view path,
                                      std::string_view imageName) {
  std::string relative(bundleName);
  // An empty part is left out together with its slash: "a.bundle", "" and "1.png" give
  // "a.bundle/1.png".
  if (!path.empty()) relative += "/" + std::string(path);
  if (!imageName.empty()) relative += "/" + std::string(imageName);
  return readFile(foundation::SafePath::join(foundation::Bundle::resourceDirectory(), relative));
}

ImagePtr UIImageHelp::imageWithView(const ui::View& view) { return ui::ViewRenderer::snapshot(view, screenScale()); }

ImagePtr UIImageHelp::imageWithView(const ui::View& view, const Rect& rect) {
  ImagePtr snapshot = graphics::Renderer::render(*ui::ViewRenderer::renderTree(view), screenScale(), true);
  if (!snapshot || rect.x() == 0) return snapshot;
  // The rect counts pixels of the snapshot.
  return snapshot->withScale(1)->cropped(rect);
}

ImagePtr UIImageHelp::imageWithWindowRect(const Rect& rect) {
  const auto delegate = ui::Application::shared()->delegate();
  // The app may have no delegate or no window yet, and both cases end in nullptr.
  const auto window = delegate ? delegate->window() : nullptr;
  if (!window) return nullptr;
  ImagePtr snapshot = ui::ViewRenderer::snapshot(*window, screenScale());
  if (!snapshot) return nullptr;
  auto bitmap = graphics::BitmapContext::begin(rect.size, false, screenScale());
  if (!bitmap) return graphics::Image::empty();
  // The window is drawn at its own size, not stretched to the canvas, so what reaches beyond
  // rect.size on the right and at the bottom is cut off.
  bitmap->context().drawImage(*snapshot, Rect(Point{}, snapshot->size()));
  return bitmap->image();
}

// Takes size as it is, so the picture is distorted when its proportions differ;
// imageWithImageCenterSimple keeps them.
ImagePtr UIImageHelp::imageWithImageSimple(const ImagePtr& image, Size size) {
  if (!image) return nullptr;
  return drawnInto(*image, size, 1);
}

ImagePtr UIImageHelp::imageWithImageCenterSimple(const ImagePtr& image, Size size) {
  if (!image) return nullptr;
  const float ratio = static_cast<float>(image->size().width / image->size().height);
  // A portrait picture takes the given width, any other the given height, and the second side
  // follows from the ratio. A picture of 200 by 100 with size 50 by 50 becomes 100 by 50, so one
  // side may exceed size; nothing is cropped.
  const Size canvas = ratio < 1 ? Size{size.width, size.width / ratio} : Size{size.height * ratio, size.height};
  return drawnInto(*image, canvas, 1);
}

ImagePtr UIImageHelp::croppedImageCenterSimple(const ImagePtr& image, Size size) {
  if (!image) return nullptr;
  const Size imageSize = image->size();
  Size crop;
  // The crop has the proportions of size, not its measures: for 100 by 50, a picture of 300 by 200
  // is cut to 300 by 150, starting at y 25.
  if (size.width >= size.height) crop = {imageSize.width, size.height * imageSize.width / size.width};
  // A square size passes both conditions and this line wins, so a picture of 300 by 200 is cut to
  // 200 by 200, starting at x 50.
  if (size.width <= size.height) crop = {size.width * imageSize.height / size.height, imageSize.height};
  const Rect area((imageSize.width - crop.width) / 2, (imageSize.height - crop.height) / 2, crop.width, crop.height);
  return image->withScale(1)->cropped(area);
}

Size UIImageHelp::scaleImage(const ImagePtr& image, float sideMax) {
  if (!image) return {};
  const float width = static_cast<float>(image->size().width);
  const float height = static_cast<float>(image->size().height);
  // The longer side becomes sideMax and the other follows: 400 by 200 with 100 gives 100 by 50.
  // Smaller pictures are scaled up the same way.
  if (height > width) return {sideMax * width / height, sideMax};
  return {sideMax, sideMax * height / width};
}

ImagePtr UIImageHelp::makeThumbnailFromImage(const ImagePtr& image, double factor) {
  if (!image) return nullptr;
  // The factor applies to each side, so 0.5 leaves a quarter of the area.
  return drawnInto(*image, {image->size().width * factor, image->size().height * factor}, 1);
}

ImagePtr UIImageHelp::shrinkImage(const ImagePtr& image, Size size) {
  if (!image) return nullptr;
  const double scale = screenScale();
  // The points are multiplied up to pixels and drawn at scale 1: 100 by 50 on a screen of scale 2
  // gives a picture of 200 by 100.
  return drawnInto(*image, {size.width * scale, size.height * scale}, 1);
}

ImagePtr UIImageHelp::updateImageOrientation(const ImagePtr& image) { return image; }

ImagePtr UIImageHelp::captureScrollView(ui::ScrollView& scrollView, const Rect& /*rect*/) {
  const Rect savedFrame = scrollView.frame();
  const Point savedOffset = scrollView.contentOffset();
  // The larger of frame and content is taken per side: a frame of 320 by 480 with content of 320
  // by 2000 gives 320 by 2000.
  const Size canvas{std::max(savedFrame.width(), scrollView.contentSize().width),
                    std::max(savedFrame.height(), scrollView.contentSize().height)};
  // The view is scrolled to the origin and grown to the whole canvas, since a snapshot at the old
  // frame would show only the visible part.
  scrollView.setContentOffset({0, 0});
  scrollView.setFrame(Rect(Point{}, canvas));
  // The scale is fixed at 2, whatever the screen's own scale is.
  ImagePtr picture = ui::ViewRenderer::snapshot(scrollView, 2);
  // Offset and frame were saved before the first change and are restored only after the snapshot
  // has been taken.
  scrollView.setContentOffset(savedOffset);
  scrollView.setFrame(savedFrame);
  return picture;
}
