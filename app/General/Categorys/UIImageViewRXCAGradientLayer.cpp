/*
 * Builds one gradient layer, sizes and centres it from the view's current bounds, adds it to the
 * view's layer and then fills in colours, stops and direction.
 */
#include "app/General/Categorys/UIImageViewRXCAGradientLayer.h"

#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<ui::GradientLayer> UIImageViewRXCAGradientLayer::cagradientLayerByinputColors(
    ui::ImageView& imageView, std::vector<graphics::Color> colors, std::vector<double> locations,
    foundation::Point startPoint, foundation::Point endPoint) {
  auto gradient = ui::GradientLayer::create();
  const foundation::Rect bounds = imageView.bounds();
  // The size is read once, here; nothing in this function follows later changes of the view's
  // bounds.
  gradient->setFrame({0, 0, bounds.width(), bounds.height()});
  // Centred in the view's own space, so the gradient covers the view wherever it stands.
  gradient->setPosition(bounds.center());
  imageView.layer()->addSublayer(gradient);
  gradient->setColors(std::move(colors));
  gradient->setLocations(std::move(locations));
  gradient->setStartPoint(startPoint);
  gradient->setEndPoint(endPoint);
  return gradient;
}
