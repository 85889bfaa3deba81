/*
 * Lets the reader pull past the right end of a sideways list. As that end moves with the content,
 * attaching, scrolling and content size changes all lead to place. adjustStateWithContentOffset
 * compares the right edge of the visible area with the end of the content plus inset, and passes
 * the excess to the base class. refreshingUI then widens the right inset by the component's depth,
 * and endRefreshUI takes it away before settling the scroll position.
 */
#include "app/BOOK/RXRRefreshRightFooter.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/ScrollView.h"

namespace {

// Keeps a half turn from going the short way round the other side.
constexpr double kRightTurnEpsilon = 0.000001;

}  // namespace

std::shared_ptr<RXRRefreshRightFooter> RXRRefreshRightFooter::create(RefreshingBlock block) {
  std::shared_ptr<RXRRefreshRightFooter> component(new RXRRefreshRightFooter());
  component->setRefreshingBlock(std::move(block));
  component->ensurePrepared();
  return component;
}

RXRRefreshRightFooter::RXRRefreshRightFooter() : RXRRefresh({0, 0, kDepth, 0}) {}

void RXRRefreshRightFooter::didAttachToScrollView(ui::ScrollView& scrollView) {
  setAutoresizingMask(ui::AutoresizingMask::none);
  scrollView.setAlwaysBounceHorizontal(true);
  scrollView.setAlwaysBounceVertical(false);
  place();
}

// The base class still has to see the offset change; this override only adds the repositioning.
void RXRRefreshRightFooter::scrollViewContentOffsetDidChange(foundation::Point oldOffset, foundation::Point newOffset) {
  RXRRefresh::scrollViewContentOffsetDidChange(oldOffset, newOffset);
  place();
}

void RXRRefreshRightFooter::scrollViewContentSizeDidChange(foundation::Size /*oldSize*/, foundation::Size /*newSize*/) { place(); }

void RXRRefreshRightFooter::place() {
  auto scroll = scrollView();
  if (!scroll) return;
  // Three pages of 375 in a view 375 wide give x = 1125; content only 200 wide gives 375, the
  // view's own right edge.
  const double x = std::max(scroll->bounds().width(), scroll->contentSize().width);
  setFrame({x, scroll->frame().y(), kDepth, scroll->bounds().height()});
}

void RXRRefreshRightFooter::adjustStateWithContentOffset() {
  auto scroll = scrollView();
  if (!scroll) return;
  // Taken afresh on each call, so the end computed below follows an inset changed since the last
  // one.
  setScrollViewOriginalInset(scroll->contentInset());
  const double end = scrollViewOriginalInset().right + scroll->contentSize().width;
  const double seen = scroll->contentOffset().x + scroll->bounds().width();
  if (!(seen > end)) return;
  // Content 1125, view 375, no inset, offset 810: seen is 1185, a pull of 60.
  followPull(seen - end, true);
}

void RXRRefreshRightFooter::refreshingUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.right = kDepth;
  scroll->setContentInset(inset);
  const foundation::Point offset = scroll->contentOffset();
  // Moves on from the current offset by the depth just added to the inset; y is kept, so only the
  // sideways position changes.
  scroll->setContentOffset({offset.x + kDepth, offset.y}, duration);
}

void RXRRefreshRightFooter::endRefreshUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.right = 0;
  scroll->setContentInset(inset);
  settleScrollViewInsideLimits(duration);
}

// The left header's two angles the other way round: its idle angle is this component's pulling
// angle, so the arrows of the two sides point opposite ways.
double RXRRefreshRightFooter::idleAngle() const { return std::numbers::pi / 2 + kRightTurnEpsilon; }

double RXRRefreshRightFooter::pullingAngle() const { return kRightTurnEpsilon - std::numbers::pi / 2; }

foundation::Point RXRRefreshRightFooter::arrowCenter() const {
  const foundation::Rect bounds = this->bounds();
  return {bounds.width() * 0.5, bounds.height() * 0.5 - 100};
}
