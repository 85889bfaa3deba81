/*
 * Stacks a round avatar and a level badge in one view. The two image views are made on first use
 * and added at creation without a size; showUIByDataDic then sizes and fills them from the view's
 * current frame, so the frame has to be set before it is called.
 */
#include "app/General/Views/LevelHeaderView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<LevelHeaderView> LevelHeaderView::create(const ui::Rect& frame) {
  std::shared_ptr<LevelHeaderView> view(new LevelHeaderView(frame));
  view->showUIHUD();
  return view;
}

void LevelHeaderView::showUIHUD() {
  // The avatar goes in first so that the badge draws over it where the two overlap.
  addSubview(headIV());
  addSubview(levelIV());
}

const std::shared_ptr<ui::ImageView>& LevelHeaderView::headIV() {
  if (!_headIV) {
    _headIV = ui::ImageView::create(ui::Rect{});
    _headIV->setUserInteractionEnabled(true);
    _headIV->setClipsToBounds(true);
    _headIV->setContentMode(ui::ContentMode::scaleAspectFit);
  }
  return _headIV;
}

const std::shared_ptr<ui::ImageView>& LevelHeaderView::levelIV() {
  if (!_levelIV) {
    _levelIV = ui::ImageView::create(ui::Rect{});
    _levelIV->setContentMode(ui::ContentMode::scaleAspectFit);
  }
  return _levelIV;
}

void LevelHeaderView::showUIByDataDic(const foundation::Value& data) {
  const double width = frame().width();
  const double height = frame().height();
  headIV()->setFrame({0, 0, width, width});
  UIImageViewWebImageClip::setImageWithURLStr(*headIV(), foundation::stringValue(data, "headURL"),
                                              graphics::Image::named("icon_mine_avatar"), width * 0.5, 0,
                                              UIColorUtilitys::changeColorToRGB("d5d4d7"), {width, width});
  // The badge starts 5 above the avatar's lower edge and ends at the view's bottom: in a 50 by 70
  // view the avatar is 50 by 50 and the badge is 40 by 25 at (5, 45).
  levelIV()->setFrame({5, width - 5, width - 10, height - width + 5});
  const std::string badge = foundation::stringValue(data, "levelImage");
  auto picture = badge.empty() ? nullptr : graphics::Image::named(badge);
  // A missing name or picture sets null, which clears the badge left from the data shown before.
  levelIV()->setImage(picture && !picture->isEmpty() ? picture : nullptr);
}
