// The balance header of the recharge screen: "账户余额:" and the coin
// balance beside the coin picture, on amber.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class RechargeHeaderView : public ui::View {
 public:
  static std::shared_ptr<RechargeHeaderView> create(const ui::Rect& frame);

  // Shows the balance ("%ld") and lays the header out again.
  void refreshWithCoinCount(long coinCount);
  // The balance could not be had: its place says so, and a tap there runs
  // retry. The next refreshWithCoinCount shows the balance again.
  void showBalanceFailure(std::function<void()> retry);
  void layoutSubviews() override;

 protected:
  explicit RechargeHeaderView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();

  std::weak_ptr<ui::ImageView> _coinIV;
  std::weak_ptr<ui::Label> _coinLabel;
};
