// A row of dots, one per page, the current one highlighted. A tap on the
// left half goes one page back, on the right half one page on, and sends
// valueChanged when the page changed. setCurrentPage() sends nothing.
#pragma once

#include "platform/ui/Control.h"

namespace ui {

class PageControl : public Control {
 public:
  static constexpr double kDotSize = 7;
  static constexpr double kDotSpacing = 9;
  static constexpr double kHeight = 37;

  static std::shared_ptr<PageControl> create(const Rect& frame = {});

  long numberOfPages() const { return _numberOfPages; }
  void setNumberOfPages(long pages);
  // Clamped to 0...numberOfPages - 1.
  long currentPage() const { return _currentPage; }
  void setCurrentPage(long page);
  bool hidesForSinglePage() const { return _hidesForSinglePage; }
  void setHidesForSinglePage(bool hides);
  const graphics::Color& pageIndicatorTintColor() const { return _pageIndicatorTint; }
  void setPageIndicatorTintColor(const graphics::Color& color);
  const graphics::Color& currentPageIndicatorTintColor() const { return _currentPageIndicatorTint; }
  void setCurrentPageIndicatorTintColor(const graphics::Color& color);

  // The size the dots of so many pages need.
  static Size sizeForNumberOfPages(long pages);

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return sizeForNumberOfPages(_numberOfPages); }
  void endTracking(const Touch* touch, const Event* event) override;
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;
  // Every setter the dots depend on asks for display.
  bool keepsDrawing() const override { return true; }

 protected:
  explicit PageControl(const Rect& frame);

 private:
  void updateVisibility();

  long _numberOfPages = 0;
  long _currentPage = 0;
  bool _hidesForSinglePage = false;
  graphics::Color _pageIndicatorTint = graphics::Color::white(1, 0.2);
  graphics::Color _currentPageIndicatorTint = graphics::Color::whiteColor();
};

}  // namespace ui
