/*
 * Draws a centred row of dots and turns a tap on either half into a step of one page. The page
 * count and the current page are the shared state: the setters clamp them and ask for display,
 * while sizing, drawing and tap handling read them. Only endTracking sends valueChanged, after the
 * new page is stored, so a handler reads the page just reached.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<PageControl> PageControl::create(const Rect& frame) {
  return std::shared_ptr<PageControl>(new PageControl(frame));
}

PageControl::PageControl(const Rect& frame) : Control(frame) { setOpaque(false); }

void PageControl::setNumberOfPages(long pages) {
  _numberOfPages = std::max(0L, pages);
  // std::clamp needs low <= high, so the upper bound stays at 0 even with no pages. Going from 5
  // pages to 3 while on page 4 leaves page 2 current.
  _currentPage = std::clamp(_currentPage, 0L, std::max(0L, _numberOfPages - 1));
  updateVisibility();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void PageControl::setCurrentPage(long page) {
  _currentPage = std::clamp(page, 0L, std::max(0L, _numberOfPages - 1));
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
  _hidesForSinglePage = hides;
  updateVisibility();
}

void PageControl::updateVisibility() {
  if (_hidesForSinglePage) setHidden(_numberOfPages <= 1);
}

void PageControl::setPageIndicatorTintColor(const graphics::Color& color) {
  _pageIndicatorTint = color;
  setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const graphics::Color& color) {
  _currentPageIndicatorTint = color;
  setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(long pages) {
  // Without this case, zero pages would give a width of -9. Five pages need 5 * 7 + 4 * 9 = 71.
  if (pages <= 0) return {0, kHeight};
  return {static_cast<double>(pages) * kDotSize + static_cast<double>(pages - 1) * kDotSpacing, kHeight};
}

Size PageControl::sizeThatFits(Size /*size*/) const { return sizeForNumberOfPages(_numberOfPages); }

void PageControl::endTracking(const Touch* touch, const Event* event) {
  Control::endTracking(touch, event);
  if (!touch || _numberOfPages <= 0) return;
  Point point = touch->locationInView(this);
  if (!bounds().contains(point)) return;
  // A tap exactly on the middle counts as forward. On the first or last page the clamp below gives
  // the current page again, and nothing is sent.
  long page = point.x < bounds().midX() ? _currentPage - 1 : _currentPage + 1;
  page = std::clamp(page, 0L, _numberOfPages - 1);
  if (page == _currentPage) return;
  setCurrentPage(page);
  sendActions(ControlEvents::valueChanged);
}

void PageControl::draw(graphics::DrawingContext& context, const Rect& rect) const {
  Size needed = sizeForNumberOfPages(_numberOfPages);
  double x = rect.midX() - needed.width / 2;
  double y = rect.midY() - kDotSize / 2;
  for (long page = 0; page < _numberOfPages; ++page) {
    const graphics::Color& color = page == _currentPage ? _currentPageIndicatorTint : _pageIndicatorTint;
    context.fillPath(graphics::BezierPath::oval(Rect(x, y, kDotSize, kDotSize)), color);
    x += kDotSize + kDotSpacing;
  }
}

}  // namespace ui
