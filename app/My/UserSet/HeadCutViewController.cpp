/*
 * Fills the view with one picture, read once as the view loads, so setPicImage has to be called
 * before then.
 */
#include "app/My/UserSet/HeadCutViewController.h"

#include "platform/ui/ImageView.h"

std::shared_ptr<HeadCutViewController> HeadCutViewController::create() {
  return std::shared_ptr<HeadCutViewController>(new HeadCutViewController());
}

void HeadCutViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  auto picture = ui::ImageView::create(view()->frame());
  picture->setImage(_picImage);
  picture->setAccessibilityIdentifier("headCut.picture");
  view()->addSubview(picture);
}
