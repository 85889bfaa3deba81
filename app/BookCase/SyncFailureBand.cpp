/*
 * Shows a failure band with a retry action over the top of a grid and moves the grid's content
 * down to make room. The band is a tagged view in the grid's superview, and its presence there is
 * the sole state that show, remove and isShown share.
 */
#include "app/BookCase/SyncFailureBand.h"

#include "app/General/Views/ReplyStates.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ScrollView.h"

namespace {

std::shared_ptr<ui::View> bandOf(const ui::ScrollView& grid) {
  auto host = grid.superview();
  return host ? host->viewWithTag(SyncFailureBand::kTag) : nullptr;
}

}  // namespace

void SyncFailureBand::show(ui::ScrollView& grid, const std::string& serverMessage, std::function<void()> retry) {
  auto host = grid.superview();
  if (!host) return;
  // Asked before the old band is removed: replacing a band must not add its height to the inset a
  // second time.
  const bool shown = isShown(grid);
  if (auto old = bandOf(grid)) old->removeFromSuperview();
  const ui::Rect frame = grid.frame();
  auto band = ReplyStates::sectionFailureView(
      {frame.minX(), frame.minY(), frame.width(), kHeight},
      serverMessage.empty() ? std::string(MyCollectInfoMgr::kSyncFailedText) : serverMessage, std::move(retry), "sync");
  band->setTag(kTag);
  band->setBackgroundColor(graphics::Color::whiteColor());
  host->addSubview(band);
  if (shown) return;
  ui::EdgeInsets insets = grid.contentInset();
  insets.top += kHeight;
  grid.setContentInset(insets);
  // Scrolls to the new top, so the first row starts right below the band.
  grid.setContentOffset({grid.contentOffset().x, -insets.top});
}

void SyncFailureBand::remove(ui::ScrollView& grid) {
  auto band = bandOf(grid);
  // Without a band the inset was not raised, so it must not be lowered.
  if (!band) return;
  band->removeFromSuperview();
  ui::EdgeInsets insets = grid.contentInset();
  insets.top -= kHeight;
  grid.setContentInset(insets);
}

bool SyncFailureBand::isShown(const ui::ScrollView& grid) { return bandOf(grid) != nullptr; }
