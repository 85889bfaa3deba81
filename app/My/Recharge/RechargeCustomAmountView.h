// The older recharge design's strip for another amount: "其他金额:" and a
// number field (at most 99999), with the bonus of 42 coins a yuan, in whole
// hundreds, under it.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"

namespace ui {
class TextField;
}
#include "platform/ui/View.h"

class RechargeCustomAmountView : public ui::View {
 public:
  static constexpr long kMaxAmount = 99999;

  static std::shared_ptr<RechargeCustomAmountView> create(const ui::Rect& frame);

  // The bonus coins shown for an amount in yuan.
  static long bonusCoins(long amount) { return amount * 42 / 100 * 100; }

  long getCurrentCoinCount() const;
  void clearTextFeild();
  void setTextFieldTextHasChangedBlock(std::function<void(long amount)> block) {
    _textFieldTextHasChangedBlock = std::move(block);
  }
  const std::shared_ptr<ui::TextField>& textField() const { return _textField; }
  const std::shared_ptr<ui::Label>& extraLabel() const { return _extraLabel; }

 protected:
  explicit RechargeCustomAmountView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void build();
  void textChanged();

  std::shared_ptr<ui::TextField> _textField;
  std::shared_ptr<ui::Label> _extraLabel;
  std::function<void(long)> _textFieldTextHasChangedBlock;
  foundation::Subscription _textObservation;
};
