// What a scroll view tells its delegate. Every method is optional.
//
// Order of a drag: willBeginDragging, didScroll for each move,
// willEndDragging (which may change where the scroll comes to rest),
// didEndDragging(willDecelerate); then, when it moves on by itself,
// willBeginDecelerating, didScroll for each frame and didEndDecelerating.
// An animated setContentOffset ends with didEndScrollingAnimation instead.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"

namespace ui {

class ScrollView;
class View;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;

  virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
  // velocity in points per millisecond; targetContentOffset may be changed.
  virtual void scrollViewWillEndDragging(ScrollView& /*scrollView*/, foundation::Point /*velocity*/,
                                         foundation::Point* /*targetContentOffset*/) {}
  virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}

  virtual bool scrollViewShouldScrollToTop(ScrollView& /*scrollView*/) { return true; }
  virtual void scrollViewDidScrollToTop(ScrollView& /*scrollView*/) {}

  // Zooming happens only when this returns a subview.
  virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& /*scrollView*/) { return nullptr; }
  virtual void scrollViewWillBeginZooming(ScrollView& /*scrollView*/, View* /*view*/) {}
  virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndZooming(ScrollView& /*scrollView*/, View* /*view*/, double /*scale*/) {}
};

}  // namespace ui
