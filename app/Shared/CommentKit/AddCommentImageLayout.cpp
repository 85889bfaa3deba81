/*
 * Works out the picture strip's sizes from a width and a device kind, with current supplying both
 * from the running device.
 */
#include "app/Shared/CommentKit/AddCommentImageLayout.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Screen.h"

AddCommentImageLayout AddCommentImageLayout::forWidth(double width, bool pad) {
  // At a width of 360 one unit is 0.5 points, so itemSide is 109 and margin 10.
  const double unit = width / 720;
  AddCommentImageLayout layout;
  // Set before the branch, so the strip's height follows the width on an iPad too.
  layout.stripHeight = 218 * unit;
  if (pad) {
    layout.itemSide = 120;
    layout.lineSpacing = 9;
    layout.margin = 10;
    layout.bottomHeight = 39;
    layout.deleteSide = 30;
  } else {
    layout.itemSide = 218 * unit;
    layout.lineSpacing = 18 * unit;
    layout.margin = 20 * unit;
    layout.bottomHeight = 78 * unit;
    layout.deleteSide = 45 * unit;
  }
  return layout;
}

AddCommentImageLayout AddCommentImageLayout::current() {
  return forWidth(ui::Screen::mainScreen().bounds().width(), foundation::Device::current().model() == "iPad");
}
