/*
 * The arithmetic of scrolling, free of state: the range of offsets, the resistance past its ends,
 * and where and how long a released scroll moves. Offsets grow as the content moves up or left,
 * and insets widen the range at both ends. Velocities are in points per millisecond.
 */
#include "platform/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace ui {

using foundation::EdgeInsets;
using foundation::Point;
using foundation::Size;

Point ScrollPhysics::minimumOffset(const EdgeInsets& inset) { return {-inset.left, -inset.top}; }

// Never below the minimum, so short content stays put: 100 points of content in a height of 600
// with a top inset of 64 gives max(-64, -500) = -64.
Point ScrollPhysics::maximumOffset(Size contentSize, Size boundsSize, const EdgeInsets& inset) {
  Point minimum = minimumOffset(inset);
  return {std::max(minimum.x, contentSize.width + inset.right - boundsSize.width),
          std::max(minimum.y, contentSize.height + inset.bottom - boundsSize.height)};
}

Point ScrollPhysics::clamp(Point offset, Point minimum, Point maximum) {
  // std::clamp is undefined when the upper bound is below the lower one, hence the inner max().
  return {std::clamp(offset.x, minimum.x, std::max(minimum.x, maximum.x)),
          std::clamp(offset.y, minimum.y, std::max(minimum.y, maximum.y))};
}

// The result keeps the sign of the overshoot and approaches the dimension without passing it. For
// 300 in 600: 300 * 0.55 / 600 = 0.275, and (1 - 1 / 1.275) * 600 is about 129.
double ScrollPhysics::rubberBand(double overshoot, double dimension) {
  if (dimension <= 0) return 0;
  // 0.55 is the platform's feel: half a screen of finger gives about a
  // fifth of a screen of content.
  constexpr double kCoefficient = 0.55;
  double sign = overshoot < 0 ? -1 : 1;
  double magnitude = std::abs(overshoot);
  return sign * (1.0 - 1.0 / (magnitude * kCoefficient / dimension + 1.0)) * dimension;
}

double ScrollPhysics::draggedOffset(double proposed, double minimum, double maximum, double dimension,
                                    bool bounces) {
  maximum = std::max(minimum, maximum);
  if (proposed < minimum) return bounces ? minimum + rubberBand(proposed - minimum, dimension) : minimum;
  if (proposed > maximum) return bounces ? maximum + rubberBand(proposed - maximum, dimension) : maximum;
  return proposed;
}

double ScrollPhysics::projectedDistance(double velocity, double decelerationRate) {
  // Staying below 1 keeps the divisor above zero. At a rate of 0.998, a velocity of 1 carries 499
  // points.
  decelerationRate = std::clamp(decelerationRate, 0.0, 0.9999);
  // Keeping rate^t of the velocity per millisecond sums to v * r / (1 - r).
  return velocity * decelerationRate / (1.0 - decelerationRate);
}

// A flick moves one page from where the drag started, however far the finger went. A slow release
// goes to the nearest page, still at most one away: offset 800 with pages of 375 rounds to 2, but
// from page 0 it lands on 1.
long ScrollPhysics::pagingTarget(double offset, double pageSize, long startPage, double velocity, long lastPage) {
  if (pageSize <= 0) return 0;
  long page;
  if (velocity > kPagingVelocityThreshold) {
    page = startPage + 1;
  } else if (velocity < -kPagingVelocityThreshold) {
    page = startPage - 1;
  } else {
    page = std::lround(offset / pageSize);
    page = std::clamp(page, startPage - 1, startPage + 1);
  }
  // A negative lastPage, as with no pages, yields page 0.
  return std::clamp(page, 0L, std::max(0L, lastPage));
}

double ScrollPhysics::decelerationDuration(double distance, double velocity) {
  double speed = std::abs(velocity) * 1000.0;  // points per second
  // Slowing evenly to rest averages half the starting speed, hence the 2: 500 points at 1 point
  // per millisecond takes 1 second before clamping. Without speed the minimum is used.
  double duration = speed > 0 ? 2.0 * std::abs(distance) / speed : kMinimumDecelerationDuration;
  return std::clamp(duration, kMinimumDecelerationDuration, kMaximumDecelerationDuration);
}

// Halfway through the time, 0.75 of the distance is covered. The curve starts with slope 2, which
// matches the 2 in decelerationDuration(), so an unclamped duration continues at the release speed
// without a jump.
double ScrollPhysics::decelerationProgress(double fraction) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  // Even deceleration: distance grows as 1 - (1 - t)^2.
  return 1.0 - (1.0 - fraction) * (1.0 - fraction);
}

}  // namespace ui
