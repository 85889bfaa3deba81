/*
 * Lets the reader pull past the left edge of a sideways list. The component sits at negative x,
 * just before the content, so its place does not depend on the content size.
 * adjustStateWithContentOffset records the current inset and reports the pull; refreshingUI builds
 * on that recorded inset to hold the component in view, and endRefreshUI closes the edge and lets
 * the base class settle the scroll position.
 */
#include "app/BOOK/RXRRefreshLeftHeader.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/ScrollView.h"

namespace {

// Keeps a half turn from going the short way round the other side.
constexpr double kLeftTurnEpsilon = 0.000001;

}  // namespace

std::shared_ptr<RXRRefreshLeftHeader> RXRRefreshLeftHeader::create(RefreshingBlock block) {
  std::shared_ptr<RXRRefreshLeftHeader> component(new RXRRefreshLeftHeader());
  component->setRefreshingBlock(std::move(block));
  component->ensurePrepared();
  return component;
}

RXRRefreshLeftHeader::RXRRefreshLeftHeader() : RXRRefresh({-kDepth, 0, kDepth, 0}) {}

void RXRRefreshLeftHeader::didAttachToScrollView(ui::ScrollView& scrollView) {
  // The frame is set by hand below, so a resize of the superview must not stretch it.
  setAutoresizingMask(ui::AutoresizingMask::none);
  setFrame({-kDepth, 0, kDepth, scrollView.bounds().height()});
  scrollView.setAlwaysBounceHorizontal(true);
  scrollView.setAlwaysBounceVertical(false);
}

void RXRRefreshLeftHeader::adjustStateWithContentOffset() {
  auto scroll = scrollView();
  if (!scroll) return;
  // refreshingUI adds kDepth to this stored inset. Run while that wider inset is open, this line
  // would store the widened value as the original.
  setScrollViewOriginalInset(scroll->contentInset());
  const double edge = -scrollViewOriginalInset().left;
  const double offset = scroll->contentOffset().x;
  if (offset >= edge) return;
  // With a left inset of 20 the edge is at -20; an offset of -80 is then a pull of 60.
  followPull(edge - offset, false);
}

void RXRRefreshLeftHeader::refreshingUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  // The inset and the offset use the same value, so the list comes to rest exactly at its new left
  // limit, with the component's full width showing.
  const double left = scrollViewOriginalInset().left + kDepth;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.left = left;
  scroll->setContentInset(inset);
  scroll->setContentOffset({-left, scroll->contentOffset().y}, duration);
}

void RXRRefreshLeftHeader::endRefreshUI(double duration) {
  auto scroll = scrollView();
  if (!scroll) return;
  foundation::EdgeInsets inset = scroll->contentInset();
  inset.left = 0;
  scroll->setContentInset(inset);
  settleScrollViewInsideLimits(duration);
}

double RXRRefreshLeftHeader::idleAngle() const { return kLeftTurnEpsilon - std::numbers::pi / 2; }

double RXRRefreshLeftHeader::pullingAngle() const { return std::numbers::pi / 2 + kLeftTurnEpsilon; }

// The arrow sits 100 points above the middle: with bounds 800 high, its y is 300.
foundation::Point RXRRefreshLeftHeader::arrowCenter() const {
  const foundation::Rect bounds = this->bounds();
  return {bounds.width() * 0.5, bounds.height() * 0.5 - 100};
}
