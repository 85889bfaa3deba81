// The arithmetic of scrolling, kept apart from the view: offset limits,
// rubber-banding past an edge, how far a fling travels, where paging stops
// and how long a deceleration lasts.
//
// Velocities are in points per millisecond in the direction the content
// offset moves (as a scroll view reports them to its delegate).
#pragma once

#include "platform/foundation/Geometry.h"

namespace ui {

class ScrollPhysics {
 public:
  // The platform's two deceleration rates: the share of velocity kept per
  // millisecond.
  static constexpr double kNormalDecelerationRate = 0.998;
  static constexpr double kFastDecelerationRate = 0.99;
  // A fling slower than this lands on the nearest page instead of the next.
  static constexpr double kPagingVelocityThreshold = 0.3;
  // Seconds of a paging snap, a bounce back and an animated offset change.
  static constexpr double kPagingDuration = 0.3;
  static constexpr double kBounceDuration = 0.4;
  static constexpr double kAnimatedScrollDuration = 0.3;
  static constexpr double kMinimumDecelerationDuration = 0.25;
  static constexpr double kMaximumDecelerationDuration = 2.5;

  // The smallest offset: the insets let the content sit below the top and
  // right of the left edge.
  static foundation::Point minimumOffset(const foundation::EdgeInsets& inset);
  // The largest offset; never below the minimum, so short content rests at it.
  static foundation::Point maximumOffset(foundation::Size contentSize, foundation::Size boundsSize,
                                         const foundation::EdgeInsets& inset);
  static foundation::Point clamp(foundation::Point offset, foundation::Point minimum, foundation::Point maximum);

  // The visible overshoot for a finger that went `overshoot` points past an
  // edge of a view `dimension` points long: it grows ever slower and never
  // reaches the dimension.
  static double rubberBand(double overshoot, double dimension);
  // A dragged offset along one axis: inside the limits as dragged, outside
  // rubber-banded when bouncing, else held at the limit.
  static double draggedOffset(double proposed, double minimum, double maximum, double dimension, bool bounces);

  // Where a fling released at velocity comes to rest, before limits.
  static double projectedDistance(double velocity, double decelerationRate);
  // The page a paging scroll view stops on: one page on from the page the
  // drag started on when flung fast enough, else the page nearest the
  // offset; within 0...lastPage.
  static long pagingTarget(double offset, double pageSize, long startPage, double velocity, long lastPage);
  // Seconds to slow from velocity to rest over distance at an even rate,
  // within the minimum and maximum durations.
  static double decelerationDuration(double distance, double velocity);
  // Ease-out progress (0...1) of a deceleration at a fraction of its time.
  static double decelerationProgress(double fraction);
};

}  // namespace ui
