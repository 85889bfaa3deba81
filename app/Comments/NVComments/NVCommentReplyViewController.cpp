#include "app/Comments/NVComments/NVCommentReplyViewController.h"

std::shared_ptr<NVCommentReplyViewController> NVCommentReplyViewController::create() {
  return std::shared_ptr<NVCommentReplyViewController>(new NVCommentReplyViewController());
}

void NVCommentReplyViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("评论详情");
}
