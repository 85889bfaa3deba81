/*
 * Tests the tab bar controller first and the navigation controller second, so a screen that has
 * both gets the tab bar controller's view.
 */
#include "app/Shared/CommentKit/KPComments/CommentInputBarHost.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

namespace CommentInputBarHost {

std::shared_ptr<ui::View> hostView(ui::ViewController& screen) {
  if (auto tabs = screen.tabBarController()) return tabs->view();
  if (auto navigation = screen.navigationController()) return navigation->view();
  return screen.view();
}

}  // namespace CommentInputBarHost
