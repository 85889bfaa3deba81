/*
 * Builds a tile's picture and caption once, when the cell is created, and gives the item size that
 * the grids hand to their layouts. Lengths scale with the screen width in units of 1/720, and the
 * subviews use the same tileSide as the item size, so cell and content stay in step.
 */
#include "app/Ranking/Class/ClassificationCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Ranking/RankingRows.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<ClassificationCell> ClassificationCell::create(const ui::Rect& frame) {
  std::shared_ptr<ClassificationCell> cell(new ClassificationCell(frame));
  cell->layoutMySubViews();
  return cell;
}

// Three tiles and the grids' right inset of 22 W / 720 fill the width exactly: for W = 360 the
// inset is 11, the side 349 / 3 ≈ 116.33, and 349 + 11 = 360.
double ClassificationCell::tileSide(double screenWidth) { return (screenWidth - 22 * screenWidth / 720) / 3; }

ui::Size ClassificationCell::tileSize(double screenWidth) {
  const double side = tileSide(screenWidth);
  return {side, side + 48 * screenWidth / 720};
}

// Sizes come from the screen width, not from the cell's frame, so an empty frame at creation does
// no harm.
void ClassificationCell::layoutMySubViews() {
  const double width = RankingRows::screenWidth();
  const double side = tileSide(width);
  _imageViewBack = ui::ImageView::create({0, 0, side, side});
  _imageViewBack->setClipsToBounds(true);
  _imageViewBack->layer()->setCornerRadius(5);
  _imageViewBack->setAccessibilityIdentifier("classTilePicture");
  const double labelWidth = 125 * width / 720;
  // The name takes the band under the picture, clear of its bottom edge.
  _labelTitle = ui::Label::create({(side - labelWidth) / 2, side, labelWidth, 48 * width / 720});
  _labelTitle->setTextAlignment(graphics::TextAlignment::center);
  _labelTitle->setFont(graphics::Font::systemFont(13));
  _labelTitle->setTextColor(UIColorUtilitys::changeColorToRGB("686868"));
  _labelTitle->setAccessibilityIdentifier("classTileName");
  contentView()->addSubview(_imageViewBack);
  contentView()->addSubview(_labelTitle);
}
