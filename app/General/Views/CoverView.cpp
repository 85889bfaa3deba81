/*
 * Shows one guide picture and decides in hitTest() how a touch ends it. The creation path checks
 * the key first, so a guide already marked builds no view and yields nullptr.
 */
#include "app/General/Views/CoverView.h"

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

std::shared_ptr<CoverView> CoverView::create() {
  if (!systemSupportsOverlays()) return nullptr;
  std::shared_ptr<CoverView> view(new CoverView(ui::Screen::mainScreen().bounds()));
  view->setBackgroundColor(graphics::Color::clear());
  return view;
}

std::shared_ptr<CoverView> CoverView::getInstanceWithCoverIamge(const std::string& imageName, const ui::Rect& frame,
                                                                const std::string& key, bool spaceTapGesEnable) {
  if (NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(key)) return nullptr;
  auto view = create();
  if (!view) return nullptr;
  view->setKey(key);
  view->setSpaceTapGesEnable(spaceTapGesEnable);
  view->setCoverIamge(imageName, frame);
  return view;
}

void CoverView::setCoverIamge(const std::string& imageName, const ui::Rect& frame) {
  auto picture = ui::ImageView::create(frame);
  picture->setImage(graphics::Image::named(imageName));
  picture->setUserInteractionEnabled(true);
  addSubview(picture);
}

std::shared_ptr<ui::View> CoverView::hitTest(ui::Point point, const ui::Event* event) {
  auto hit = ui::View::hitTest(point, event);
  if (!hit) return nullptr;
  auto self = sharedView();
  // The hit is the view itself when the touch missed the picture. Returning nullptr after exit()
  // leaves the touch to whatever lies underneath.
  if (hit == self && _spaceTapGesEnable) {
    exit();
    return nullptr;
  }
  // The front subview is the picture that was added first. Here the hit is returned, so the touch
  // stays with the picture; the empty() test guards front().
  if (!subviews().empty() && hit == subviews().front()) {
    exit();
    return hit;
  }
  // Away for this time only: the key stays unmarked.
  hit->removeFromSuperview();
  return nullptr;
}
