/*
 * Holds one pending build and tests it against the visible bounds on arming, scrolling and
 * resizing. The build is dropped as it runs, so later checks do nothing until arm is called again.
 */
#include "app/Shared/BookDetail/RowsWhenShown.h"

#include <utility>

#include "platform/ui/ScrollView.h"

void RowsWhenShown::arm(const std::shared_ptr<ui::ScrollView>& scroll, const std::shared_ptr<ui::View>& place,
                        std::function<void()> build) {
  _scroll = scroll;
  _place = place;
  _build = std::move(build);
  if (scroll) {
    _offset = scroll->observeContentOffset([this](foundation::Point, foundation::Point) { check(); });
    _size = scroll->observeContentSize([this](foundation::Size, foundation::Size) { check(); });
  }
  check();
}

void RowsWhenShown::check() {
  if (_build && placeIsShown()) buildNow();
}

bool RowsWhenShown::placeIsShown() const {
  const auto scroll = _scroll.lock();
  const auto place = _place.lock();
  // Rows whose place left the page are never shown.
  if (!scroll || !place || !place->isDescendantOf(scroll.get())) return false;
  const foundation::Rect shown = scroll->bounds();
  const foundation::Rect frame = place->convertRect(place->bounds(), scroll.get());
  // Strict on both sides: with bounds 0 to 600, a place starting at 600 still waits.
  return frame.minY() < shown.maxY() && frame.maxY() > shown.minY();
}

void RowsWhenShown::buildNow() {
  // Taken first: the build may scroll or place the page again.
  auto build = std::move(_build);
  // A moved-from std::function has no specified state, so it is emptied for check and isWaiting.
  _build = nullptr;
  build();
}
