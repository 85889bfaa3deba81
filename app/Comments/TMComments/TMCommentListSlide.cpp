/*
 * Keeps a comment list from resting above its top and turns the direction of each scroll step into
 * a move of the chapter bar, judged against the shared last offset.
 */
#include "app/Comments/TMComments/TMCommentListSlide.h"

#include "platform/ui/ScrollView.h"

double TMCommentListSlide::clampAtTop(ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  if (y >= 0) return y;
  scrollView.setContentOffset({scrollView.contentOffset().x, 0});
  return 0;
}

TMCommentListSlide::Move TMCommentListSlide::moveForScroll(ui::ScrollView& scrollView, bool barShown,
                                                           double barHeight) {
  double limit = scrollView.contentSize().height - scrollView.frame().height();
  // A hidden bar extends the limit by its height: content of 2000 in a frame of 600 gives 1400, or
  // 1444 with a hidden bar of 44. From the limit on, nothing moves and no offset is recorded.
  if (!barShown) limit += barHeight;
  const double y = clampAtTop(scrollView);
  if (commentListDragEnded() || !(y < limit) || !(limit > 0)) return Move::stay;
  const float previous = commentListLastOffsetY();
  const float current = static_cast<float>(y);
  commentListLastOffsetY() = current;
  if (previous < current && barShown) return Move::hide;
  if (previous >= current && !barShown) return Move::show;
  return Move::stay;
}
