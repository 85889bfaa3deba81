// The novel detail screens driven as a user drives them: a fresh sandbox,
// main loop and UI state, Wi-Fi, nobody logged in, a local server standing
// in for the novel API, and a window whose navigation stack (with an opaque
// bar, as the app's) starts on a plain screen from which the screens are
// pushed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Download/NVNovelDownloader.h"
#include "app/FatherViewController.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/My/UserManager.h"
#include "app/NVReader/NVDataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace nvdetailtest {

inline void resetNovelScreensState() {
  NVDataBase::dataBase().closeDataBase();
  NVNovelDownloader::resetShareInstance();
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  GCDTimeManager::sharedInstance()->cancelAllTimer();
}

class NovelScreensFixture : public MainLoopFixture {
 protected:
  NovelScreensFixture() {
    foundation::DebugLog::setSilenced(true);
    resetNovelScreensState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~NovelScreensFixture() override {
    _window.reset();
    _navigation.reset();
    _root.reset();
    resetNovelScreensState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    std::string base = _novelServer.baseURL();
    base.pop_back();
    MHXfrSettings::shared().setNovelBase(base);
    _root = FatherViewController::create("书架");
    _navigation = ui::NavigationController::create(_root);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
  }

  // The novel API answers the action with this reply (as text/html, as the
  // real servers do).
  void answer(const std::string& action, const std::string& json) {
    _novelServer.route("/app/").query("a", action).reply(testsupport::ScriptedReply::html(json));
  }

  void push(const std::shared_ptr<ui::ViewController>& screen, bool animated = false) {
    _navigation->pushViewController(screen, animated);
    settle();
  }
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.05); }
  // Runs the loop until every request sent has been answered and handled.
  void waitForRequests() {
    ASSERT_TRUE(runUntil([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }, 10));
    drain();
  }
  std::shared_ptr<ui::ViewController> visible() const { return ui::testing::visibleViewController(*_window); }
  bool shows(const std::string& text) const { return ui::testing::showsText(_window, text); }
  std::shared_ptr<ui::View> find(const std::string& identifier) const {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  bool toast(const std::string& text) const { return ui::testing::isHUDShowingText(_window, text); }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  testsupport::LocalServer _novelServer;
  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace nvdetailtest
