/*
 * Shows the account balance as a large number with a coin picture to its left. Both
 * refreshWithCoinCount and build end in layoutSubviews, because the pair is centred by the width
 * of the number. A failed load turns the same label into a retry display through ReplyStates, and
 * the next refresh turns it back.
 */
#include "app/My/Recharge/RechargeHeaderView.h"

#include <string>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Views/ReplyStates.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kCoinSide = 35;
constexpr double kCoinGap = 15;

}  // namespace

std::shared_ptr<RechargeHeaderView> RechargeHeaderView::create(const ui::Rect& frame) {
  std::shared_ptr<RechargeHeaderView> header(new RechargeHeaderView(frame));
  header->build();
  return header;
}

void RechargeHeaderView::build() {
  setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  auto caption = ui::Label::create();
  caption->setFont(graphics::Font::systemFont(16));
  caption->setTextColor(UIColorUtilitys::changeColorToRGB("5b4912"));
  caption->setText("账户余额:");
  caption->sizeToFit();
  caption->setFrame({13, 23, caption->frame().width(), caption->frame().height()});
  addSubview(caption);
  auto coin = ui::ImageView::create(graphics::Image::named("icon_brimel_coin"));
  coin->setFrame({0, 0, kCoinSide, kCoinSide});
  addSubview(coin);
  _coinIV = coin;
  auto balance = ui::Label::create();
  balance->setFont(graphics::Font::systemFont(37));
  balance->setTextColor(UIColorUtilitys::changeColorToRGB("5b4912"));
  balance->setAccessibilityIdentifier("rechargeBalance");
  balance->setText("0");
  addSubview(balance);
  _coinLabel = balance;
  // Comes last, as the layout returns early until both weak pointers are set.
  layoutSubviews();
}

void RechargeHeaderView::refreshWithCoinCount(long coinCount) {
  if (auto balance = _coinLabel.lock()) {
    // The label may still be in the failure state, so it is put back before the number is written.
    ReplyStates::showValue(*balance);
    balance->setText(std::to_string(coinCount));
  }
  layoutSubviews();
}

void RechargeHeaderView::showBalanceFailure(std::function<void()> retry) {
  if (auto balance = _coinLabel.lock()) ReplyStates::showValueFailure(*balance, std::move(retry), "rechargeBalance");
}

void RechargeHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  auto balance = _coinLabel.lock();
  auto coin = _coinIV.lock();
  if (!balance || !coin) return;
  balance->sizeToFit();
  const ui::Rect bounds = this->bounds();
  // Shifting the number right by half of coin plus gap, 25, centres the pair. At width 320 a
  // number 60 wide spans 155 to 215 and the coin 105 to 140, so the pair's middle is 160.
  const double centreX = bounds.width() / 2 + (kCoinSide + kCoinGap) / 2;
  balance->setFrame({centreX - balance->frame().width() / 2, (bounds.height() - balance->frame().height()) / 2,
                     balance->frame().width(), balance->frame().height()});
  // The coin follows the number's new frame, so the number must be placed first.
  coin->setFrame({balance->frame().x() - kCoinGap - kCoinSide, balance->frame().midY() - kCoinSide / 2, kCoinSide,
                  kCoinSide});
}
