#include "app/Comments/KPComments/ChapterCommentsViewController.h"

std::shared_ptr<ChapterCommentsViewController> ChapterCommentsViewController::create() {
  return std::shared_ptr<ChapterCommentsViewController>(new ChapterCommentsViewController());
}

void ChapterCommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("章节评论");
}
