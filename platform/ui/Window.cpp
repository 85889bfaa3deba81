/*
 * Ties a window to the application and to its root controller. Creation registers the window with
 * the application, and key status is kept there, not here. Swapping the root controller and
 * showing or hiding the window both wrap their change in a begin/end appearance pair, so the
 * controller hears of it from either path. Layout keeps the root view at the window's bounds.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace ui {

std::shared_ptr<Window> Window::create() { return create(Screen::mainScreen().bounds()); }

std::shared_ptr<Window> Window::create(const Rect& frame) {
  std::shared_ptr<Window> window(new Window(frame));
  Application::shared()->windowWasCreated(window);
  return window;
}

Window::Window(const Rect& frame) : View(frame) { setHidden(true); }

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == _rootViewController) return;
  // Holds a reference to the window until the method returns, in case the appearance calls drop
  // the last outside one.
  auto protector = sharedView();
  std::shared_ptr<ViewController> old = std::move(_rootViewController);
  _rootViewController = std::move(controller);
  if (old) {
    bool wasVisible = old->isVisible();
    if (wasVisible) old->beginAppearanceTransition(false, false);
    // A view that has since moved to another parent is left where it is.
    if (auto view = old->viewIfLoaded(); view && view->superview().get() == this) view->removeFromSuperview();
    if (wasVisible) old->endAppearanceTransition();
  }
  if (!_rootViewController) return;
  std::shared_ptr<View> view = _rootViewController->view();
  view->setFrame(bounds());
  view->setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
  // Index 0 puts the root view beneath overlays already added to the window.
  insertSubview(view, 0);
  if (isVisible()) {
    _rootViewController->beginAppearanceTransition(true, false);
    view->layoutIfNeeded();
    _rootViewController->endAppearanceTransition();
  }
}

void Window::makeKeyAndVisible() {
  makeKey();
  setVisible(true);
}

void Window::makeKey() { Application::shared()->setKeyWindow(std::static_pointer_cast<Window>(sharedView())); }

bool Window::isKeyWindow() const { return Application::shared()->keyWindow().get() == this; }

void Window::setVisible(bool visible) {
  if (visible == isVisible()) return;
  auto protector = sharedView();
  // Editing ends while the window is still shown, before the controller starts to disappear.
  if (!visible) endEditing(true);
  setHidden(!visible);
  if (!_rootViewController) return;
  _rootViewController->beginAppearanceTransition(visible, false);
  // Layout runs between begin and end, so the views have their frames when the appearance
  // completes.
  if (visible) layoutIfNeeded();
  _rootViewController->endAppearanceTransition();
}

std::shared_ptr<Responder> Window::nextResponder() const { return Application::shared(); }

std::shared_ptr<Responder> Window::firstResponder() const {
  std::shared_ptr<Responder> responder = Responder::currentFirstResponder();
  auto view = std::dynamic_pointer_cast<View>(responder);
  // A first responder that is not a view gives nullptr, as does one in another window.
  return view && view->isDescendantOf(this) ? responder : nullptr;
}

void Window::layoutSubviews() {
  View::layoutSubviews();
  if (!_rootViewController) return;
  std::shared_ptr<View> view = _rootViewController->viewIfLoaded();
  if (view && view->superview().get() == this) view->setFrame(bounds());
}

}  // namespace ui
