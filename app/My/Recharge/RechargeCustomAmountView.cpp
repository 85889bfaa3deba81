/*
 * Takes a typed amount, keeps it within the limit and shows the bonus it earns. Each change of the
 * field's text runs textChanged, which corrects the text, reports the amount to the block and then
 * updates the bonus label. The views are placed once from the frame given to create.
 */
#include "app/My/Recharge/RechargeCustomAmountView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

std::shared_ptr<RechargeCustomAmountView> RechargeCustomAmountView::create(const ui::Rect& frame) {
  std::shared_ptr<RechargeCustomAmountView> strip(new RechargeCustomAmountView(frame));
  strip->build();
  return strip;
}

void RechargeCustomAmountView::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  auto title = ui::Label::create();
  title->setText("其他金额:");
  title->setFont(graphics::Font::systemFont(14));
  title->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  title->sizeToFit();
  title->setFrame({12, (bounds().height() - title->frame().height()) / 2, title->frame().width(),
                   title->frame().height()});
  addSubview(title);
  const double fieldX = title->frame().maxX() + 12;
  // The field is 20 high around the title's middle: in a strip 44 high it spans 12 to 32, and the
  // bonus label starts at 34.
  _textField = ui::TextField::create(ui::Rect{fieldX, title->frame().midY() - 10, bounds().width() - fieldX, 20});
  _textField->setFont(graphics::Font::systemFont(17));
  _textField->setKeyboardType(ui::KeyboardType::numberPad);
  _textField->setAccessibilityIdentifier("rechargeOtherAmount");
  addSubview(_textField);
  _extraLabel = ui::Label::create();
  _extraLabel->setFont(graphics::Font::systemFont(10));
  _extraLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ff6446"));
  _extraLabel->setHidden(true);
  addSubview(_extraLabel);
  // Bound to this field, so it must already exist here; typing in other fields doesn't count.
  _textObservation = foundation::NotificationCenter::defaultCenter().addObserver(
      ui::TextField::kTextDidChangeNotification, _textField, [this](const foundation::Notification&) { textChanged(); });
}

// Gives the typed figure, which bonusCoins takes as yuan, not as coins.
long RechargeCustomAmountView::getCurrentCoinCount() const {
  return foundation::intValue(foundation::Value(_textField->text()));
}

void RechargeCustomAmountView::textChanged() {
  long amount = getCurrentCoinCount();
  if (amount > kMaxAmount) {
    amount = kMaxAmount;
    // Typing 123456 turns the text into 99999. A further pass would find that within the limit, so
    // the correction settles.
    _textField->setText(std::to_string(kMaxAmount));
  }
  if (_textFieldTextHasChangedBlock) _textFieldTextHasChangedBlock(amount);
  // Whole hundreds only: 6 yuan give 252, shown as 200, while 2 yuan give 84, which drops to 0 and
  // hides the label.
  const long bonus = bonusCoins(amount);
  if (bonus <= 0) {
    _extraLabel->setHidden(true);
    return;
  }
  _extraLabel->setText("(赠送" + std::to_string(bonus) + "Zibb币)");
  _extraLabel->sizeToFit();
  _extraLabel->setFrame({_textField->frame().x(), _textField->frame().maxY() + 2, _extraLabel->frame().width(),
                         _extraLabel->frame().height()});
  _extraLabel->setHidden(false);
}

// Hides the bonus itself and doesn't call the block, so a caller that keeps the amount must reset
// its own copy.
void RechargeCustomAmountView::clearTextFeild() {
  _textField->setText("");
  endEditing(true);
  _extraLabel->setHidden(true);
}
