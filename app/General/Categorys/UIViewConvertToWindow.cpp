/*
 * Climbs the view tree from a view's superview, converting the point one level at a time, until
 * the next level up has the app window's frame or the tree ends.
 */
#include "app/General/Categorys/UIViewConvertToWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

foundation::Point UIViewConvertToWindow::convertToWindowFromView(const ui::View& view, foundation::Point point) {
  auto delegate = ui::Application::shared()->delegate();
  // Without a delegate or window the climb runs to the root. A view without a superview gets its
  // point back unchanged.
  auto window = delegate ? delegate->window() : nullptr;
  std::shared_ptr<ui::View> superview = view.superview();
  while (superview) {
    auto grandparent = superview->superview();
    // A view not (yet) in a full-size root ends the climb at its root.
    if (!grandparent) return point;
    if (window && grandparent->frame() == window->frame()) return point;
    point = superview->convertPoint(point, grandparent.get());
    superview = grandparent;
  }
  return point;
}
