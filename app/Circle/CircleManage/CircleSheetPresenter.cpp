/*
 * Finds the controller on screen and uses it both for the offline toast and for presenting a
 * sheet. Without one, presenting fails, while the offline check still refuses and only leaves out
 * its toast.
 */
#include "app/Circle/CircleManage/CircleSheetPresenter.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

std::shared_ptr<ui::ViewController> CircleSheetPresenter::getCurrentVC() {
  auto application = ui::Application::shared();
  auto window = application->keyWindow();
  // If no window is at the normal level, the loop changes nothing and the key window, if there is
  // one, is used after all.
  if (!window || window->windowLevel() != ui::Window::kLevelNormal) {
    for (const auto& candidate : application->windows()) {
      if (candidate->windowLevel() == ui::Window::kLevelNormal) {
        window = candidate;
        break;
      }
    }
  }
  if (!window) return nullptr;
  if (!window->subviews().empty()) {
    // A controller's own view has that controller as its next responder; for a plain view the cast
    // gives null.
    if (auto owner = std::dynamic_pointer_cast<ui::ViewController>(window->subviews().front()->nextResponder())) {
      return owner;
    }
  }
  return window->rootViewController();
}

bool CircleSheetPresenter::refusesWhenOffline() {
  if (UIViewControllerKP_helper::getNetWorkStaus() != 0) return false;
  if (auto screen = getCurrentVC()) {
    UIViewControllerKP_helper::showMessage(*screen, UIViewControllerKP_helper::kOfflineText);
  }
  return true;
}

bool CircleSheetPresenter::present(const std::shared_ptr<ui::ViewController>& sheet) {
  auto screen = getCurrentVC();
  if (!screen) return false;
  screen->presentViewController(sheet, true);
  return true;
}
