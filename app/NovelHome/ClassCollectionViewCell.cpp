/*
 * Draws one grid item as a rounded picture above a centred name. build() creates both views
 * without frames, and layoutSubviews() places them from the content view's size, so build() must
 * have run before the first layout.
 */
#include "app/NovelHome/ClassCollectionViewCell.h"
#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kClassCellNameHeight = 24;
constexpr double kClassCellInset = 8;

}  // namespace

std::shared_ptr<ClassCollectionViewCell> ClassCollectionViewCell::create(const ui::Rect& frame) {
  std::shared_ptr<ClassCollectionViewCell> cell(new ClassCollectionViewCell(frame));
  cell->build();
  return cell;
}

ClassCollectionViewCell::ClassCollectionViewCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

void ClassCollectionViewCell::build() {
  _coverIV = ui::ImageView::create(ui::Rect{});
  _coverIV->setContentMode(ui::ContentMode::scaleAspectFill);
  // An aspect-fill picture can be larger than its frame; clipping cuts the overflow and lets the
  // corner radius show.
  _coverIV->setClipsToBounds(true);
  _coverIV->setBackgroundColor(UIColorUtilitys::changeColorToRGB("e5e5e5"));
  _coverIV->layer()->setCornerRadius(4);
  _markNamaLB = ui::Label::create();
  _markNamaLB->setFont(graphics::Font::systemFont(13));
  _markNamaLB->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _markNamaLB->setTextAlignment(graphics::TextAlignment::center);
  contentView()->addSubview(_coverIV);
  contentView()->addSubview(_markNamaLB);
}

void ClassCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  // The inset is taken off twice, once for each side: a width of 116 gives side 108 and a picture
  // 100 wide, from 8 to 108.
  const double side = std::max(0.0, bounds.width() - kClassCellInset);
  _coverIV->setFrame({kClassCellInset, kClassCellInset, side - kClassCellInset,
                      std::max(0.0, bounds.height() - kClassCellNameHeight - kClassCellInset)});
  // The name takes the bottom 24: at height 140 the picture runs from 8 to 116 and the name from
  // 116 to 140.
  _markNamaLB->setFrame({0, bounds.height() - kClassCellNameHeight, bounds.width(), kClassCellNameHeight});
}
