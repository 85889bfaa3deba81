// The card that thanks the user after a reward: "打赏成功" (or "打赏失败")
// over the message, near the bottom of the window. param: "success" (1 or
// 0) and "msg".
#pragma once

#include <memory>

#include "app/General/Views/KPCustomHUDView.h"

class KPRewardSuccessView : public KPCustomHUDView {
 public:
  static std::shared_ptr<KPRewardSuccessView> create(const ui::Rect& frame);

 protected:
  explicit KPRewardSuccessView(const ui::Rect& frame) : KPCustomHUDView(frame) {}
  std::shared_ptr<ui::View> infoView() override;
};
