/*
 * Shows the outcome of a coin purchase as a card over the app window. showResult packs the outcome
 * into param as text and passes it to the KPCustomHUDView template; infoView reads the same keys
 * back and builds the card from them. The layout works from measured text, so a label has to be
 * sized before anything is placed beside it, and the notice comes first because its width decides
 * the card's.
 */
#include "app/Shared/Wallet/KPRechargeSuccessView.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kSuccessCardWidth = 270;
constexpr double kSuccessCardHeight = 152;
constexpr double kIconSide = 25;
constexpr const char* kDefaultNotice = "订单如果有疑问,请联系客服";

// Range counts UTF-16 units, not the bytes of the std::string, so both parts are measured with
// utf16Length. The prefix is 5 units long though it takes more bytes; with "600" the coloured,
// bold range is {5, 3}.
graphics::AttributedString balanceLine(const std::string& coinCount) {
  const std::string prefix = "目前余额:";
  graphics::AttributedString text(prefix + coinCount, graphics::TextAttributes()
                                                          .withFont(graphics::Font::systemFont(17))
                                                          .withForegroundColor(graphics::Color::black()));
  const foundation::text::Range range{foundation::text::utf16Length(prefix), foundation::text::utf16Length(coinCount)};
  text.setForegroundColor(range, UIColorUtilitys::changeColorToRGB("ffc107"));
  text.setFont(range, graphics::Font::boldSystemFont(17));
  return text;
}

// Moves the view without resizing it, so the view must already have its final size. A view 100
// wide centred at 135 starts at 85.
void centreOn(ui::View& view, double centreX, double centreY) {
  const ui::Rect frame = view.frame();
  view.setFrame({centreX - frame.width() / 2, centreY - frame.height() / 2, frame.width(), frame.height()});
}

}  // namespace

std::shared_ptr<KPRechargeSuccessView> KPRechargeSuccessView::create(const ui::Rect& frame) {
  std::shared_ptr<KPRechargeSuccessView> view(new KPRechargeSuccessView(frame));
  // setup runs on the finished object, once a shared_ptr owns it, and not from the constructor.
  view->setup();
  return view;
}

std::shared_ptr<KPRechargeSuccessView> KPRechargeSuccessView::showResult(bool success, const std::string& coinCount,
                                                                         const std::string& noticeString) {
  foundation::Value param = foundation::Value::object();
  param["success"] = success ? "1" : "0";
  // A failed purchase carries no balance; infoView reads "coinCount" only on success.
  if (success) param["coinCount"] = coinCount;
  param["noticeString"] = noticeString;
  return KPCustomHUDView::showWithDelayTime<KPRechargeSuccessView>(kShowSeconds, nullptr, std::move(param));
}

std::shared_ptr<ui::View> KPRechargeSuccessView::infoView() {
  // Only the text "0" selects the failure card; any other value shows success.
  const bool success = foundation::stringValue(param(), "success") != "0";
  const ui::Rect bounds = this->bounds();

  auto notice = ui::Label::create();
  notice->setFont(graphics::Font::systemFont(12));
  notice->setTextColor(graphics::Color::white(0.5));
  notice->setAlpha(0.65);
  const std::string noticeText = foundation::stringValue(param(), "noticeString");
  notice->setText(noticeText.empty() ? std::string(kDefaultNotice) : noticeText);
  // The width is read next, so the label must be fitted to its text by now. A notice 300 wide
  // gives a card of 310, one of 260 keeps the card at 270.
  notice->sizeToFit();
  // A notice wider than the card less 10 widens the card around it.
  const double cardWidth = notice->frame().width() > kSuccessCardWidth - 10 ? notice->frame().width() + 10 : kSuccessCardWidth;

  auto card = ui::View::create(
      {(bounds.width() - cardWidth) / 2, (bounds.height() - kSuccessCardHeight) / 2, cardWidth, kSuccessCardHeight});
  card->setBackgroundColor(graphics::Color::whiteColor());
  card->layer()->setCornerRadius(8);
  card->setAccessibilityIdentifier("rechargeResultCard");

  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(20));
  title->setTextColor(graphics::Color::black());
  title->setText(success ? "充值成功" : "充值失败");
  title->sizeToFit();
  // The title sits 16.5 left of the middle, half the icon plus half the gap of 8, so that title
  // and icon are centred together. In a card of 270 a title 80 wide runs from 78.5 to 158.5 and
  // the success icon from 166.5 to 191.5, which leaves 78.5 on both sides.
  title->setFrame({cardWidth / 2 - kIconSide / 2 - 4 - title->frame().width() / 2, 34, title->frame().width(),
                   title->frame().height()});
  card->addSubview(title);

  auto status = ui::ImageView::create(graphics::Image::named(success ? "icon_attribute_gou" : "icon_attribute_cha"));
  const double statusWidth = success ? kIconSide : 20;
  const double statusHeight = success ? kIconSide : 18;
  status->setFrame({title->frame().maxX() + 8, title->frame().midY() - statusHeight / 2, statusWidth, statusHeight});
  card->addSubview(status);

  auto balance = ui::Label::create();
  balance->setFont(graphics::Font::systemFont(17));
  balance->setTextColor(graphics::Color::black());
  if (success) {
    balance->setAttributedText(balanceLine(foundation::stringValue(param(), "coinCount")));
  } else {
    balance->setText("本次充值失败,请稍后重试");
  }
  balance->setAccessibilityIdentifier("rechargeResultBalance");
  balance->sizeToFit();
  // On success the text moves right by 16, half of the coin's 25 plus its gap of 7. In a card of
  // 270 a text 120 wide runs from 91 to 211 and the coin starts at 59, with 59 free on either
  // side.
  centreOn(*balance, success ? (cardWidth + kIconSide + 7) / 2 : cardWidth / 2, kSuccessCardHeight / 2);
  card->addSubview(balance);

  if (success) {
    auto coin = ui::ImageView::create(graphics::Image::named("icon_brimel_coin"));
    // The coin hangs off the balance's final frame, so it can only be placed after centreOn has
    // moved the label.
    coin->setFrame({balance->frame().x() - 7 - kIconSide, balance->frame().midY() - kIconSide / 2, kIconSide, kIconSide});
    card->addSubview(coin);
  }

  // Keeps the notice's lower edge 17 above the card's: a notice 15 high spans 120 to 135 of 152.
  centreOn(*notice, cardWidth / 2, kSuccessCardHeight - 17 - notice->frame().height() / 2);
  card->addSubview(notice);
  return card;
}

void KPRechargeSuccessView::animationShowWithInfoView(const std::shared_ptr<ui::View>& infoView) {
  // The base call goes first, so the dimmed background set after it replaces any colour that call
  // leaves.
  KPCustomHUDView::animationShowWithInfoView(infoView);
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.65));
}
