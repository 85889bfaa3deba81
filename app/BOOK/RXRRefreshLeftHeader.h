// The pull component left of a page list whose pages turn sideways: pulled
// right past 54 points and let go, it asks for the previous chapter.
#pragma once

#include <memory>

#include "app/BOOK/RXRRefresh.h"

class RXRRefreshLeftHeader : public RXRRefresh {
 public:
  static std::shared_ptr<RXRRefreshLeftHeader> create(RefreshingBlock block = nullptr);

 protected:
  RXRRefreshLeftHeader();
  void didAttachToScrollView(ui::ScrollView& scrollView) override;
  void adjustStateWithContentOffset() override;
  void refreshingUI(double duration) override;
  void endRefreshUI(double duration) override;
  double idleAngle() const override;
  double pullingAngle() const override;
  bool stacksTextVertically() const override { return true; }
  foundation::Point arrowCenter() const override;
};
