/*
 * Shows a collected comic as a cover above its title. create builds the two subviews once the cell
 * exists; the content view owns them and the cell keeps weak references. layoutSubviews derives
 * both frames from the content's width.
 */
#include "app/Shared/Collection/KPCollectionCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPCollectionCell> KPCollectionCell::create(const ui::Rect& frame) {
  std::shared_ptr<KPCollectionCell> cell(new KPCollectionCell(frame));
  cell->buildViews();
  return cell;
}

void KPCollectionCell::buildViews() {
  auto cover = ui::ImageView::create(ui::Rect{});
  cover->setContentMode(ui::ContentMode::scaleAspectFill);
  cover->setClipsToBounds(true);
  contentView()->addSubview(cover);
  _imageView = cover;
  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(12));
  title->setTextColor(graphics::Color::black());
  contentView()->addSubview(title);
  _titleLabel = title;
  // Called directly so that the subviews have frames before the first layout pass.
  layoutSubviews();
}

void KPCollectionCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect content = contentView()->bounds();
  // A content area 90 wide and 150 high gives a cover 120 high and leaves 30 for the title; if it
  // is shorter than the cover, the title's height is 0.
  const double coverHeight = content.width() * 4 / 3;
  if (auto cover = imageView()) cover->setFrame({0, 0, content.width(), coverHeight});
  if (auto title = titleLabel()) {
    title->setFrame({0, coverHeight, content.width(), std::max(0.0, content.height() - coverHeight)});
  }
}

void KPCollectionCell::setCaseItem(const BookCaseItem& caseItem) {
  auto cover = imageView();
  const double width = contentView()->bounds().width();
  // The size passed here repeats the 4:3 height of layoutSubviews, so both have to change
  // together.
  UIImageViewWebImageClip::setImageWithURLStr(*cover, caseItem.thumb, graphics::Image::named("icon_cover"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), {width, width * 4 / 3});
  titleLabel()->setText(caseItem.title);
}
