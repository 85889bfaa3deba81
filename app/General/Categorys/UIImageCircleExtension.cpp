/*
 * Draws a picture through an oval clip into a non-opaque bitmap of the picture's own size, so the
 * corners stay clear.
 */
#include "app/General/Categorys/UIImageCircleExtension.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

std::shared_ptr<const graphics::Image> UIImageCircleExtension::circleImage(
    const std::shared_ptr<const graphics::Image>& image) {
  if (!image) return nullptr;
  const foundation::Rect canvas(foundation::Point{}, image->size());
  auto bitmap = graphics::BitmapContext::begin(canvas.size, false, ui::Screen::mainScreen().scale());
  // A bitmap that can't be started gives the empty picture, not nullptr.
  if (!bitmap) return graphics::Image::empty();
  // The clip has to come first, as it limits only later drawing.
  bitmap->context().clip(graphics::BezierPath::oval(canvas));
  bitmap->context().drawImage(*image, canvas);
  return bitmap->image();
}
