// Comic home screens driven as a user drives them, against the stand-in
// servers in this process (with the home's own lists): a fresh sandbox, main
// loop and picture downloader, Wi-Fi, nobody logged in, and a window with a
// navigation stack.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/RepliesInFlight.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/DevServer.h"

namespace hometest {

inline void resetHomeState() {
  DataBase::sharedDataBase().closeDataBase();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
}

class HomeFixture : public MainLoopFixture {
 protected:
  HomeFixture() {
    foundation::DebugLog::setSilenced(true);
    resetHomeState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~HomeFixture() override {
    _window.reset();
    _navigation.reset();
    _server.reset();
    resetHomeState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    // Covers load through a downloader of this test's main loop.
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  }

  // Shows screen as the root of a navigation stack on a window.
  void show(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation = ui::NavigationController::create(screen);
    _window = ui::testing::makeWindow(_navigation);
  }
  // Lets pushes, pops and fades finish.
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  // Runs the loop until the predicate holds (the servers answer on their threads).
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  // Runs the loop until the predicate holds and every reply the app asked
  // for has reached it: the stand-in counts a call before its reply lands.
  bool waitForEveryReply(const std::function<bool()>& predicate) {
    return runUntilSettled(predicate, [this] { return _repliesInFlight.none(); });
  }
  bool shows(const std::string& text) { return ui::testing::showsText(_window, text); }
  std::shared_ptr<ui::View> find(const std::string& identifier) {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  bool showsToast(const std::string& text) {
    return ui::testing::isHUDShowingText(_window, text);
  }
  std::size_t callCount(const std::string& actionOrPath) const { return _server->calls(actionOrPath).size(); }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  testsupport::TemporarySandbox _sandbox;
  apptest::RepliesInFlight _repliesInFlight;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace hometest
