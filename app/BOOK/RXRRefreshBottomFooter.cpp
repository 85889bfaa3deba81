/*
 * Lets the reader pull past the lower end of a vertical list. Each offset or content size change
 * puts the component back at the end of the content, and adjustStateWithContentOffset turns the
 * distance dragged beyond that end into a pull for the base class. refreshingUI opens a bottom
 * inset of kDepth to keep the component in view; endRefreshUI closes it, so the two form a pair.
 */
#include "app/BOOK/RXRRefreshBottomFooter.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/ScrollView.h"

namespace {

// Keeps a half turn from going the short way round the other side.
constexpr double kBottomTurnEpsilon = 0.000001;

}  // namespace

// The constructor is protected, so std::make_shared cannot reach it. ensurePrepared runs on the
// finished object, where virtual calls reach this class's overrides.
std::shared_ptr<RXRRefreshBottomFooter> RXRRefreshBottomFooter::create(RefreshingBlock block) {
  std::shared_ptr<RXRRefreshBottomFooter> component(new RXRRefreshBottomFooter());
  component->setRefreshingBlock(std::move(block));
  component->ensurePrepared();
  return component;
}

RXRRefreshBottomFooter::RXRRefreshBottomFooter() : RXRRefresh({0, 0, 0, kDepth}) {}

void RXRRefreshBottomFooter::didAttachToScrollView(ui::ScrollView& scrollView) {
  scrollView.setAlwaysBounceVertical(true);
  scrollView.setAlwaysBounceHorizontal(false);
  place();
}

void RXRRefreshBottomFooter::scrollViewContentOffsetDidChange(foundation::Point oldOffset, foundation::Point newOffset) {
  RXRRefresh::scrollViewContentOffsetDidChange(oldOffset, newOffset);
  place();
}

void RXRRefreshBottomFooter::scrollViewContentSizeDidChange(foundation::Size /*oldSize*/, foundation::Size /*newSize*/) { place(); }

void RXRRefreshBottomFooter::place() {
  auto scroll = scrollView();
  if (!scroll) return;
  // A view 600 high with 2000 of content gives y = 2000; with 400 of content it gives 600, just
  // out of sight.
  const double y = std::max(scroll->bounds().height(), scroll->contentSize().height);
  setFrame({frame().x(), y, frame().width(), kDepth});
}

void RXRRefreshBottomFooter::adjustStateWithContentOffset() {
  auto scroll = scrollView();
  if (!scroll) return;
  const double end = scrollViewOriginalInset().bottom + scroll->contentSize().height;
  const double offset = scroll->contentOffset().y;
  const double seen = offset + scroll->bounds().height();
  // View 600, content 2000, no inset, offset 1460: seen is 2060 and the pull is 60. At offset 0,
  // content shorter than the view also makes seen exceed end, and the second test keeps that from
  // counting as a pull.
  if (!(seen > end && offset > 0)) return;
  followPull(seen - end, true);
}

void RXRRefreshBottomFooter::refreshingUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.bottom = kDepth;
  scroll->setContentInset(inset);
  // Read after the inset change, so that any shift it causes is included in the move.
  const foundation::Point offset = scroll->contentOffset();
  scroll->setContentOffset({offset.x, offset.y + kDepth}, duration);
}

void RXRRefreshBottomFooter::endRefreshUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.bottom = 0;
  scroll->setContentInset(inset);
  settleScrollViewInsideLimits(duration);
}

// Just under half a turn from pullingAngle's 0, so the shorter way round is unambiguous.
double RXRRefreshBottomFooter::idleAngle() const { return kBottomTurnEpsilon - std::numbers::pi; }

double RXRRefreshBottomFooter::pullingAngle() const { return 0; }
