// The pull component below a vertically scrolling page list: pulled up past
// 54 points and let go, it asks for the next chapter. It sits below the
// content, or below the visible area when the content is shorter.
#pragma once

#include <memory>

#include "app/BOOK/RXRRefresh.h"

class RXRRefreshBottomFooter : public RXRRefresh {
 public:
  static std::shared_ptr<RXRRefreshBottomFooter> create(RefreshingBlock block = nullptr);

 protected:
  RXRRefreshBottomFooter();
  void didAttachToScrollView(ui::ScrollView& scrollView) override;
  void scrollViewContentOffsetDidChange(foundation::Point oldOffset, foundation::Point newOffset) override;
  void scrollViewContentSizeDidChange(foundation::Size oldSize, foundation::Size newSize) override;
  void adjustStateWithContentOffset() override;
  void refreshingUI(double duration) override;
  void endRefreshUI(double duration) override;
  double idleAngle() const override;
  double pullingAngle() const override;

 private:
  // Follows the end of the content.
  void place();
};
