/*
 * Shows one recharge amount as a tile with its price, its coins and, for larger amounts, a bonus
 * line with a gift picture. addViewWithRechargeNum fills the tile after creation, and from then on
 * a tap flips _selected and passes the amount to the callback.
 */
#include "app/My/Recharge/RechargeView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<RechargeView> RechargeView::create(const ui::Rect& frame) {
  return std::shared_ptr<RechargeView>(new RechargeView(frame));
}

// The bonus by steps, each lower bound belonging to the higher step: 10 gives 0, 30 gives 50, 50
// gives 100, and 500 or more gives 1000.
long RechargeView::ifGetToken(long amount) {
  if (amount <= 10) return 0;
  if (amount < 50) return 50;
  if (amount < 100) return 100;
  if (amount < 200) return 200;
  if (amount < 500) return 500;
  return 1000;
}

// Call it once per tile, since each call adds its labels and a tap recognizer.
void RechargeView::addViewWithRechargeNum(long amount) {
  _chargeCoin = amount;
  _selected = false;
  setUserInteractionEnabled(true);
  setBackgroundColor(graphics::Color::whiteColor());
  std::weak_ptr<RechargeView> weak = std::static_pointer_cast<RechargeView>(sharedView());
  addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak, [this](ui::GestureRecognizer&) { tapped(); })));
  // Sized from the screen, not the tile's own frame: a screen 375 wide gives 111, so the text
  // starts at 44.4, right of the picture.
  const double tileWidth = (ui::Screen::mainScreen().bounds().width() - 42) / 3;
  const double rightX = tileWidth * 0.4;
  const double rightWidth = tileWidth * 0.6;
  _RmbLabel = ui::Label::create(ui::Rect{rightX, 12, rightWidth, _height / 2});
  _RmbLabel->setText(std::to_string(amount) + "元");
  _RmbLabel->setFont(graphics::Font::boldSystemFont(20));
  _RmbLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _DaibiLabel = ui::Label::create(ui::Rect{rightX, _height / 2, rightWidth, _height / 3});
  _DaibiLabel->setText(std::to_string(amount * 100) + "代币");
  _DaibiLabel->setFont(graphics::Font::systemFont(11));
  _DaibiLabel->setTextColor(graphics::Color::white(0.67));
  addSubview(_RmbLabel);
  addSubview(_DaibiLabel);
  const long bonus = ifGetToken(amount);
  // Without a bonus, _giftLabel and _giftImg are not created.
  if (bonus <= 0) return;
  _giftLabel = ui::Label::create(ui::Rect{rightX, _height * 3 / 4, rightWidth, _height / 4});
  _giftLabel->setText("赠送" + std::to_string(bonus) + "代币");
  _giftLabel->setFont(graphics::Font::systemFont(8));
  _giftLabel->setTextColor(graphics::Color::rgba(1, 0, 0));
  _giftImg = ui::ImageView::create(graphics::Image::named("icon_chongzhi_song"));
  _giftImg->setFrame({6, (_height - 35) / 2, 35, 35});
  addSubview(_giftLabel);
  addSubview(_giftImg);
}

// The callback runs on deselecting too and receives just the amount, not the new state.
void RechargeView::tapped() {
  _selected = !_selected;
  foundation::debugLog("tap selected : " + std::to_string(_selected ? 1 : 0) +
                       "   self.Value = " + std::to_string(_chargeCoin));
  if (_selected) foundation::debugLog(std::to_string(frame().width()));
  if (_goToCommentButtonBlock) _goToCommentButtonBlock(_chargeCoin);
}
