/*
 * Shows the stored title when the view loads, so setViewControllerTitle has to be called before
 * then.
 */
#include "app/Class/KPClassViewController.h"

std::shared_ptr<KPClassViewController> KPClassViewController::create() {
  return std::shared_ptr<KPClassViewController>(new KPClassViewController());
}

void KPClassViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView(_viewControllerTitle);
}
