/*
 * Lays out a fixed-frame table row once, in the factory, and refills it for each model that
 * setModel receives. Sizes taken from the screen width in 720ths are mixed with plain point sizes
 * for the text boxes. The frames do not depend on the model, so filling the row changes only the
 * picture and the texts.
 */
#include "app/NovelHome/RecentUpdateOneTableViewCell.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/Shared/BookLists/NVHomeModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// One 720th of the screen width, so a 360-point screen gives 0.5 and the row is 78 points high.
double recentOneUnit() { return ui::Screen::mainScreen().bounds().width() / 720; }

std::shared_ptr<ui::Label> makeRecentOneLabel(const ui::Rect& frame, double fontSize, std::string_view color,
                                              const std::string& text = {}) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  label->setTextAlignment(graphics::TextAlignment::left);
  label->setText(text);
  return label;
}

}  // namespace

std::shared_ptr<RecentUpdateOneTableViewCell> RecentUpdateOneTableViewCell::create(ui::TableViewCellStyle style,
                                                                                   std::string reuseIdentifier) {
  std::shared_ptr<RecentUpdateOneTableViewCell> cell(new RecentUpdateOneTableViewCell(style, std::move(reuseIdentifier)));
  cell->showUIHUD();
  return cell;
}

RecentUpdateOneTableViewCell::RecentUpdateOneTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

double RecentUpdateOneTableViewCell::rowHeight() { return 156 * recentOneUnit(); }

void RecentUpdateOneTableViewCell::showUIHUD() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = recentOneUnit();
  _leftImageView = ui::ImageView::create(ui::Rect{24 * u, 0, 224 * u, 136 * u});
  _leftImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _leftImageView->setClipsToBounds(true);
  const double textLeft = _leftImageView->frame().maxX() + 14 * u;
  _bookNameLB = makeRecentOneLabel({textLeft, 0, 150, 20}, 13, "6b6b6b");
  _showLB = makeRecentOneLabel({textLeft, 20, 100, 15}, 10, "6b6b6b", "宅文");
  _clickNumLB = makeRecentOneLabel({width - 37 * u - 100, 0, 100, 20}, 10, "fe5b2b", "0.8W点击");
  _clickNumLB->setTextAlignment(graphics::TextAlignment::right);
  // The text starts at textLeft and ends 60 u before the right edge of the screen. At u = 0.5 its
  // height is 78 - 35 - 12.5 = 30.5 points, which has to hold the two lines allowed below.
  _contentLB = makeRecentOneLabel(
      {textLeft, 35, width - _leftImageView->frame().maxX() - 14 * u - 60 * u, 156 * u - 35 - 25 * u}, 12, "b0adae");
  _contentLB->setNumberOfLines(2);
  // The line sits in the last half point of the row, so its top depends on the same 156 u that
  // rowHeight() returns.
  _lineView = UIViewLineView::createLineViewWithXYWidth(0, 156 * u - 0.5, width);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           _leftImageView, _bookNameLB, _showLB, _clickNumLB, _contentLB, _lineView}) {
    contentView()->addSubview(view);
  }
}

void RecentUpdateOneTableViewCell::setModel(const std::shared_ptr<NVHomeModel>& model) {
  if (model) _model = model;
  // A null model is shown as a default-constructed one, which overwrites what a reused row
  // displayed before, while model() still returns the last non-null model.
  const NVHomeModel empty;
  const NVHomeModel& shown = model ? *model : empty;
  // The picture is requested for the size of the image view, whose frame showUIHUD() has already
  // set.
  UIImageViewWebImageClip::setImageWithURLStr(*_leftImageView, shown.thumb, nullptr, 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"),
                                              _leftImageView->frame().size);
  _bookNameLB->setText(shown.title);
  _showLB->setText(shown.show_label);
  // An empty count skips the conversion and also the suffix added below, so the label goes blank
  // instead of showing the suffix alone.
  const std::string views =
      shown.views.empty() ? std::string() : NSStringHelper::unitConversionWithStr(foundation::Value(shown.views));
  _clickNumLB->setText(views.empty() ? std::string() : views + "人气");
  _contentLB->setText(shown.descriptionStr);
}
