#include "app/Comments/TMComments/TMCommentsDetailControler.h"

std::shared_ptr<TMCommentsDetailControler> TMCommentsDetailControler::create() {
  return std::shared_ptr<TMCommentsDetailControler>(new TMCommentsDetailControler());
}

void TMCommentsDetailControler::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("评论详情");
}
