// The pull component above a vertically scrolling page list: pulled down past
// 54 points and let go, it asks for the previous chapter.
#pragma once

#include <memory>

#include "app/BOOK/RXRRefresh.h"

class RXRRefreshTopHeader : public RXRRefresh {
 public:
  static std::shared_ptr<RXRRefreshTopHeader> create(RefreshingBlock block = nullptr);

 protected:
  RXRRefreshTopHeader();
  void didAttachToScrollView(ui::ScrollView& scrollView) override;
  void adjustStateWithContentOffset() override;
  void refreshingUI(double duration) override;
  void endRefreshUI(double duration) override;
  double idleAngle() const override;
  double pullingAngle() const override;
};
