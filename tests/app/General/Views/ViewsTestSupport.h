// Shared set-up of the shared-view tests: a fresh main loop on a manual
// clock, fresh UI state, a temporary sandbox, and the app delegate with its
// window showing a root screen (375 x 667 unless a test makes another).
#pragma once

#include <memory>
#include <string>

#include "app/Shell/AppDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

class AppWindowFixture : public MainLoopFixture {
 protected:
  AppWindowFixture() {
    delegate = AppDelegate::create();
    ui::Application::shared()->setDelegate(delegate);
    showRoot(ui::ViewController::create());
  }

  // Puts root on a new key window of the given screen size, as the app's window.
  void showRoot(std::shared_ptr<ui::ViewController> root, foundation::Size screen = {375, 667}) {
    rootController = root;
    window = ui::testing::makeWindow(std::move(root), screen);
    delegate->setWindow(window);
  }

  // A screen inside a navigation controller on the window.
  std::shared_ptr<ui::ViewController> showScreenInNavigation(foundation::Size screen = {375, 667}) {
    auto screenController = ui::ViewController::create();
    showRoot(ui::NavigationController::create(screenController), screen);
    return screenController;
  }

 private:
  ui::testing::UIStateReset _uiState;
  testsupport::TemporarySandbox _sandbox;

 protected:
  std::shared_ptr<AppDelegate> delegate;
  std::shared_ptr<ui::ViewController> rootController;
  std::shared_ptr<ui::Window> window;
};
