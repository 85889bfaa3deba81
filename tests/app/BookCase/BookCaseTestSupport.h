// Bookcase code driven against the stand-in servers in this process: a fresh
// sandbox, main loop, databases and collection manager, Wi-Fi, nobody logged
// in, and a window with a navigation stack for screens.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/General/User/UserManager.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/NavigationBar.h"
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

namespace casetest {

inline void resetBookCaseState() {
  DataBase::sharedDataBase().closeDataBase();
  NVDataBase::dataBase().closeDataBase();
  MyCollectInfoMgr::resetForTesting();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  foundation::UserDefaults::resetStandardUserDefaults();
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
    _server.reset();
    resetBookCaseState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  }

  MyCollectInfoMgr& manager() { return MyCollectInfoMgr::shareInstance(); }

  void show(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation = ui::NavigationController::create(screen);
    // As the app's navigation bars: screens lie below them.
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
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
  // Runs the loop until the server has answered n requests of that name and
  // the app has handled every reply (the server counts a call before its
  // reply reaches the app).
  bool waitForCalls(const std::string& actionOrPath, std::size_t n) {
    return waitForEveryReply([&] { return callCount(actionOrPath) >= n; });
  }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  testsupport::TemporarySandbox _sandbox;
  apptest::RepliesInFlight _repliesInFlight;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace casetest
