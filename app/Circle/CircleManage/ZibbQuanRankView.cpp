/*
 * Stacks a rounded 90 x 90 picture over a one-line centred name. Both have fixed sizes, so the
 * frame passed in sizes only the container.
 */
#include "app/Circle/CircleManage/ZibbQuanRankView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<ZibbQuanRankView> ZibbQuanRankView::initWithFrame(const ui::Rect& frame) {
  auto view = std::shared_ptr<ZibbQuanRankView>(new ZibbQuanRankView(frame));
  view->build();
  return view;
}

ZibbQuanRankView::ZibbQuanRankView(const ui::Rect& frame) : ui::View(frame) {}

void ZibbQuanRankView::build() {
  _thumbView = ui::ImageView::create(ui::Rect{0, 0, 90, 90});
  // Aspect fill lets a picture that isn't square spill over the edges; clipping cuts it to the
  // square and its rounded corners.
  _thumbView->setClipsToBounds(true);
  _thumbView->setContentMode(ui::ContentMode::scaleAspectFill);
  _thumbView->layer()->setCornerRadius(8);
  _thumbView->layer()->setBorderWidth(0.5);
  _thumbView->layer()->setBorderColor(UIColorUtilitys::changeColorToRGB("dfdfdf"));
  addSubview(_thumbView);
  // The picture ends at 90, so the label runs from 102 to 117, within a height of 129.
  _titleLable = ui::Label::create({0, _thumbView->frame().maxY() + 12, 90, 15});
  _titleLable->setTextAlignment(graphics::TextAlignment::center);
  _titleLable->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _titleLable->setFont(graphics::Font::systemFont(13));
  addSubview(_titleLable);
}
