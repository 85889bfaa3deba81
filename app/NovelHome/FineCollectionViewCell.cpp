/*
 * Builds a cell with a wide picture, two text lines below it, a red mark and a corner badge.
 * build() sets the frames once, from itemWidth() and the screen width rather than from the frame
 * passed in, so the grid's item size has to agree with itemWidth().
 */
#include "app/NovelHome/FineCollectionViewCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<ui::Label> makeFineCellLabel(const ui::Rect& frame, double fontSize, std::string_view color) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(UIColorUtilitys::changeColorToRGB(color));
  label->setTextAlignment(graphics::TextAlignment::left);
  return label;
}

}  // namespace

std::shared_ptr<FineCollectionViewCell> FineCollectionViewCell::create(const foundation::Rect& frame) {
  std::shared_ptr<FineCollectionViewCell> cell(new FineCollectionViewCell(frame));
  cell->build();
  return cell;
}

FineCollectionViewCell::FineCollectionViewCell(const foundation::Rect& frame) : ui::CollectionViewCell(frame) {}

double FineCollectionViewCell::itemWidth() {
  const double width = ui::Screen::mainScreen().bounds().width();
  const double u = width / 720;
  // Half the screen after taking off 56/720 of it: a width of 360 gives (360 − 28) / 2 = 166.
  return (width - 40 * u - 16 * u) / 2;
}

void FineCollectionViewCell::build() {
  const double h = itemWidth();
  const double u = ui::Screen::mainScreen().bounds().width() / 720;
  // Keeps the ratio 333 : 200, so a width of 166 gives a height of about 99.7.
  _bigImageView = ui::ImageView::create(ui::Rect{0, 2, h, h * 200 / 333});
  _bigImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _bigImageView->setClipsToBounds(true);
  // Each line is placed from the frame above it, so the creation order matters: at 166 wide the
  // name starts near 106.7 and the description at 121.7.
  _bookNameLabel = makeFineCellLabel({3, _bigImageView->frame().maxY() + 5, 100, 15}, 12, "686868");
  _descrptionLB = makeFineCellLabel({3, _bookNameLabel->frame().maxY(), h, 15}, 10, "b8b4b3");
  _skipIV = ui::ImageView::create(ui::Rect{h - 30, _bookNameLabel->frame().y(), 30, 15});
  _skipIV->setBackgroundColor(graphics::Color::rgb255(255, 0, 0));
  // Ends 2 past the picture's right edge: at a screen width of 360 it is 46.5 wide and runs from
  // 121.5 to 168.
  _updateIV = ui::ImageView::create(ui::Rect{h - 93 * u + 2, 0, 93 * u, 92 * u});
  _updateIV->setAccessibilityIdentifier("fineUpdateBadge");
  // Later views lie above earlier ones, so the badge must come after the picture it overlaps.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{_bigImageView, _bookNameLabel,
                                                                            _descrptionLB, _skipIV, _updateIV}) {
    contentView()->addSubview(view);
  }
}
