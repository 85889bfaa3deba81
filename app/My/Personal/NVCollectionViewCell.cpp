/*
 * Builds a cover and a title label, places them from the cell's size and fills them from a novel
 * record. create builds the views once the object is complete; setCaseModel can then be called
 * again for each reuse.
 */
#include "app/My/Personal/NVCollectionViewCell.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// A 160-point width gives a cover 96 high; layout and image loading share this rule.
double coverHeight(double width) { return width * 3 / 5; }

}  // namespace

std::shared_ptr<NVCollectionViewCell> NVCollectionViewCell::create(const ui::Rect& frame) {
  std::shared_ptr<NVCollectionViewCell> cell(new NVCollectionViewCell(frame));
  cell->buildViews();
  return cell;
}

void NVCollectionViewCell::buildViews() {
  auto cover = ui::ImageView::create(ui::Rect{});
  cover->setContentMode(ui::ContentMode::scaleAspectFill);
  cover->setClipsToBounds(true);
  contentView()->addSubview(cover);
  // The member is weak, so the content view has to own the image view before the local pointer
  // goes away.
  _thumbImageView = cover;
  auto title = ui::Label::create();
  title->setFont(graphics::Font::systemFont(12));
  title->setTextAlignment(graphics::TextAlignment::left);
  title->setTextColor(UIColorUtilitys::changeColorToRGB("1e1e1e"));
  contentView()->addSubview(title);
  _titleLabel = title;
  layoutSubviews();
}

void NVCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect content = contentView()->bounds();
  const double cover = coverHeight(bounds().width());
  if (auto thumb = thumbImageView()) thumb->setFrame({0, 0, content.width(), cover});
  // A cell lower than its cover would give a negative title height. At width 160, a height of 120
  // leaves 24 for the title, while 90 gives 0.
  if (auto title = titleLabel()) title->setFrame({0, cover, content.width(), std::max(0.0, content.height() - cover)});
}

void NVCollectionViewCell::setCaseModel(const NVCaseModel& caseModel) {
  const double width = bounds().width();
  UIImageViewWebImageClip::setImageWithURLStr(*thumbImageView(), foundation::stringValue(caseModel.thumb),
                                              graphics::Image::named("icon_cover"), 4, 0.5,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), {width, coverHeight(width)});
  titleLabel()->setText(foundation::stringValue(caseModel.title));
}
