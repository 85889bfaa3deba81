/*
 * Builds a detail row from two labels and a thin line, with create running build before it hands
 * the row out, so that setTexts finds both labels in place.
 */
#include "app/My/CenterList/ViewController/TradingRecordDetailLabel.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

std::shared_ptr<TradingRecordDetailLabel> TradingRecordDetailLabel::create(const ui::Rect& frame) {
  std::shared_ptr<TradingRecordDetailLabel> row(new TradingRecordDetailLabel(frame));
  row->build();
  return row;
}

void TradingRecordDetailLabel::build() {
  setBackgroundColor(graphics::Color::whiteColor());
  _titleLabel = ui::Label::create(ui::Rect{12, 10, 120, 11});
  _titleLabel->setFont(graphics::Font::systemFont(11));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _contentLabel = ui::Label::create(ui::Rect{12, 31, 280, 11});
  _contentLabel->setFont(graphics::Font::systemFont(11));
  _contentLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  // In a row 50 high the line sits at y 47, below the value label, which spans 31 to 42. The
  // position is taken from the bounds once, so the frame has to have its final size at creation.
  _lineView = ui::View::create({0, bounds().height() - 3, bounds().width(), 1});
  _lineView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  addSubview(_titleLabel);
  addSubview(_contentLabel);
  addSubview(_lineView);
}

void TradingRecordDetailLabel::setTexts(const std::string& caption, const std::string& value) {
  _titleLabel->setText(caption);
  _contentLabel->setText(value);
}
