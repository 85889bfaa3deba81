// The card of the unlock sheet: what it shows in which case, its wording and
// its geometry in portrait and landscape.
#include <algorithm>
#include <cstdio>

#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

using foundation::Rect;
using foundation::Value;

namespace {

using RP = KPUnlockChapterViewController;

graphics::Color cardColor(std::string_view hex) { return UIColorUtilitys::changeColorToRGB(hex); }

graphics::TextAttributes cardText(double size, std::string_view hex) {
  return graphics::TextAttributes()
      .withFont(graphics::Font::systemFont(size))
      .withForegroundColor(cardColor(hex));
}

// Gives the thickness of one physical pixel in layout units, for example 0.5 on a screen of scale
// 2. A scale of 0 or less falls back to 1, so there is no division by zero.
double cardHairline() {
  const double scale = ui::Screen::mainScreen().scale();
  return scale > 0 ? 1 / scale : 1;
}

double cardBottom(const std::shared_ptr<ui::View>& view) { return view->frame().origin.y + view->frame().size.height; }
double cardRight(const std::shared_ptr<ui::View>& view) { return view->frame().origin.x + view->frame().size.width; }

// Moves the view by rewriting only the y of its frame, so the size must already be final if a
// caller reads the bottom edge afterwards.
void cardSetTop(const std::shared_ptr<ui::View>& view, double top) {
  Rect frame = view->frame();
  frame.origin.y = top;
  view->setFrame(frame);
}

void cardSetLeft(const std::shared_ptr<ui::View>& view, double left) {
  Rect frame = view->frame();
  frame.origin.x = left;
  view->setFrame(frame);
}

// Turns a wanted centre into a top edge by taking off half the current height, so the view has to
// be sized first. A height of 12 centred on 20 puts the top at 14.
void cardCenterY(const std::shared_ptr<ui::View>& view, double centerY) {
  cardSetTop(view, centerY - view->frame().size.height / 2);
}

// The label is fitted to its text before it is returned, because the layout methods stack and
// centre by the frame and would otherwise work with an empty size.
std::shared_ptr<ui::Label> cardLabel(const graphics::AttributedString& text) {
  auto label = ui::Label::create();
  label->setAttributedText(text);
  label->sizeToFit();
  return label;
}

// Formats into a 64-byte buffer; snprintf cuts longer output and still ends it with a null. The
// format has to take exactly one long-sized integer.
std::string cardFormat(const char* format, long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Scales a length drawn for a 375-wide screen to the width of the main screen. At 375 a length of
// 280 stays 280; at 750 it becomes 560. The arithmetic runs in single precision, so results can
// differ slightly from a double calculation.
double KPUnlockChapterViewController::RELATIVE_PIXEL(double length) {
  const float factor = static_cast<float>(ui::Screen::mainScreen().bounds().size.width) / 375.0f;
  return static_cast<float>(length) * factor;
}

// In landscape the width depends on _enough: 340 when the coins cover the price, 450 when the card
// may need room for six charge tiles side by side. _enough must therefore be settled before
// anything is measured, and must not change during one layout pass.
double KPUnlockChapterViewController::cardWidth() const {
  if (_oriention == kPortrait) return RP::RELATIVE_PIXEL(280);
  return RP::RELATIVE_PIXEL(_enough ? 340 : 450);
}

// Pairs with cardWidth: half the difference is the side padding of the inner blocks. That is (280
// - 256) / 2 = 12 in portrait and 15 in both landscape cases, before scaling. Change the two
// methods together.
double KPUnlockChapterViewController::infoWidth() const {
  if (_oriention == kPortrait) return RP::RELATIVE_PIXEL(256);
  return RP::RELATIVE_PIXEL(_enough ? 310 : 420);
}

// For any orientation other than portrait the parent's width and height are swapped, so a 375 by
// 667 parent yields 667 by 375. If the parent is gone the result is an empty rectangle.
Rect KPUnlockChapterViewController::realBounds() const {
  auto father = parentVC();
  const Rect bounds = father ? father->view()->bounds() : Rect{};
  if (_oriention == kPortrait) return bounds;
  return {0, 0, bounds.size.height, bounds.size.width};
}

// Shows the two largest units and drops the rest by integer division: 90000 gives 1天1小时, 3700
// gives 1小时1分钟 and 125 gives 2分钟5秒. The limits are exact, so 3600 still takes the minutes branch
// and reads 60分钟0秒.
std::string KPUnlockChapterViewController::convertFromInterval(long s) {
  char text[64];
  if (s > 86400) {
    std::snprintf(text, sizeof text, "%ld天%ld小时", s / 86400, (s % 86400) / 3600);
  } else if (s >= 3601) {
    std::snprintf(text, sizeof text, "%ld小时%ld分钟", s / 3600, (s % 3600) / 60);
  } else if (s >= 61) {
    std::snprintf(text, sizeof text, "%ld分钟%ld秒", s / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld秒", s);
  }
  return text;
}

graphics::AttributedString KPUnlockChapterViewController::attrWithTip(const Value& tip, const Value& text) {
  graphics::AttributedString line(foundation::stringValue(tip), cardText(11, "999999"));
  line.append("  ", cardText(11, "999999"));
  line.append(foundation::stringValue(text), cardText(11, "333333"));
  return line;
}

// Builds the whole card from _param, top to bottom. Each layout method takes the bottom edge of
// the block above and returns its own, or returns the value unchanged when it shows nothing, so
// optional blocks leave no gap. It runs on first load and again from rebuildWithCoin.
void KPUnlockChapterViewController::createUI() {
  // Has to come first, because the card width, the auto-unlock row, the charge block and the
  // button title all read _enough.
  _enough = currentCoin() >= calculatePrice();
  const Rect bounds = realBounds();
  const bool portrait = _oriention == kPortrait;

  // The backdrop is made once and reused by rebuilds. showInFather sets and fades its alpha only
  // at opening, so a new view here would turn fully black after a recharge.
  if (!_bgView) {
    _bgView = ui::View::create(bounds);
    _bgView->setBackgroundColor(graphics::Color::black());
  }
  _bgView->setFrame(bounds);
  // Added before the card, so that it lies beneath it.
  view()->addSubview(_bgView);

  _contentView = ui::View::create({0, 0, cardWidth(), 0});
  _contentView->setAccessibilityIdentifier("unlockCard");
  _contentView->setBackgroundColor(graphics::Color::whiteColor());
  _contentView->layer()->setCornerRadius(10);
  _contentView->setClipsToBounds(true);
  view()->addSubview(_contentView);

  auto title = cardLabel(graphics::AttributedString("解锁章节", cardText(15, "333333")));
  title->setCenter({cardWidth() / 2, title->center().y});
  // The centre set above serves only the horizontal position; the top edge then fixes the vertical
  // one.
  cardSetTop(title, RP::RELATIVE_PIXEL(portrait ? 15 : 10));
  _contentView->addSubview(title);

  double bottom = layoutLimitLine(cardBottom(title));
  bottom = layoutInfoBlock(bottom);
  // The row must be laid out before the price lines: it may create the ticked box, and the total
  // shown next depends on that tick through calculatePrice.
  bottom = layoutAutoUnlockRow(bottom);
  bottom = layoutPriceLines(bottom);
  bottom = layoutChargeBlock(bottom);

  _submitBtn = ui::Button::create({0, 0, RP::RELATIVE_PIXEL(200), RP::RELATIVE_PIXEL(30)});
  _submitBtn->setAccessibilityIdentifier("unlockSubmit");
  _submitBtn->layer()->setCornerRadius(4);
  _submitBtn->setBackgroundColor(cardColor("ffc107"));
  _submitBtn->setTitleColor(cardColor("5b4912"));
  _submitBtn->titleLabel()->setFont(graphics::Font::systemFont(12));
  // A user who is not logged in sees the unlock wording even with too few coins, because
  // submitBtnHandler sends that user to the login screen and not to a recharge.
  _submitBtn->setTitle(_enough || !isLoggedIn() ? "确认解锁" : "立即充值");
  _submitBtn->addTarget(ui::ControlEvents::touchUpInside,
                        [this](ui::Control& sender) {
                          submitBtnHandler(std::static_pointer_cast<ui::Button>(sender.shared_from_this()));
                        });
  _submitBtn->setCenter({cardWidth() / 2, 0});
  cardSetTop(_submitBtn, bottom + RP::RELATIVE_PIXEL(portrait ? 12 : 10));
  _contentView->addSubview(_submitBtn);

  // The card started with height 0; only now is its last element placed, so the height can be
  // taken from the button plus a margin of 15.
  Rect card = _contentView->frame();
  card.size.height = cardBottom(_submitBtn) + RP::RELATIVE_PIXEL(15);
  _contentView->setFrame(card);
  // The card sits 39 below the middle, half the 78 height of the header picture, to make room for
  // that picture above it. The height must be set before centring, since centring depends on it.
  _contentView->setCenter({bounds.size.width / 2, bounds.size.height / 2 + RP::RELATIVE_PIXEL(39)});
  // Comes last because the header and the close icon are placed from the card's final top edge.
  layoutHeader();
}

// Only the first chapter's interval counts, even when several chapters are being unlocked. Below
// one second no strip is made and the next block moves up.
double KPUnlockChapterViewController::layoutLimitLine(double top) {
  const Value& first = foundation::at(foundation::arrayValue(_param, "chaptersInfo"), 0);
  const long seconds = foundation::intValue(Value(foundation::stringValue(first, "interval")));
  if (seconds < 1) return top;
  const bool portrait = _oriention == kPortrait;
  const double padding = (cardWidth() - infoWidth()) / 2;
  auto strip = ui::View::create(
      {padding, top + RP::RELATIVE_PIXEL(portrait ? 10 : 9), infoWidth(), RP::RELATIVE_PIXEL(19)});
  strip->setAccessibilityIdentifier("unlockLimitLine");
  strip->setBackgroundColor(cardColor("ffeeba"));
  _contentView->addSubview(strip);

  const std::string time = convertFromInterval(seconds);
  graphics::AttributedString text("此章节在 ", cardText(11, "5b4912"));
  text.append(time, graphics::TextAttributes()
                        .withFont(graphics::Font::boldSystemFont(11))
                        .withForegroundColor(cardColor("362a05")));
  text.append(" 后可免费阅读哦", cardText(11, "5b4912"));
  auto label = cardLabel(text);
  const double picture = RP::RELATIVE_PIXEL(11);
  const double gap = RP::RELATIVE_PIXEL(6);
  // Centres icon, gap and text as one group. Unscaled, with a text 150 wide in a 256 strip, the
  // left edge is (256 - 11 - 6 - 150) / 2 = 44.5 and the text starts at 61.5.
  const double left = (infoWidth() - picture - gap - label->frame().size.width) / 2;
  auto icon = ui::ImageView::create(graphics::Image::named("icon_unlock_limit_tip"));
  icon->setFrame({left, 0, picture, picture});
  cardSetLeft(label, left + picture + gap);
  cardCenterY(label, strip->frame().size.height / 2);
  cardCenterY(icon, label->center().y);
  strip->addSubview(icon);
  strip->addSubview(label);
  return cardBottom(strip);
}

// Builds the grey box of book, chapter and unit price. Its frame is also the left reference for
// the total line, so layoutPriceLines needs it to exist.
double KPUnlockChapterViewController::layoutInfoBlock(double top) {
  const bool portrait = _oriention == kPortrait;
  const double padding = (cardWidth() - infoWidth()) / 2;
  _infoView = ui::View::create({padding, top + RP::RELATIVE_PIXEL(portrait ? 12 : 9), infoWidth(), 0});
  _infoView->setAccessibilityIdentifier("unlockInfo");
  _infoView->setBackgroundColor(cardColor("f4f4f4"));
  _infoView->layer()->setCornerRadius(4);
  _infoView->layer()->setBorderWidth(cardHairline());
  _infoView->layer()->setBorderColor(cardColor("dcdcdc"));
  _contentView->addSubview(_infoView);

  const Value& chapters = foundation::arrayValue(_param, "chaptersInfo");
  const Value& first = foundation::at(chapters, 0);
  std::string chapterText = foundation::stringValue(first, "chapterTitle");
  // Several chapters are shown by the first title plus the count, for instance a title followed by
  // ...等3章. The price line below likewise quotes the first chapter, before any discount.
  if (chapters.size() >= 2) chapterText += cardFormat("...等%lu章", static_cast<long>(chapters.size()));
  const std::string priceText = foundation::stringValue(first, "price") + "Zibb币";

  double lineTop = RP::RELATIVE_PIXEL(6);
  const std::pair<const char*, std::string> lines[] = {
      {"名称", foundation::stringValue(foundation::dictValue(_param, "bookInfo"), "bookTitle")},
      {"章节", chapterText},
      {"单价", priceText}};
  for (const auto& [tip, text] : lines) {
    auto label = cardLabel(attrWithTip(Value(tip), Value(text)));
    label->setFrame({RP::RELATIVE_PIXEL(10), lineTop, label->frame().size.width, label->frame().size.height});
    _infoView->addSubview(label);
    // The gap of 6 is added after each line, so after the last one lineTop already includes the
    // bottom margin and can serve as the height of the box.
    lineTop = cardBottom(label) + RP::RELATIVE_PIXEL(6);
  }
  Rect frame = _infoView->frame();
  frame.size.height = lineTop;
  _infoView->setFrame(frame);
  return cardBottom(_infoView);
}

// Shows the tick box only when the coins suffice and the opener asked for it. The row view is made
// anew on each build, while the button survives so that the user's choice is not lost.
double KPUnlockChapterViewController::layoutAutoUnlockRow(double top) {
  _autoUnlockView.reset();
  if (!_enough || !_needDisplayAutoUnlock) return top;
  const bool portrait = _oriention == kPortrait;
  _autoUnlockView = ui::View::create({0, top + RP::RELATIVE_PIXEL(portrait ? 12 : 8), cardWidth(), 0});
  _autoUnlockView->setBackgroundColor(graphics::Color::whiteColor());
  _contentView->addSubview(_autoUnlockView);

  if (!_selecAutoUnlockBtn) {
    // Made once per sheet; ticked at first, kept across rebuilds.
    _selecAutoUnlockBtn = ui::Button::create({0, 0, 12, 12});
    _selecAutoUnlockBtn->setAccessibilityIdentifier("unlockAutoBox");
    _selecAutoUnlockBtn->setImage(graphics::Image::named("icon_unlock_autounlock_normal"));
    _selecAutoUnlockBtn->setImage(graphics::Image::named("icon_unlock_autounlock_selected"),
                                  ui::ControlState::selected);
    // The drawn box is only 12 wide, so the area that accepts taps is widened by 25.
    UIButtonEnlargeEdge::setEnlargeEdge(*_selecAutoUnlockBtn, 25);
    _selecAutoUnlockBtn->setSelected(true);
    // Registered inside this branch so that it happens once. A second target on the kept button
    // would flip the tick twice per tap and leave it unchanged.
    _selecAutoUnlockBtn->addTarget(ui::ControlEvents::touchUpInside, [this](ui::Control&) {
      autouUnlockBtnHandler(_selecAutoUnlockBtn);
    });
  }
  auto text = cardLabel(graphics::AttributedString("以后不再提示,自动解锁下一章", cardText(13, "333333")));
  // The plain 12 in the middle is the unscaled width of the box, which is framed below with the
  // same left margin of 12 scaled. Keep both in step, or text and box drift apart.
  cardSetLeft(text, RP::RELATIVE_PIXEL(12) + 12 + RP::RELATIVE_PIXEL(6));
  text->setUserInteractionEnabled(true);
  // The text label is new on each build, so it needs its own recognizer each time. Tapping the
  // words does the same as tapping the box.
  text->addGestureRecognizer(ui::TapGestureRecognizer::create([this](ui::GestureRecognizer&) {
    autouUnlockBtnHandler(_selecAutoUnlockBtn);
  }));
  _autoUnlockView->addSubview(text);
  _selecAutoUnlockBtn->setFrame({RP::RELATIVE_PIXEL(12), 0, 12, 12});
  cardCenterY(_selecAutoUnlockBtn, text->center().y);
  _autoUnlockView->addSubview(_selecAutoUnlockBtn);

  // A discount of 1 means full price and shows no badge. The factor is multiplied by ten for the
  // usual Chinese wording: 0.8 becomes 限时8.0折 and 0.85 becomes 限时8.5折.
  if (_discount > 0 && _discount < 1) {
    char badgeText[32];
    std::snprintf(badgeText, sizeof badgeText, "限时%.1f折", _discount * 10);
    auto badge = ui::Label::create({cardRight(text) + RP::RELATIVE_PIXEL(6), 0, RP::RELATIVE_PIXEL(45),
                                    RP::RELATIVE_PIXEL(12)});
    badge->setAccessibilityIdentifier("unlockDiscountBadge");
    badge->setBackgroundColor(cardColor("fe8e4b"));
    badge->setTextColor(graphics::Color::whiteColor());
    badge->setFont(graphics::Font::systemFont(9));
    badge->setTextAlignment(graphics::TextAlignment::center);
    badge->setText(badgeText);
    cardCenterY(badge, text->center().y);
    _autoUnlockView->addSubview(badge);
  }
  Rect frame = _autoUnlockView->frame();
  frame.size.height = cardBottom(text);
  _autoUnlockView->setFrame(frame);
  return cardBottom(_autoUnlockView);
}

// Places the total and, for a logged-in user, the balance. Both labels are kept across rebuilds
// and only added to the new card again.
double KPUnlockChapterViewController::layoutPriceLines(double top) {
  const bool portrait = _oriention == kPortrait;
  if (!_totalLabel) {
    _totalLabel = ui::Label::create();
    _totalLabel->setAccessibilityIdentifier("unlockTotal");
  }
  // The text is set and fitted before the frame is written, because the frame reuses the fitted
  // size.
  refreshTotalLabelText();
  _totalLabel->setFrame({_infoView->frame().origin.x, top + RP::RELATIVE_PIXEL(portrait ? 12 : 8),
                         _totalLabel->frame().size.width, _totalLabel->frame().size.height});
  _contentView->addSubview(_totalLabel);
  double bottom = cardBottom(_totalLabel);
  if (!isLoggedIn()) return bottom;

  if (!_coinLabel) {
    _coinLabel = ui::Label::create();
    _coinLabel->setAccessibilityIdentifier("unlockBalance");
  }
  _contentView->addSubview(_coinLabel);
  // Needs the total label in its final place, since the balance is positioned from that label's
  // frame.
  refreshCoinLabelWithCount(currentCoin());
  // In portrait the balance lies below the total, in landscape beside it, so the lower of the two
  // edges counts.
  return std::max(bottom, cardBottom(_coinLabel));
}

// Also called when the box is toggled, as the price depends on the tick. Fitting changes the size
// to suit the new digits.
void KPUnlockChapterViewController::refreshTotalLabelText() {
  if (!_totalLabel) return;
  graphics::AttributedString text("此次解锁消耗 ", cardText(13, "333333"));
  text.append(std::to_string(calculatePrice()), cardText(13, "ffc107"));
  text.append(" Zibb币", cardText(13, "333333"));
  _totalLabel->setAttributedText(text);
  _totalLabel->sizeToFit();
}

// Writes the balance text and then places it: under the total in portrait, to its right on the
// same centre line in landscape. Without both labels there is nothing to place and it returns.
void KPUnlockChapterViewController::refreshCoinLabelWithCount(long count) {
  if (!_coinLabel || !_totalLabel) return;
  _coinLabel->setAttributedText(graphics::AttributedString(cardFormat("Zibb币余额   %ld", count), cardText(8, "999999")));
  _coinLabel->sizeToFit();
  if (_oriention == kPortrait) {
    cardSetLeft(_coinLabel, _totalLabel->frame().origin.x);
    cardSetTop(_coinLabel, cardBottom(_totalLabel) + RP::RELATIVE_PIXEL(6));
  } else {
    cardSetLeft(_coinLabel, cardRight(_totalLabel) + RP::RELATIVE_PIXEL(9));
    cardCenterY(_coinLabel, _totalLabel->center().y);
  }
}

// Offers the recharge amounts when a logged-in user has too few coins.
double KPUnlockChapterViewController::layoutChargeBlock(double top) {
  // Cleared even when no block is shown. Tiles left from an earlier build would still be found by
  // selectedChargeTile and would shift the index that inPurchase derives from this list.
  _chargeCellBtns.clear();
  if (_enough || !isLoggedIn()) return top;
  const bool portrait = _oriention == kPortrait;
  // Hangs from the balance label, which layoutPriceLines has created by now because it applies the
  // same login check.
  auto block = ui::View::create({0, cardBottom(_coinLabel) + RP::RELATIVE_PIXEL(12), cardWidth(), 0});
  block->setAccessibilityIdentifier("unlockChargeBlock");
  block->setBackgroundColor(graphics::Color::whiteColor());
  block->setClipsToBounds(false);
  _contentView->addSubview(block);

  auto warning = cardLabel(graphics::AttributedString("Zibb币余额不足,请充值后再解锁", cardText(9, "ff6446")));
  warning->setCenter({cardWidth() / 2, warning->center().y});
  cardSetTop(warning, 0);
  block->addSubview(warning);

  const Value& tiers = foundation::arrayValue(_param, "chargeInfo");
  const std::size_t perRow = portrait ? 3 : 6;
  const double cellTop = RP::RELATIVE_PIXEL(portrait ? 10 : 12);
  const double cellGap = RP::RELATIVE_PIXEL(portrait ? 15 : 12);
  std::shared_ptr<ui::View> previous = warning;
  for (std::size_t position = 0; position < tiers.size(); ++position) {
    auto tile = makeChargeTile(foundation::integerValue(Value(foundation::stringValue(foundation::at(tiers, position)))),
                               position);
    // Starts a new row at positions 0, 3, 6 in portrait and 0, 6 in landscape. The row hangs from
    // the previous view, which is the warning for the first row and the last tile of the row above
    // for later ones.
    if (position % perRow == 0) {
      cardSetLeft(tile, RP::RELATIVE_PIXEL(15));
      cardSetTop(tile, cardBottom(previous) + cellTop);
    } else {
      cardSetLeft(tile, cardRight(previous) + cellGap);
      cardSetTop(tile, previous->frame().origin.y);
    }
    block->addSubview(tile);
    // The list must keep the order of chargeInfo, because the position of the selected tile is
    // passed on as the product index.
    _chargeCellBtns.push_back(tile);
    previous = tile;
  }
  Rect frame = block->frame();
  // With no tiers, previous is still the warning, so the block simply ends below that line.
  frame.size.height = cardBottom(previous);
  block->setFrame(frame);
  return cardBottom(block);
}

std::shared_ptr<ui::Button> KPUnlockChapterViewController::makeChargeTile(long coins, std::size_t position) {
  const bool portrait = _oriention == kPortrait;
  const double gap = RP::RELATIVE_PIXEL(portrait ? 15 : 12);
  // Shares the width left after the gaps. Unscaled, portrait gives (280 - 4 * 15) / 3, about 73.3,
  // and landscape gives (450 - 7 * 12) / 6 = 61. The gap repeats cellGap of layoutChargeBlock and
  // has to match it.
  const double width = portrait ? (cardWidth() - 4 * gap) / 3 : (cardWidth() - 7 * gap) / 6;
  auto tile = ui::Button::create({0, 0, width, RP::RELATIVE_PIXEL(30)});
  // The tag carries the coin amount; inPurchase reads it back as the quantity to order.
  tile->setTag(coins);
  tile->setAccessibilityIdentifier("unlockChargeTile" + std::to_string(coins));
  tile->setBackgroundColor(graphics::Color::whiteColor());
  tile->layer()->setCornerRadius(2);
  tile->layer()->setBorderWidth(cardHairline());
  tile->layer()->setBorderColor(cardColor("dfdfdf"));
  tile->titleLabel()->setNumberOfLines(0);
  tile->titleLabel()->setTextAlignment(graphics::TextAlignment::center);

  const std::string amount = cardFormat("%ldZibb币\n", coins);
  // One yuan is 100 coins, by integer division: 600 coins show ￥6, and a remainder below 100 is
  // dropped.
  const std::string yuan = cardFormat("￥%ld", coins / 100);
  graphics::AttributedString normal(amount, cardText(10, "333333"));
  normal.append(yuan, cardText(9, "999999"));
  graphics::AttributedString selected(amount, cardText(10, "ffc107"));
  selected.append(yuan, cardText(9, "ffc107"));
  tile->setAttributedTitle(normal);
  tile->setAttributedTitle(selected, ui::ControlState::selected);
  tile->addTarget(ui::ControlEvents::touchUpInside, [this](ui::Control& sender) {
    chargeBtnsHandler(std::static_pointer_cast<ui::Button>(sender.shared_from_this()));
  });
  // The third tile starts out selected, with the same state and border colour that
  // selectChargeTile sets.
  if (position == 2) {
    tile->setSelected(true);
    tile->layer()->setBorderColor(cardColor("ffc107"));
  }
  return tile;
}

// Keeps at most one tile selected by clearing all of them before marking the given one. Tapping
// the selected tile again therefore leaves it selected, and null clears the selection.
void KPUnlockChapterViewController::selectChargeTile(const std::shared_ptr<ui::Button>& tile) {
  for (const auto& other : _chargeCellBtns) {
    other->setSelected(false);
    other->layer()->setBorderColor(cardColor("dfdfdf"));
  }
  if (!tile) return;
  tile->setSelected(true);
  tile->layer()->setBorderColor(cardColor("ffc107"));
}

std::shared_ptr<ui::Button> KPUnlockChapterViewController::selectedChargeTile() const {
  for (const auto& tile : _chargeCellBtns) {
    if (tile->isSelected()) return tile;
  }
  return nullptr;
}

void KPUnlockChapterViewController::layoutHeader() {
  const Rect bounds = realBounds();
  const double cardTop = _contentView->frame().origin.y;
  auto header = ui::ImageView::create(graphics::Image::named("bg_unlock_header_zibbniang"));
  const double width = RP::RELATIVE_PIXEL(164);
  const double height = RP::RELATIVE_PIXEL(78);
  // The picture overlaps the card by 6, so unscaled its top lies 72 above the card. It is added to
  // the sheet's view and not to the card, because the card clips its children at its edges.
  header->setFrame({(bounds.size.width - width) / 2, cardTop + RP::RELATIVE_PIXEL(6) - height, width, height});
  view()->addSubview(header);

  auto close = ui::ImageView::create(graphics::Image::named("icon_unlock_cancel"));
  close->setAccessibilityIdentifier("unlockCancel");
  const double closeHeight = RP::RELATIVE_PIXEL(47);
  // The icon stands on the card's top edge, directly right of the header picture.
  close->setFrame({cardRight(header), cardTop - closeHeight, RP::RELATIVE_PIXEL(22), closeHeight});
  close->setUserInteractionEnabled(true);
  close->addGestureRecognizer(ui::TapGestureRecognizer::create([this](ui::GestureRecognizer&) { cancelGesHandler(); }));
  view()->addSubview(close);
}
