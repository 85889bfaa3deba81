/*
 * Works out a subview's new frame when its superview is resized. autoresizedFrame() splits each
 * axis into leading margin, length and trailing margin, lets resize() share out the change, then
 * rebuilds the frame from the first two.
 */
#include "platform/ui/AutoresizingMask.h"

namespace ui {

namespace {

struct AxisSpan {
  double leading;
  double length;
  double trailing;
};

AxisSpan resize(AxisSpan axis, bool flexLeading, bool flexLength, bool flexTrailing, double delta) {
  if (delta == 0) return axis;
  double total = (flexLeading ? axis.leading : 0) + (flexLength ? axis.length : 0) + (flexTrailing ? axis.trailing : 0);
  int count = (flexLeading ? 1 : 0) + (flexLength ? 1 : 0) + (flexTrailing ? 1 : 0);
  if (count == 0) return axis;
  auto share = [&](bool flexible, double length) {
    if (!flexible) return 0.0;
    // For parts of 20, 60 and 20 with the length and trailing margin flexible, a change of 40 is
    // split over 80: the length gains 30 and the margin 10. A total of zero or less cannot serve
    // as a divisor, so the change is split evenly.
    return total > 0 ? delta * (length / total) : delta / count;
  };
  AxisSpan result = axis;
  result.leading += share(flexLeading, axis.leading);
  result.length += share(flexLength, axis.length);
  result.trailing += share(flexTrailing, axis.trailing);
  return result;
}

}  // namespace

foundation::Rect autoresizedFrame(const foundation::Rect& frame, AutoresizingMask mask, foundation::Size oldSize,
                                  foundation::Size newSize) {
  AxisSpan horizontal{frame.x(), frame.width(), oldSize.width - frame.maxX()};
  AxisSpan vertical{frame.y(), frame.height(), oldSize.height - frame.maxY()};
  horizontal = resize(horizontal, contains(mask, AutoresizingMask::flexibleLeftMargin),
                      contains(mask, AutoresizingMask::flexibleWidth),
                      contains(mask, AutoresizingMask::flexibleRightMargin), newSize.width - oldSize.width);
  vertical = resize(vertical, contains(mask, AutoresizingMask::flexibleTopMargin),
                    contains(mask, AutoresizingMask::flexibleHeight),
                    contains(mask, AutoresizingMask::flexibleBottomMargin), newSize.height - oldSize.height);
  // The trailing margins are dropped because the new size already implies them.
  return {horizontal.leading, vertical.leading, horizontal.length, vertical.length};
}

}  // namespace ui
