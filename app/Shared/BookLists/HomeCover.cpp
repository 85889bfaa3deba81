/*
 * Makes cover image views with a common look and loads pictures into them, with a placeholder
 * picture handed to the loader.
 */
#include "app/Shared/BookLists/HomeCover.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

std::shared_ptr<ui::ImageView> HomeCover::makeCoverView() {
  auto view = ui::ImageView::create(ui::Rect{});
  view->setContentMode(ui::ContentMode::scaleAspectFill);
  view->setClipsToBounds(true);
  view->setBackgroundColor(UIColorUtilitys::changeColorToRGB("e5e5e5"));
  view->layer()->setCornerRadius(4);
  return view;
}

void HomeCover::load(const std::shared_ptr<ui::ImageView>& coverView, const std::string& url) {
  if (!coverView) return;
  if (url.empty()) {
    // A reused view may still be waiting for its previous picture; without the cancel that picture
    // could arrive later and cover the grey.
    net::ImageViewLoader::cancelImageDownloadTask(*coverView);
    coverView->setImage(nullptr);
    return;
  }
  net::ImageViewLoader::setImageWithURL(coverView, url, graphics::Image::named("icon_cover_home01"));
}
