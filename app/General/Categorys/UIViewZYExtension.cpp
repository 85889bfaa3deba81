/*
 * Tests the view's own state first, then compares its frame, in key window coordinates, with the
 * window's bounds.
 */
#include "app/General/Categorys/UIViewZYExtension.h"

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

bool UIViewZYExtension::isShowingOnKeyWindow(const ui::View& view) {
  const std::shared_ptr<ui::Window> keyWindow = ui::Application::shared()->keyWindow();
  if (!keyWindow || view.isHidden() || view.alpha() <= 0.01) return false;
  if (view.window() != keyWindow) return false;
  const std::shared_ptr<ui::View> superview = view.superview();
  // A frame is expressed in the superview's coordinates, so the superview does the conversion;
  // without one the frame is used as it stands.
  const foundation::Rect frame =
      superview ? superview->convertRect(view.frame(), keyWindow.get()) : view.frame();
  return frame.intersects(keyWindow->bounds());
}
