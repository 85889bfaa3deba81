// Frame accessors of views, in the superview's coordinates.
//
//   UIViewFrame::setRight(*view, 200);          // moves, keeps the width
//   double bottom = UIViewFrame::bottom(*view);
//
// A setter changes only the component it names. UIViewMHCommon and
// UIViewZYCustomDimension offer the same accessors (one implementation).
#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

// Gives names to the edges, corners, centre and size of a view's frame. Everything is static and
// works on the view passed in. The inline members only forward to x, y, right and bottom or their
// setters, so a change to one of those reaches each alias too.
class UIViewFrame {
 public:
  static double x(const ui::View& view);
  static void setX(ui::View& view, double value);
  static double left(const ui::View& view) { return x(view); }
  static void setLeft(ui::View& view, double value) { setX(view, value); }
  static double y(const ui::View& view);
  static void setY(ui::View& view, double value);
  static double top(const ui::View& view) { return y(view); }
  static void setTop(ui::View& view, double value) { setY(view, value); }
  // Origin x + width; the setter moves the view.
  static double right(const ui::View& view);
  // Uses the current width: with width 50, a value of 200 puts x at 150.
  static void setRight(ui::View& view, double value);
  // Origin y + height; the setter moves the view.
  static double bottom(const ui::View& view);
  // Uses the current height, so set the height before the bottom edge.
  static void setBottom(ui::View& view, double value);
  static double width(const ui::View& view);
  // The left edge stays and the right edge moves.
  static void setWidth(ui::View& view, double value);
  static double height(const ui::View& view);
  // The top edge stays and the bottom edge moves.
  static void setHeight(ui::View& view, double value);
  static double centerX(const ui::View& view);
  // Moves the view sideways; its size and vertical centre stay.
  static void setCenterX(ui::View& view, double value);
  static double centerY(const ui::View& view);
  static void setCenterY(ui::View& view, double value);
  static foundation::Point origin(const ui::View& view);
  // Moves the view without resizing it.
  static void setOrigin(ui::View& view, foundation::Point value);
  static foundation::Size size(const ui::View& view);
  // Resizes from the top left corner, which stays in place.
  static void setSize(ui::View& view, foundation::Size value);

  // Corners.
  static double leftTopX(const ui::View& view) { return x(view); }
  // Corner setters move the whole view along one axis and never stretch it. Setting two opposite
  // corners therefore does not resize: the later call wins.
  static void setLeftTopX(ui::View& view, double value) { setX(view, value); }
  static double leftTopY(const ui::View& view) { return y(view); }
  static void setLeftTopY(ui::View& view, double value) { setY(view, value); }
  static double leftBottomX(const ui::View& view) { return x(view); }
  static void setLeftBottomX(ui::View& view, double value) { setX(view, value); }
  static double leftBottomY(const ui::View& view) { return bottom(view); }
  // Moves the view up or down until its bottom edge is at value.
  static void setLeftBottomY(ui::View& view, double value) { setBottom(view, value); }
  static double rightTopX(const ui::View& view) { return right(view); }
  static void setRightTopX(ui::View& view, double value) { setRight(view, value); }
  static double rightTopY(const ui::View& view) { return y(view); }
  static void setRightTopY(ui::View& view, double value) { setY(view, value); }
  static double rightBottomX(const ui::View& view) { return right(view); }
  static void setRightBottomX(ui::View& view, double value) { setRight(view, value); }
  static double rightBottomY(const ui::View& view) { return bottom(view); }
  // Together with setRightBottomX this places the view by its bottom right corner, in either
  // order.
  static void setRightBottomY(ui::View& view, double value) { setBottom(view, value); }
};
