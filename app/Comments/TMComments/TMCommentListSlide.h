// The drag state that the vertical-comic comment lists and the thread
// screen share to slide their chapter bars: one pair for the whole process,
// touched only on the main thread, so a drag in one list changes what the
// others read.
#pragma once

class TMCommentListSlide {
 public:
  // YES once a drag has ended on a list with a header, until the next drag.
  static bool& commentListDragEnded() {
    static bool dragEnded = false;
    return dragEnded;
  }
  // The last vertical offset seen, in single precision.
  static float& commentListLastOffsetY() {
    static float lastOffsetY = 0;
    return lastOffsetY;
  }
  // Back to the values of process start.
  static void resetForTesting() {
    commentListDragEnded() = false;
    commentListLastOffsetY() = 0;
  }
};
