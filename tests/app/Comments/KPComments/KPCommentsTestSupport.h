// The first-generation comment screens driven as a user drives them: a
// fresh sandbox, main loop and UI state, Wi-Fi, nobody logged in, a local
// server standing in for the comic API, and a window whose navigation stack
// starts on a plain screen from which the screens are pushed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/FatherViewController.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/My/UserManager.h"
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

namespace kpcommentstest {

inline void resetCommentScreensState() {
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  GCDTimeManager::sharedInstance()->cancelAllTimer();
}

class CommentScreensFixture : public MainLoopFixture {
 protected:
  CommentScreensFixture() {
    foundation::DebugLog::setSilenced(true);
    resetCommentScreensState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~CommentScreensFixture() override {
    _window.reset();
    _navigation.reset();
    _root.reset();
    resetCommentScreensState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    MHXfrSettings::shared().setComicBase(_server.baseURL());
    _root = FatherViewController::create("漫画");
    _navigation = ui::NavigationController::create(_root);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
  }

  // The comic API answers the action with this reply.
  void answer(const std::string& action, const std::string& json) {
    _server.route("/app/").query("a", action).reply(testsupport::ScriptedReply::html(json));
  }
  testsupport::RecordedRequest last(const std::string& action) const {
    testsupport::RecordedRequest found;
    for (const auto& request : _server.requests()) {
      if (request.param("a") == action) found = request;
    }
    return found;
  }
  std::size_t count(const std::string& action) const {
    std::size_t n = 0;
    for (const auto& request : _server.requests()) n += request.param("a") == action ? 1 : 0;
    return n;
  }

  void push(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation->pushViewController(screen, false);
    settle();
  }
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.05); }
  void waitForRequests() {
    ASSERT_TRUE(runUntil([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }, 10));
    drain();
    advance(0.3);
    drain();
  }
  std::shared_ptr<ui::ViewController> visible() const { return ui::testing::visibleViewController(*_window); }
  bool shows(const std::string& text) const { return ui::testing::showsText(_window, text); }
  bool toast(const std::string& text) const { return ui::testing::isHUDShowingText(_window, text); }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  testsupport::LocalServer _server;
  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace kpcommentstest
