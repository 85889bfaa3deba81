#include "app/Comments/KPComments/CommentInputBarDock.h"

#include "app/Comments/CommentPlugInTabBarView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

void CommentInputBarDock::dock(ui::ViewController& screen, const std::shared_ptr<CommentPlugInTabBarView>& bar,
                               double height, std::function<void(const std::string&)> post) {
  const ui::Rect bounds = ui::Screen::mainScreen().bounds();
  bar->setFrame({0, bounds.height() - height, bounds.width(), height});
  bar->setGoToCommentButtonBlock(std::move(post));
  std::shared_ptr<ui::View> host;
  if (auto tabs = screen.tabBarController()) host = tabs->view();
  else if (auto navigation = screen.navigationController()) host = navigation->view();
  else host = screen.view();
  host->addSubview(bar);
}
