// The pull component right of a page list whose pages turn sideways: pulled
// left past 54 points and let go, it asks for the next chapter. It sits
// after the content, or after the visible area when the content is narrower.
#pragma once

#include <memory>

#include "app/BOOK/RXRRefresh.h"

class RXRRefreshRightFooter : public RXRRefresh {
 public:
  static std::shared_ptr<RXRRefreshRightFooter> create(RefreshingBlock block = nullptr);

 protected:
  RXRRefreshRightFooter();
  void didAttachToScrollView(ui::ScrollView& scrollView) override;
  void scrollViewContentOffsetDidChange(foundation::Point oldOffset, foundation::Point newOffset) override;
  void scrollViewContentSizeDidChange(foundation::Size oldSize, foundation::Size newSize) override;
  void adjustStateWithContentOffset() override;
  void refreshingUI(double duration) override;
  void endRefreshUI(double duration) override;
  double idleAngle() const override;
  double pullingAngle() const override;
  bool stacksTextVertically() const override { return true; }
  foundation::Point arrowCenter() const override;

 private:
  // Follows the end of the content.
  void place();
};
