// The recharge result card over the app window: "充值成功" with the new
// balance, or "充值失败", and a notice line. param: "success" ("1" or "0"),
// "coinCount" (with success) and "noticeString" (may be empty).
#pragma once

#include <memory>

#include "app/General/Views/KPCustomHUDView.h"

class KPRechargeSuccessView : public KPCustomHUDView {
 public:
  static constexpr double kShowSeconds = 3;

  static std::shared_ptr<KPRechargeSuccessView> create(const ui::Rect& frame);
  // Shows the card over the app window for three seconds.
  static std::shared_ptr<KPRechargeSuccessView> showResult(bool success, const std::string& coinCount,
                                                           const std::string& noticeString);

 protected:
  explicit KPRechargeSuccessView(const ui::Rect& frame) : KPCustomHUDView(frame) {}
  std::shared_ptr<ui::View> infoView() override;
  void animationShowWithInfoView(const std::shared_ptr<ui::View>& infoView) override;
};
