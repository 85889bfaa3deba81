// The coin recharge screen opened when a reward costs more coins than the
// user has: coinCount is the balance to show; the success handler runs after
// a recharge.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FatherViewController.h"

class RechargeRewardViewController : public FatherViewController {
 public:
  static std::shared_ptr<RechargeRewardViewController> initWithSuccessHandler(std::function<void()> successHandler);

  const std::string& coinCount() const { return _coinCount; }
  void setCoinCount(std::string coinCount) { _coinCount = std::move(coinCount); }

  void viewDidLoad() override;

 protected:
  RechargeRewardViewController() = default;

 private:
  std::string _coinCount;
  std::function<void()> _successHandler;
};
