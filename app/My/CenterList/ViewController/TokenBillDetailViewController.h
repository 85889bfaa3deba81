// "交易记录": the logged-in user's coin transactions on two swipeable pages,
// consumption ("消费") and recharge ("充值"), under a two-tab strip. A page
// loads its list the first time it is turned to.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/ScrollViewDelegate.h"

class TokenBillDetailViewController : public FatherViewController, public ui::ScrollViewDelegate {
 public:
  static constexpr double kStripHeight = 40;
  static constexpr double kTabWidth = 85;
  static constexpr double kIndicatorDuration = 0.25;

  static std::shared_ptr<TokenBillDetailViewController> create();

  void viewDidLoad() override;
  void titleClick(ui::Button& button);

  // ui::ScrollViewDelegate
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  TokenBillDetailViewController() = default;

 private:
  void setUpTitlesView();
  void placeCurrentPage();

  std::weak_ptr<ui::View> _titlesView;
  std::weak_ptr<ui::View> _indicatorView;
  std::weak_ptr<ui::Button> _selectedButton;
  std::shared_ptr<ui::ScrollView> _contentView;
};
