/*
 * Builds, inspects and clears UI state for tests, on top of process-wide singletons such as the
 * device, keyboard and application. A test starts from a reset, gets a laid out key window from
 * makeWindow, and then asks which controller is in front or writes the window to a picture. Since
 * the singletons outlive any one window, what a test leaves in them lasts until the next reset.
 */
#include "platform/ui/testing/WindowDriver.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/DeviceEvents.h"
#include "platform/ui/AlertBaseView.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Time.h"

namespace ui::testing {

void resetUIState() {
  // Resigning comes first, so whatever it changes in the keyboard or application is cleared by the
  // resets after it.
  if (Responder::currentFirstResponder()) Responder::currentFirstResponder()->resignFirstResponder();
  EventDispatcher::shared().reset();
  Keyboard::shared().resetForTesting();
  StatusHUD::resetForTesting();
  AlertBaseView::resetForTesting();
  Application::resetForTesting();
  foundation::Device::resetForTesting();
  foundation::DeviceEvents::resetForTesting();
}

std::shared_ptr<Window> makeWindow(std::shared_ptr<ViewController> root, foundation::Size screenSize) {
  // The screen size is set before the window exists, so code reading the device during layout
  // finds the window's own size.
  foundation::Device::current().setScreenSize(screenSize);
  std::shared_ptr<Window> window = Window::create(foundation::Rect(foundation::Point{}, screenSize));
  window->setRootViewController(std::move(root));
  window->makeKeyAndVisible();
  window->layoutIfNeeded();
  runUntilIdle();
  return window;
}

std::shared_ptr<ViewController> visibleViewController(const Window& window) {
  std::shared_ptr<ViewController> controller = window.rootViewController();
  while (controller) {
    // Presentation is checked before containment at each level. A controller being dismissed is
    // passed over, so its presenter already counts as visible; the self-check keeps the walk from
    // looping on one controller.
    if (std::shared_ptr<ViewController> presented = controller->presentedViewController();
        presented && presented != controller && !presented->isBeingDismissed()) {
      controller = presented;
      continue;
    }
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller)) {
      std::shared_ptr<ViewController> top = navigation->topViewController();
      // An empty container is itself the answer.
      if (!top) return controller;
      controller = top;
      continue;
    }
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(controller)) {
      std::shared_ptr<ViewController> selected = tabs->selectedViewController();
      if (!selected) return controller;
      controller = selected;
      continue;
    }
    return controller;
  }
  // Reached only when the window has no root controller.
  return nullptr;
}

bool renderWindowToPNG(const std::shared_ptr<Window>& window, const std::filesystem::path& path, double scale) {
  if (!window) return false;
  return renderToPNG(window, path, scale);
}

}  // namespace ui::testing
