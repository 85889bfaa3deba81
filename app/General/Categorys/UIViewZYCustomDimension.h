// Frame accessors plus sizes given in design points (375 wide), scaled by
// the main screen's width (heights too).
#pragma once

#include "app/General/Categorys/UIViewFrame.h"

class UIViewZYCustomDimension : public UIViewFrame {
 public:
  static double customWidth(const ui::View& view) { return width(view); }
  static void setCustomWidth(ui::View& view, double value);
  static double customHeight(const ui::View& view) { return height(view); }
  static void setCustomHeight(ui::View& view, double value);
  static foundation::Size customSize(const ui::View& view) { return size(view); }
  static void setCustomSize(ui::View& view, foundation::Size value);
  static foundation::Rect customFrame(const ui::View& view);
  // Keeps the origin; only the rect's size is used, scaled as setCustomSize.
  static void setCustomFrame(ui::View& view, const foundation::Rect& value);

  // value / 375 x the main screen's width.
  static double scaledToScreen(double value);
};
