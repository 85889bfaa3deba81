#include "app/Comments/KPComments/CommentsViewController.h"

std::shared_ptr<CommentsViewController> CommentsViewController::create() {
  return std::shared_ptr<CommentsViewController>(new CommentsViewController());
}

void CommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("全部评论");
}
