// The sizes of the comment picture strip on this device: fixed on an iPad,
// else parts of the screen's width on a design 720 units wide.
#pragma once

struct AddCommentImageLayout {
  double itemSide = 0;
  double lineSpacing = 0;
  // Left and right of the items, and the strip's distance from the top.
  double margin = 0;
  double stripHeight = 0;
  double bottomHeight = 0;
  double deleteSide = 0;

  static AddCommentImageLayout forWidth(double width, bool pad);
  // For the main screen and the device's model.
  static AddCommentImageLayout current();
};
