/*
 * Shows one view at a time along the bottom edge of the screen, in a window with its own level.
 * showInputView() swaps out the earlier view and places or slides in the new one; hideInputView()
 * removes it and hides the window. The window refers to the view weakly, so it locks and checks
 * the reference before use.
 */
#include "platform/ui/InputViewWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<InputViewWindow> InputViewWindow::create() {
  std::shared_ptr<InputViewWindow> window(new InputViewWindow());
  Application::shared()->windowWasCreated(window);
  return window;
}

InputViewWindow::InputViewWindow() : Window(Screen::mainScreen().bounds()) { setWindowLevel(kLevel); }

Rect InputViewWindow::frameFor(const View& view) {
  const Rect screen = Screen::mainScreen().bounds();
  // A view 300 high on a 390 x 844 screen gets y 544 and width 390.
  const double height = view.frame().height();
  return {0, screen.height() - height, screen.width(), height};
}

void InputViewWindow::showInputView(const std::shared_ptr<View>& view, bool animated, double duration) {
  if (!view) {
    hideInputView();
    return;
  }
  setFrame(Screen::mainScreen().bounds());
  auto old = _inputView.lock();
  if (old && old != view && old->superview().get() == this) old->removeFromSuperview();
  const Rect end = frameFor(*view);
  // Worked out before addSubview(), which makes this window the superview; a view already shown
  // here just takes its new frame.
  const bool slides = animated && view->superview().get() != this;
  if (view->superview().get() != this) addSubview(view);
  _inputView = view;
  setVisible(true);
  if (!slides) {
    view->setFrame(end);
    return;
  }
  view->setFrame({end.x(), bounds().height(), end.width(), end.height()});
  std::weak_ptr<View> weakView = view;
  View::animate(duration, [weakView, end] {
    if (auto shown = weakView.lock()) shown->setFrame(end);
  });
}

void InputViewWindow::hideInputView() {
  // A view that has since moved to another parent is left there.
  if (auto shown = _inputView.lock(); shown && shown->superview().get() == this) shown->removeFromSuperview();
  _inputView.reset();
  setVisible(false);
}

std::shared_ptr<View> InputViewWindow::hitTest(Point point, const Event* event) {
  auto hit = Window::hitTest(point, event);
  // Outside the input view the touch belongs to the windows below.
  return hit.get() == this ? nullptr : hit;
}

}  // namespace ui
