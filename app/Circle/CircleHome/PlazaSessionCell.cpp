/*
 * Builds a table row with a small red badge and one line of grey text, both placed once by fixed
 * frames. The factory constructs the cell and then runs the build step, so both labels exist
 * before a caller can set a notice. Setting a notice swaps the stored model and perhaps the text;
 * no frame is computed again.
 */
#include "app/Circle/CircleHome/PlazaSessionCell.h"

#include "app/Circle/CircleHome/PlazaNoticeModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<PlazaSessionCell> PlazaSessionCell::create() {
  auto cell = std::shared_ptr<PlazaSessionCell>(new PlazaSessionCell());
  cell->build();
  return cell;
}

PlazaSessionCell::PlazaSessionCell() : ui::TableViewCell(ui::TableViewCellStyle::defaultStyle, kReuseIdentifier) {}

void PlazaSessionCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  // Top 15 and height 12 put the label's middle at y = 21; the text line uses the same pair, so
  // the two stay level.
  _announceLabel = ui::Label::create({12, 21 - 6, 27, 12});
  _announceLabel->setText("置顶");
  _announceLabel->setTextColor(graphics::Color::whiteColor());
  _announceLabel->setFont(graphics::Font::systemFont(9));
  _announceLabel->setTextAlignment(graphics::TextAlignment::center);
  _announceLabel->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ff665e"));
  _announceLabel->layer()->setCornerRadius(5);
  _announceLabel->setClipsToBounds(true);
  contentView()->addSubview(_announceLabel);
  // One line that ends in "..." before the screen's edge, the badge's
  // margin from it.
  const double left = _announceLabel->frame().maxX() + 12;
  // The badge ends at 12 + 27 = 39, so the text starts at 51; on a screen 375 wide it gets 375 -
  // 51 - 12 = 312.
  _contentLabel = ui::Label::create({left, 21 - 6, ui::Screen::mainScreen().bounds().width() - left - 12, 12});
  _contentLabel->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  _contentLabel->setFont(graphics::Font::systemFont(12));
  _contentLabel->setNumberOfLines(1);
  _contentLabel->setLineBreakMode(graphics::LineBreakMode::truncateTail);
  contentView()->addSubview(_contentLabel);
}

void PlazaSessionCell::setPlazaNoticeModel(const std::shared_ptr<PlazaNoticeModel>& notice) {
  _plazaNoticeModel = notice;
  // A text that is present but empty still replaces the line.
  if (notice && notice->notice_introduction) _contentLabel->setText(*notice->notice_introduction);
}
