#include "app/Comments/KPComments/CommentReplyViewController.h"

std::shared_ptr<CommentReplyViewController> CommentReplyViewController::create() {
  return std::shared_ptr<CommentReplyViewController>(new CommentReplyViewController());
}

void CommentReplyViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("评论详情");
}
