#include "app/Comments/TMComments/TMCommentsBaseControler.h"

std::shared_ptr<TMCommentsBaseControler> TMCommentsBaseControler::create() {
  return std::shared_ptr<TMCommentsBaseControler>(new TMCommentsBaseControler());
}

void TMCommentsBaseControler::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("评论");
}
