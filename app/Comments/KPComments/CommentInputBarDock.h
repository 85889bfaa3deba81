// Docks a comment input bar along the bottom of the main screen, on the tab
// bar controller's view, else on the navigation controller's, else on the
// screen's own view, and sends what is typed into it to the screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class ViewController;
}
class CommentPlugInTabBarView;

class CommentInputBarDock {
 public:
  static void dock(ui::ViewController& screen, const std::shared_ptr<CommentPlugInTabBarView>& bar, double height,
                   std::function<void(const std::string&)> post);
};
