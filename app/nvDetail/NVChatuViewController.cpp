#include "app/nvDetail/NVChatuViewController.h"

#include "platform/graphics/Color.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<NVChatuViewController> NVChatuViewController::create() {
  return std::shared_ptr<NVChatuViewController>(new NVChatuViewController());
}

void NVChatuViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(bookName);
  view()->setBackgroundColor(graphics::Color::black());
  _pictureView = ui::ImageView::create(view()->bounds());
  _pictureView->setContentMode(ui::ContentMode::scaleAspectFit);
  view()->addSubview(_pictureView);
  if (currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < bigPicArray.size()) {
    net::ImageViewLoader::setImageWithURL(_pictureView, bigPicArray[static_cast<std::size_t>(currentIndex)]);
  }
}
