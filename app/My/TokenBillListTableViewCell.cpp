/*
 * Draws one bill row from either a coin or a point booking, using the same labels for both.
 * Setting a model fills and measures the labels at provisional places; for coin rows
 * layoutSubviews then fits amount and order number into the space left of the date. Cells can be
 * reused, so each setter also undoes the colours and hidden flags the other one leaves behind. The
 * cell needs its final height before a coin model is set, because vertical centring is worked out
 * there and later layout only shifts the amount sideways.
 */
#include "app/My/TokenBillListTableViewCell.h"

#include <algorithm>

#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/My/TokenBillModel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kSpendColor = "65c75a";
constexpr const char* kEarnColor = "ff605a";

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }
// Design measures are given for a width of 720 and scaled: 30 becomes 15 on a screen 360 wide.
double margin() { return screenWidth() * 30 / 720; }

std::shared_ptr<ui::Label> makeLabel(double size, const char* colour) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  return label;
}

// Sizes a label to its text wrapped within width, keeping its origin.
void fit(ui::Label& label, double width) {
  // The huge height leaves width as the only limit on the text.
  const ui::Size size = label.sizeThatFits({width, 100000});
  label.setFrame({label.frame().x(), label.frame().y(), std::min(size.width, width), size.height});
}

// Keeps the size, so a label whose place depends on its own width or height must be fitted first.
void moveTo(ui::View& view, double x, double y) {
  view.setFrame({x, y, view.frame().width(), view.frame().height()});
}

}  // namespace

std::shared_ptr<TokenBillListTableViewCell> TokenBillListTableViewCell::create() {
  std::shared_ptr<TokenBillListTableViewCell> cell(new TokenBillListTableViewCell());
  cell->build();
  return cell;
}

TokenBillListTableViewCell::TokenBillListTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {}

void TokenBillListTableViewCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  _payLabel = makeLabel(14, "4e4e4e");
  _orderidTitileLabel = makeLabel(14, "656565");
  _orderidLabel = makeLabel(14, "656565");
  _orderidLabel->setNumberOfLines(2);
  _daibiLabel = makeLabel(15, kEarnColor);
  _dateLabel = makeLabel(14, "747474");
  _dateLabel->setTextAlignment(graphics::TextAlignment::center);
  _timeLabel = makeLabel(14, "747474");
  _timeLabel->setTextAlignment(graphics::TextAlignment::center);
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 0, screenWidth());
  _payLabel->setAccessibilityIdentifier("billAmountOrTitle");
  _daibiLabel->setAccessibilityIdentifier("billCoin");
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _payLabel, _orderidTitileLabel, _orderidLabel, _daibiLabel, _dateLabel, _timeLabel, _lineView}) {
    contentView()->addSubview(view);
  }
}

std::string TokenBillListTableViewCell::dateWithStr(const std::string& seconds) {
  return NSDateUility::serverTimeString(static_cast<double>(foundation::integerValue(foundation::Value(seconds))),
                                       "yyyy.MM.dd");
}

std::string TokenBillListTableViewCell::timeWithStr(const std::string& seconds) {
  return NSDateUility::serverTimeString(static_cast<double>(foundation::integerValue(foundation::Value(seconds))),
                                       "HH:mm");
}

// The number is used only for its sign; the text shown stays as it was sent. The flag is
// overwritten on every call and picks the colour.
std::string TokenBillListTableViewCell::signedAmount(const std::string& amount, bool& spending) {
  spending = foundation::integerValue(foundation::Value(amount)) < 0;
  return spending ? amount : "+" + amount;
}

// Right-aligns both texts by their measured widths, so each is fitted before it is moved. The time
// sits 3 below the date and therefore has to be placed second. The separator is positioned in
// layoutSubviews.
void TokenBillListTableViewCell::placeDateAndLine(const std::string& seconds) {
  const double width = screenWidth();
  _dateLabel->setText(dateWithStr(seconds));
  fit(*_dateLabel, 300);
  moveTo(*_dateLabel, width - 10 - _dateLabel->frame().width(), width * 36 / 720);
  _timeLabel->setText(timeWithStr(seconds));
  fit(*_timeLabel, 300);
  moveTo(*_timeLabel, width - 23 - _timeLabel->frame().width(), _dateLabel->frame().maxY() + 3);
}

// Only one of the two models is held at a time. A null model clears both but leaves the labels as
// they were.
void TokenBillListTableViewCell::setModel(std::shared_ptr<TokenBillModel> model) {
  _model = std::move(model);
  _pointModel.reset();
  if (!_model) return;
  const double m = margin();
  const double height = frame().height();
  // A point booking may have coloured this label for its amount.
  _payLabel->setTextColor(UIColorUtilitys::changeColorToRGB("4e4e4e"));
  _payLabel->setText(_model->descriptionStr);
  fit(*_payLabel, 300);
  const bool hasOrder = !_model->order_sn.empty();
  // Without an order number the description stands alone and is centred: 17 high in a row of 60,
  // it starts at 21.5.
  moveTo(*_payLabel, m, hasOrder ? m : (height - _payLabel->frame().height()) / 2);
  _orderidTitileLabel->setHidden(!hasOrder);
  _orderidLabel->setHidden(!hasOrder);
  _orderidTitileLabel->setText("订单号:");
  fit(*_orderidTitileLabel, 300);
  moveTo(*_orderidTitileLabel, _payLabel->frame().x(), _payLabel->frame().maxY() + 5);
  _orderidLabel->setText(_model->order_sn);
  // Provisional size; layoutSubviews measures the number again once the amount has its final
  // place.
  _orderidLabel->setFrame({_orderidTitileLabel->frame().maxX() + 2, _orderidTitileLabel->frame().y(), 100, 40});
  bool spending = false;
  _daibiLabel->setHidden(false);
  _daibiLabel->setText(signedAmount(_model->coin, spending));
  _daibiLabel->setTextColor(UIColorUtilitys::changeColorToRGB(spending ? kSpendColor : kEarnColor));
  fit(*_daibiLabel, 300);
  moveTo(*_daibiLabel, screenWidth() * 450 / 720 + 5, (height - _daibiLabel->frame().height()) / 2);
  placeDateAndLine(_model->committime);
  setNeedsLayout();
}

// Here the top label carries the amount and the order number label carries the booking's text, so
// the coin label and the order caption are hidden.
void TokenBillListTableViewCell::setPointModel(std::shared_ptr<PointModel> model) {
  _pointModel = std::move(model);
  _model.reset();
  if (!_pointModel) return;
  const double m = margin();
  bool spending = false;
  _payLabel->setText(signedAmount(_pointModel->score, spending));
  _payLabel->setTextColor(UIColorUtilitys::changeColorToRGB(spending ? kSpendColor : kEarnColor));
  fit(*_payLabel, 300);
  moveTo(*_payLabel, m, m);
  _orderidTitileLabel->setHidden(true);
  _orderidLabel->setHidden(false);
  _orderidLabel->setText(_pointModel->record);
  // Only the origin matters here, as the fit that follows replaces the size.
  _orderidLabel->setFrame({m, _payLabel->frame().maxY() + 5, 0, 0});
  fit(*_orderidLabel, 3000);
  _daibiLabel->setHidden(true);
  placeDateAndLine(_pointModel->inputtime);
  setNeedsLayout();
}

void TokenBillListTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double height = frame().height();
  _lineView->setFrame({0, height - 0.5, frame().width(), _lineView->frame().height()});
  // Point rows keep the frames from setPointModel. The flag is not set by either setter, so a
  // caller that turns it on also stops this step for coin rows.
  if (_isPointList || !_model) return;
  // The amount ends 18 left of whichever starts further left, date or time. On a screen 360 wide a
  // date 80 wide starts at 270 and a time 40 wide at 297, so the amount ends at 252.
  const double right = std::min(_dateLabel->frame().x(), _timeLabel->frame().x()) - 18;
  moveTo(*_daibiLabel, right - _daibiLabel->frame().width(), _daibiLabel->frame().y());
  // With that amount 30 wide it starts at 222; an order caption ending at 65 then leaves 222 - 18
  // - 65 = 139 for the number.
  const double orderWidth = _daibiLabel->frame().x() - 18 - _orderidTitileLabel->frame().maxX();
  _orderidLabel->setFrame({_orderidTitileLabel->frame().maxX() + 2, _orderidTitileLabel->frame().y(), 0, 0});
  // A long caption or amount can make the remaining width negative, so it is held at 0.
  fit(*_orderidLabel, std::max(0.0, orderWidth));
}
