// A fixture base for app screens driven as a user drives them: a fresh
// sandbox, main loop and UI state, a quiet debug log, Wi-Fi, and a window
// whose navigation stack (with an opaque bar, as the app's) starts on a plain
// screen from which the screens are pushed.
//
// The fixture hands over a function that puts back the shared state its
// screens touch; it runs before and after each test. A fixture that owns
// servers closes the window in its destructor, before they stop:
//
//   class ListTest : public NavigationWindowFixture {
//    protected:
//     ListTest() : NavigationWindowFixture(resetListState) {}
//     ~ListTest() override { closeNavigationWindow(); }
//     void SetUp() override {
//       MHXfrSettings::shared().setComicBase(_server.baseURL());
//       showNavigationWindow("漫画");
//     }
//     testsupport::LocalServer _server;
//   };
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/BaseScreens/FatherViewController.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/RepliesInFlight.h"
#include "testing/TemporarySandbox.h"

class NavigationWindowFixture : public MainLoopFixture {
 protected:
  explicit NavigationWindowFixture(std::function<void()> resetState) : _resetState(std::move(resetState)) {
    foundation::DebugLog::setSilenced(true);
    _resetState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~NavigationWindowFixture() override {
    closeNavigationWindow();
    _resetState();
    foundation::DebugLog::setSilenced(false);
  }

  // A new window showing a navigation stack that starts on a plain screen
  // with this title.
  void showNavigationWindow(const std::string& rootTitle) {
    _root = FatherViewController::create(rootTitle);
    _navigation = ui::NavigationController::create(_root);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
  }
  void closeNavigationWindow() {
    _window.reset();
    _navigation.reset();
    _root.reset();
  }

  void push(const std::shared_ptr<ui::ViewController>& screen, bool animated = false) {
    _navigation->pushViewController(screen, animated);
    settle();
  }
  // Long enough for a push or pop to finish.
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.05); }
  // No request of the app is waiting for its answer, pictures and other
  // transfers too.
  bool idle() const { return _repliesInFlight.none(); }
  // Runs the loop until the predicate holds and every reply the app asked
  // for, pictures too, has reached it: a stand-in counts a call before its
  // reply lands.
  bool waitForEveryReply(const std::function<bool()>& predicate) {
    return runUntilSettled(predicate, [this] { return _repliesInFlight.none(); });
  }
  // Runs the loop until every request sent has been answered and handled.
  void waitForRequests() {
    // Until a drain after the last reply sends nothing more: a reply's
    // handler may ask again on a later turn.
    ASSERT_TRUE(runUntilQuiet([&] { return idle(); }));
  }
  // The same, letting the clock run on by these seconds once the requests are
  // answered, and waiting again for what that sent.
  void waitForRequestsOver(foundation::TimeInterval seconds) {
    ASSERT_TRUE(runUntilQuiet([&] { return idle(); }));
    advance(seconds);
    ASSERT_TRUE(runUntilQuiet([&] { return idle(); }));
  }

  std::shared_ptr<ui::ViewController> visible() const { return ui::testing::visibleViewController(*_window); }
  bool shows(const std::string& text) const { return ui::testing::showsText(_window, text); }
  std::shared_ptr<ui::View> find(const std::string& identifier) const {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  bool toast(const std::string& text) const { return ui::testing::isHUDShowingText(_window, text); }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;

 private:
  apptest::RepliesInFlight _repliesInFlight;
  const std::function<void()> _resetState;
};
