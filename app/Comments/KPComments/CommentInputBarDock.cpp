/*
 * Places the bar at the bottom of the main screen and wires its post callback before adding it to
 * the host view.
 */
#include "app/Comments/KPComments/CommentInputBarDock.h"

#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/KPComments/CommentInputBarHost.h"
#include "platform/ui/Screen.h"

void CommentInputBarDock::dock(ui::ViewController& screen, const std::shared_ptr<CommentPlugInTabBarView>& bar,
                               double height, std::function<void(const std::string&)> post) {
  const ui::Rect bounds = ui::Screen::mainScreen().bounds();
  // On a screen 800 high, a bar of height 50 starts at y 750.
  bar->setFrame({0, bounds.height() - height, bounds.width(), height});
  bar->setGoToCommentButtonBlock(std::move(post));
  CommentInputBarHost::hostView(screen)->addSubview(bar);
}
