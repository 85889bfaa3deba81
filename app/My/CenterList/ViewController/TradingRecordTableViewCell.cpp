/*
 * Builds the cell's labels and line once in create, after which either setter refills the same
 * labels, as a plain record or as a recharge.
 */
#include "app/My/CenterList/ViewController/TradingRecordTableViewCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/CenterList/ViewController/TradingRecordModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<ui::Label> recordLabel(double size, const char* colour) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(size));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(colour));
  return label;
}

}  // namespace

std::shared_ptr<TradingRecordTableViewCell> TradingRecordTableViewCell::create() {
  std::shared_ptr<TradingRecordTableViewCell> cell(new TradingRecordTableViewCell());
  cell->build();
  return cell;
}

// The list dequeues by this same kIdentifier, so reuse depends on both sides keeping to it.
TradingRecordTableViewCell::TradingRecordTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kIdentifier) {}

void TradingRecordTableViewCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  setBackgroundColor(graphics::Color::whiteColor());
  // Widths come from the screen, not from the cell. At 320 the title runs from 12 to 242 and the
  // amount from 245 to 305, so a wider amount needs a narrower title.
  const double width = ui::Screen::mainScreen().bounds().width();
  _titleLabel = recordLabel(11, "333333");
  _titleLabel->setFrame({12, 10, width - 90, 10});
  _timesLabel = recordLabel(9, "999999");
  _timesLabel->setFrame({12, _titleLabel->frame().maxY() + 10, 200, 10});
  _coinLabel = recordLabel(11, "666666");
  _coinLabel->setTextAlignment(graphics::TextAlignment::right);
  _coinLabel->setFrame({width - 15 - 60, 22 - 15, 60, 30});
  // Takes the last point of a row 50 high, so a change to kHeight has to move the line as well.
  _lineView = ui::View::create({0, 49, width, 1});
  _lineView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  // The labels are converted to View pointers because a braced list in a range for needs a single
  // element type.
  for (const auto& part : {std::shared_ptr<ui::View>(_titleLabel), std::shared_ptr<ui::View>(_timesLabel),
                           std::shared_ptr<ui::View>(_coinLabel), _lineView}) {
    contentView()->addSubview(part);
  }
}

void TradingRecordTableViewCell::setModel(std::shared_ptr<TradingRecordModel> model) {
  _model = std::move(model);
  if (!_model) return;
  _titleLabel->setText(_model->title);
  _timesLabel->setText(_model->committime);
  _coinLabel->setText(_model->coin + "Zibb币");
}

void TradingRecordTableViewCell::setChargeModel(std::shared_ptr<TradingRecordModel> model) {
  _model = std::move(model);
  if (!_model) return;
  // Integer division drops the remainder: a coin of "1050" reads "充值10元", while the amount label
  // still shows 1050.
  _titleLabel->setText("充值" + std::to_string(foundation::integerValue(foundation::Value(_model->coin)) / 100) + "元");
  _timesLabel->setText(_model->committime);
  _coinLabel->setText(_model->coin + "Zibb币");
}
