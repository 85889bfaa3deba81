// Where a view draws on the screen, for the screen check: its own paint
// (background, picture, border; not its text, not its subviews) and where
// its picture lands inside it and what its rounded clip keeps of it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Forward.h"

namespace ui::testing {

// Paint at or below this alpha (its own times that of the views around it)
// is not seen.
constexpr double kUnseenPaintAlpha = 0.05;

// A picture as an image view draws it, in the view's own coordinates.
struct DrawnPicture {
  std::shared_ptr<const graphics::Image> image;
  // Where the picture goes: placed by the view's content mode, or the frame
  // of the view's picture layer (a round avatar's inner circle).
  foundation::Rect rect;
  // The picture layer's own rounded clip, when it has one (radius 0: none).
  foundation::Rect layerClip;
  double layerRadius = 0;
};

// The picture an image view shows, if it shows one that is not empty.
std::optional<DrawnPicture> drawnPicture(const ImageView& view);

// The part of a picture that is not transparent, in its own points; empty
// when every pixel is.
foundation::Rect opaqueBounds(const std::shared_ptr<const graphics::Image>& image);

// The rectangles of the view's own paint on the screen that a viewer sees
// through alpha (the alpha of the view and those around it): an opaque or
// tinted background, the opaque part of its picture, its border's sides.
std::vector<foundation::Rect> ownPaintOnScreen(const View& view, double alpha);

// How many pixels of the view's own drawing (its text, its picture; not
// its background) lie in rect, in the view's coordinates, when the view is
// drawn alone at 2 pixels a point.
std::size_t inkPixelsIn(const View& view, const foundation::Rect& rect);

// The part (0 to 1) of rect that lies inside the rounded rectangle clip of
// the given corner radius, the radius cut to half the shorter side as it is
// drawn. An empty rect keeps nothing.
double partInsideRoundedClip(const foundation::Rect& rect, const foundation::Rect& clip, double radius);

}  // namespace ui::testing
