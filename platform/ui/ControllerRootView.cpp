/*
 * A controller's root view that wraps each layout pass in the controller's will and did layout
 * callbacks.
 */
#include "platform/ui/ControllerRootView.h"

#include "platform/ui/ViewController.h"

namespace ui {

std::shared_ptr<ControllerRootView> ControllerRootView::create(const Rect& frame,
                                                               std::weak_ptr<ViewController> controller) {
  return std::shared_ptr<ControllerRootView>(new ControllerRootView(frame, std::move(controller)));
}

ControllerRootView::ControllerRootView(const Rect& frame, std::weak_ptr<ViewController> controller)
    : View(frame), _controller(std::move(controller)) {}

void ControllerRootView::layoutSubviews() {
  // The controller is held weakly and locked once, so it stays alive from the first callback to
  // the second; if it is gone, layout runs without them.
  std::shared_ptr<ViewController> controller = _controller.lock();
  if (controller) controller->viewWillLayoutSubviews();
  View::layoutSubviews();
  if (controller) controller->viewDidLayoutSubviews();
}

}  // namespace ui
