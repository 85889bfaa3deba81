#include "app/My/Recharge/RechargeRewardViewController.h"

std::shared_ptr<RechargeRewardViewController> RechargeRewardViewController::initWithSuccessHandler(
    std::function<void()> successHandler) {
  std::shared_ptr<RechargeRewardViewController> screen(new RechargeRewardViewController());
  screen->_successHandler = std::move(successHandler);
  return screen;
}

void RechargeRewardViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("充值");
}
