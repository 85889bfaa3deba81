#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"

std::shared_ptr<AuthorCommentReplyViewController> AuthorCommentReplyViewController::create() {
  return std::shared_ptr<AuthorCommentReplyViewController>(new AuthorCommentReplyViewController());
}

void AuthorCommentReplyViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("评论详情");
}
