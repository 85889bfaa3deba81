// The view a screen's comment input bar lies on: the tab bar controller's
// view, so the bar covers the tab bar; without one the navigation
// controller's; a screen on its own, its own view.
#pragma once

#include <memory>

namespace ui {
class View;
class ViewController;
}  // namespace ui

namespace CommentInputBarHost {

std::shared_ptr<ui::View> hostView(ui::ViewController& screen);

}  // namespace CommentInputBarHost
