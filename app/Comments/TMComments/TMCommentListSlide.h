// The drag state that the vertical-comic comment lists and the thread
// screen share to slide their chapter bars: one pair for the whole process,
// touched only on the main thread, so a drag in one list changes what the
// others read.
#pragma once

namespace ui {
class ScrollView;
}

class TMCommentListSlide {
 public:
  // Where a scroll step sends a list's chapter bar.
  enum class Move { stay, hide, show };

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

  // Holds the list at its top instead of past it; returns the offset kept.
  static double clampAtTop(ui::ScrollView& scrollView);
  // One scroll step of a list under a bar of barHeight: clamps at the top,
  // records the offset while a drag is on and says where the bar goes.
  static Move moveForScroll(ui::ScrollView& scrollView, bool barShown, double barHeight);
};
