// Small pictures made from colours, views and other pictures.
//
// "Scale 1" pictures have one pixel per point; snapshots of views are made
// at the main screen's scale.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

namespace ui {
class ScrollView;
}

class UIImageHelp {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;

  // 8 x 8 points of the colour.
  static ImagePtr imageWithColor(const graphics::Color& color);
  static ImagePtr imageWithColor(const graphics::Color& color, foundation::Size size);
  // Caps of the left and top insets cut to whole points (12 for an inset
  // below 1); the right and bottom insets play no part.
  static ImagePtr stretchableImage(const ImagePtr& image, const foundation::EdgeInsets& insets);
  // A file of the bundle read directly, without the named-image cache;
  // nullptr when missing.
  static ImagePtr imageNoCache(std::string_view fileName);
  // The file bundleName[/path][/name] of the resources folder; nullptr when
  // missing or when a part would leave the folder.
  static ImagePtr imageFromBundle(std::string_view bundleName, std::string_view path, std::string_view imageName);
  // The view's look at its bounds size.
  static ImagePtr imageWithView(const ui::View& view);
  // The view's look at its frame size, opaque; with a rect whose x is not 0,
  // the rect's pixels cut out of it at scale 1.
  static ImagePtr imageWithView(const ui::View& view, const foundation::Rect& rect);
  // The app window drawn again into a picture of the rect's size.
  static ImagePtr imageWithWindowRect(const foundation::Rect& rect);
  // Stretched to size.
  static ImagePtr imageWithImageSimple(const ImagePtr& image, foundation::Size size);
  // Keeps the aspect ratio: the target width (portrait) or height (landscape) wins.
  static ImagePtr imageWithImageCenterSimple(const ImagePtr& image, foundation::Size size);
  // The centred part with the target's aspect ratio, not scaled.
  static ImagePtr croppedImageCenterSimple(const ImagePtr& image, foundation::Size size);
  // The size with the longer side sideMax and the same aspect ratio.
  static foundation::Size scaleImage(const ImagePtr& image, float sideMax);
  static ImagePtr makeThumbnailFromImage(const ImagePtr& image, double factor);
  // Drawn into size times the screen scale pixels, returned at scale 1.
  static ImagePtr shrinkImage(const ImagePtr& image, foundation::Size size);
  // Pictures here are decoded upright, so this gives the picture itself.
  static ImagePtr updateImageOrientation(const ImagePtr& image);
  // The whole content of a scroll view at scale 2; rect is not used.
  static ImagePtr captureScrollView(ui::ScrollView& scrollView, const foundation::Rect& rect);
};
