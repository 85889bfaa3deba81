// Bookcase screens driven as a user drives them, against the stand-in
// servers in this process: a fresh sandbox, main loop, collection manager
// and picture downloader, Wi-Fi, nobody logged in, and a window with a
// navigation stack (or a tab bar around it).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/General/User/UserManager.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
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

namespace bookcasetest {

inline void resetBookCaseState() {
  DataBase::sharedDataBase().closeDataBase();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MyCollectInfoMgr::resetForTesting();
  KPComicDownloader::resetShareInstance();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
}

class BookCaseFixture : public MainLoopFixture {
 protected:
  BookCaseFixture() {
    foundation::DebugLog::setSilenced(true);
    resetBookCaseState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~BookCaseFixture() override {
    _window.reset();
    _navigation.reset();
    _tabs.reset();
    _server.reset();
    resetBookCaseState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  }

  // Shows screen as the root of a navigation stack on a window.
  void show(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation = ui::NavigationController::create(screen);
    _window = ui::testing::makeWindow(_navigation);
  }
  // The same inside a tab bar controller, as the bookcase tab is shown.
  void showInTabs(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation = ui::NavigationController::create(screen);
    _tabs = ui::TabBarController::create();
    _tabs->setViewControllers({_navigation});
    _window = ui::testing::makeWindow(_tabs);
  }
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  // Waits for predicate() with no reply still on its way (a late reply can
  // reload a list under the finger), then runs what the replies posted.
  bool waitForEveryReply(const std::function<bool()>& predicate) {
    return runUntilSettled(predicate, [this] { return _repliesInFlight.none(); });
  }
  bool shows(const std::string& text) { return ui::testing::showsText(_window, text); }
  bool showsToast(const std::string& text) { return ui::testing::isHUDShowingText(_window, text); }
  std::size_t callCount(const std::string& actionOrPath) const { return _server->calls(actionOrPath).size(); }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  testsupport::TemporarySandbox _sandbox;
  apptest::RepliesInFlight _repliesInFlight;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::TabBarController> _tabs;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace bookcasetest
