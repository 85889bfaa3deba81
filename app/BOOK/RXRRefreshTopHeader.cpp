/*
 * Lets the reader pull past the top of a vertical list. The component stays at a fixed place just
 * above the content, so it needs no repositioning while scrolling. adjustStateWithContentOffset
 * stores the present inset and reports how far the offset lies beyond it; refreshingUI relies on
 * that stored inset to hold the list open by kDepth, and endRefreshUI closes the gap again.
 */
#include "app/BOOK/RXRRefreshTopHeader.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/ScrollView.h"

namespace {

// Keeps a half turn from going the short way round the other side.
constexpr double kTopTurnEpsilon = 0.000001;

}  // namespace

std::shared_ptr<RXRRefreshTopHeader> RXRRefreshTopHeader::create(RefreshingBlock block) {
  std::shared_ptr<RXRRefreshTopHeader> component(new RXRRefreshTopHeader());
  component->setRefreshingBlock(std::move(block));
  component->ensurePrepared();
  return component;
}

RXRRefreshTopHeader::RXRRefreshTopHeader() : RXRRefresh({0, -kDepth, 0, kDepth}) {}

void RXRRefreshTopHeader::didAttachToScrollView(ui::ScrollView& scrollView) {
  // Only y and the height are forced; x and the width stay as the frame already has them.
  setFrame({frame().x(), -kDepth, frame().width(), kDepth});
  scrollView.setAlwaysBounceVertical(true);
  scrollView.setAlwaysBounceHorizontal(false);
}

void RXRRefreshTopHeader::adjustStateWithContentOffset() {
  auto scroll = scrollView();
  if (!scroll) return;
  setScrollViewOriginalInset(scroll->contentInset());
  const double edge = -scrollViewOriginalInset().top;
  const double offset = scroll->contentOffset().y;
  // With a top inset of 20 the edge is -20: an offset of -20 or more is ordinary scrolling, while
  // -80 is a pull of 60.
  if (offset >= edge) return;
  followPull(edge - offset, false);
}

void RXRRefreshTopHeader::refreshingUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  const double top = scrollViewOriginalInset().top + kDepth;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.top = top;
  scroll->setContentInset(inset);
  // Negative offsets lie above the content, so -top is the list's resting place under the widened
  // inset. With the inset unchanged, this offset would lie outside the scroll limits.
  scroll->setContentOffset({scroll->contentOffset().x, -top}, duration);
}

void RXRRefreshTopHeader::endRefreshUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.top = 0;
  scroll->setContentInset(inset);
  settleScrollViewInsideLimits(duration);
}

double RXRRefreshTopHeader::idleAngle() const { return 0; }

// The epsilon makes the turn from idleAngle's 0 slightly less than half a circle, which fixes its
// direction.
double RXRRefreshTopHeader::pullingAngle() const { return kTopTurnEpsilon - std::numbers::pi; }
