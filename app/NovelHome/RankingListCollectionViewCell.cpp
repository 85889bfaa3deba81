/*
 * Builds a book cell in two steps: the factory constructs it, then lays out a cover with a
 * position label and a title label side by side beneath it. The texts set here are placeholders,
 * and the owner fills the views through the accessors.
 */
#include "app/NovelHome/RankingListCollectionViewCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<RankingListCollectionViewCell> RankingListCollectionViewCell::create(const foundation::Rect& frame) {
  std::shared_ptr<RankingListCollectionViewCell> cell(new RankingListCollectionViewCell(frame));
  cell->build();
  return cell;
}

RankingListCollectionViewCell::RankingListCollectionViewCell(const foundation::Rect& frame)
    : ui::CollectionViewCell(frame) {}

void RankingListCollectionViewCell::build() {
  const double u = ui::Screen::mainScreen().bounds().width() / 720;
  _topImageView = ui::ImageView::create(ui::Rect{0, 0, 225 * u, 137 * u});
  _topImageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _topImageView->setClipsToBounds(true);
  _numberLabel = ui::Label::create({0, 137 * u, 20, 46 * u});
  _numberLabel->setFont(graphics::Font::named("Helvetica-Bold", 14));
  _numberLabel->setTextColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _numberLabel->setTextAlignment(graphics::TextAlignment::left);
  _numberLabel->setText("1");
  // The title starts 5 points inside the number label's 20-point frame. On a 360-point screen u is
  // 0.5, so it runs from 15 to 107.5 under a 112.5-point cover.
  _bookNameLabel = ui::Label::create({_numberLabel->frame().maxX() - 5, 137 * u, 225 * u - 20, 46 * u});
  _bookNameLabel->setFont(graphics::Font::systemFont(12));
  _bookNameLabel->setTextColor(UIColorUtilitys::changeColorToRGB("686868"));
  _bookNameLabel->setTextAlignment(graphics::TextAlignment::left);
  _bookNameLabel->setText("小说");
  contentView()->addSubview(_topImageView);
  contentView()->addSubview(_numberLabel);
  contentView()->addSubview(_bookNameLabel);
}
