#include "app/Home/HomeCover.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/NetError.h"
#include "platform/net/Request.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

namespace {

// A keep-alive connection that the server closed as it was reused comes
// back empty; the picture is asked for once more on a new connection.
void loadPicture(const std::shared_ptr<ui::ImageView>& coverView, const std::string& url, bool retry) {
  std::weak_ptr<ui::ImageView> weak = coverView;
  net::ImageDownloader::Failure failure;
  if (retry) {
    failure = [weak, url](const net::Request&, const net::Response&, const net::NetError& error) {
      auto view = weak.lock();
      if (view && error.code == net::NetErrorCode::NetworkConnectionLost) loadPicture(view, url, false);
    };
  }
  net::ImageViewLoader::setImageWithRequest(coverView, net::Request(url), graphics::Image::named("icon_cover_home01"),
                                            nullptr, std::move(failure));
}

}  // namespace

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
    net::ImageViewLoader::cancelImageDownloadTask(*coverView);
    coverView->setImage(nullptr);
    return;
  }
  loadPicture(coverView, url, false);
}
