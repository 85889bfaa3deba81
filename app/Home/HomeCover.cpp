#include "app/Home/HomeCover.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ui::ImageView> HomeCover::makeCoverView() {
  auto view = ui::ImageView::create(ui::Rect{});
  view->setContentMode(ui::ContentMode::scaleAspectFill);
  view->setClipsToBounds(true);
  view->setBackgroundColor(UIColorUtilitys::changeColorToRGB("e5e5e5"));
  view->layer()->setCornerRadius(4);
  return view;
}

std::shared_ptr<const graphics::Image> HomeCover::sizedToFill(const std::shared_ptr<const graphics::Image>& picture,
                                                             ui::Size viewSize, double scale) {
  if (!picture || picture->isEmpty() || picture->isAnimated() || !(viewSize.width > 0) || !(viewSize.height > 0) ||
      !(scale > 0)) {
    return picture;
  }
  const double fill = std::max(viewSize.width * scale / picture->pixelWidth(),
                               viewSize.height * scale / picture->pixelHeight());
  if (fill >= 1) return picture;
  const int width = std::max(1, static_cast<int>(std::lround(picture->pixelWidth() * fill)));
  const int height = std::max(1, static_cast<int>(std::lround(picture->pixelHeight() * fill)));
  auto sized = picture->resizedTo(width, height, scale);
  return sized ? sized : picture;
}

void HomeCover::load(const std::shared_ptr<ui::ImageView>& coverView, const std::string& url) {
  if (!coverView) return;
  if (url.empty()) {
    net::ImageViewLoader::cancelImageDownloadTask(*coverView);
    coverView->setImage(nullptr);
    return;
  }
  // Shown at once, then at the size the view fills: drawing a list of
  // covers then copies pixels instead of filtering every cover down. The
  // sizing waits for the first frame, which covers are never in, and for the
  // cell's layout; it is skipped when another picture came meanwhile.
  std::weak_ptr<ui::ImageView> weakView = coverView;
  net::ImageViewLoader::setImageWithRequest(
      coverView, net::Request(url), graphics::Image::named("icon_cover_home01"),
      [weakView](const net::Request&, const net::Response&, std::shared_ptr<const graphics::Image> picture) {
        auto view = weakView.lock();
        if (!view) return;
        view->setImage(picture);
        ui::Application::shared()->afterFirstFrame([weakView, picture] {
          auto view = weakView.lock();
          if (view && view->image() == picture) {
            view->setImage(HomeCover::sizedToFill(picture, view->bounds().size, ui::Screen::mainScreen().scale()));
          }
        });
      },
      nullptr);
}
