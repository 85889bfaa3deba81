#include "app/Comments/KPComments/AuthorCommentsViewController.h"

std::shared_ptr<AuthorCommentsViewController> AuthorCommentsViewController::create() {
  return std::shared_ptr<AuthorCommentsViewController>(new AuthorCommentsViewController());
}

void AuthorCommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("作者专区");
}
