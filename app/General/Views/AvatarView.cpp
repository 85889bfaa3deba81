/*
 * Builds a round view from two layers: the view's own layer draws the ring as its border, and a
 * smaller round layer inside it carries the picture.
 */
#include "app/General/Views/AvatarView.h"

#include "app/XFR/KPImagerDownloader.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Layer.h"

std::shared_ptr<AvatarView> AvatarView::create(const ui::Rect& frame) {
  std::shared_ptr<AvatarView> view(new AvatarView(frame));
  view->layoutSublayers();
  net::ImageViewLoader::setSharedImageDownloader(KPImagerDownloader::defaultInstance());
  return view;
}

void AvatarView::layoutSublayers() {
  auto layer = this->layer();
  layer->setMasksToBounds(true);
  layer->setBorderColor(graphics::Color::rgba(1, 1, 1, 0.5));
  layer->setBorderWidth(2);
  layer->setCornerRadius(frame().height() * 0.5);

  _innerLayer = ui::Layer::create();
  const ui::Rect bounds = layer->bounds();
  // The 2-point border takes 2 from each side, hence 4: a 60 by 60 frame gives an inner layer of
  // 56 by 56 with radius 28.
  _innerLayer->setBounds({0, 0, bounds.width() - 4, bounds.height() - 4});
  // Centred in the avatar's own coordinates, wherever the avatar stands.
  _innerLayer->setPosition({bounds.midX(), bounds.midY()});
  _innerLayer->setMasksToBounds(true);
  _innerLayer->setCornerRadius(_innerLayer->bounds().width() * 0.5);
  layer->addSublayer(_innerLayer);
}

void AvatarView::showImage(ImagePtr image) {
  // Until layoutSublayers has run there is no inner layer, and an image given here is dropped.
  if (_innerLayer) _innerLayer->setContents(std::move(image));
}
