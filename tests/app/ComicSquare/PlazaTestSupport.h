// Plaza screens driven as a user drives them, against the stand-in servers in
// this process: a fresh sandbox, main loop and picture downloader, Wi-Fi, and
// a window with a navigation stack.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/General/User/UserManager.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/RepliesInFlight.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/DevServer.h"

namespace plazatest {

// The stand-in's action for a theme search.
inline constexpr const char* kThemeSearch = "search_plaza_theme_list";

inline void resetPlazaState() {
  DataBase::sharedDataBase().closeDataBase();
  TableManager::close();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
}

class PlazaFixture : public MainLoopFixture {
 protected:
  PlazaFixture() {
    foundation::DebugLog::setSilenced(true);
    resetPlazaState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~PlazaFixture() override {
    _window.reset();
    _navigation.reset();
    _server.reset();
    resetPlazaState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  }

  void show(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation = ui::NavigationController::create(screen);
    _window = ui::testing::makeWindow(_navigation);
  }
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  // Runs the loop until the predicate holds and every reply the app asked
  // for has reached it: the stand-in counts a call before its reply lands.
  bool waitForEveryReply(const std::function<bool()>& predicate) {
    return runUntilSettled(predicate, [this] { return _repliesInFlight.none(); });
  }
  // Every request the app sent has been answered and its reply handled: a
  // screen that asks several things at once shows all their answers.
  bool waitForRequests() {
    const bool answered = waitFor(requestsAnswered);
    drain();
    return answered;
  }
  static bool requestsAnswered() { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }
  // Every picture asked for has come or failed, so that a check of the
  // screen sees how each load ended.
  bool waitForPictures() {
    auto downloader = net::ImageViewLoader::sharedImageDownloader();
    const bool settled = waitFor([&] { return downloader->activeCount() == 0 && downloader->queuedCount() == 0; });
    drain();
    return settled;
  }
  bool shows(const std::string& text) { return ui::testing::showsText(_window, text); }
  bool showsToast(const std::string& text) { return ui::testing::isHUDShowingText(_window, text); }
  std::shared_ptr<ui::View> find(const std::string& identifier) {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  std::size_t callCount(const std::string& actionOrPath) const { return _server->calls(actionOrPath).size(); }
  // Waits until the server has answered count calls of the action and the
  // app has handled every reply: the server counts a call before its reply
  // reaches the app.
  bool waitForCalls(const std::string& action, std::size_t count) {
    return waitForEveryReply([&] { return callCount(action) >= count; });
  }
  // A pull past the end of the list; waits for the next page's reply.
  void pullUp(const std::shared_ptr<ui::ScrollView>& list, const std::string& action) {
    const std::size_t before = callCount(action);
    list->layoutIfNeeded();
    const double end =
        std::max(0.0, list->contentSize().height + list->contentInset().bottom - list->bounds().height());
    ASSERT_TRUE(ui::testing::scrollTo(list, {0, end + 60}));
    drain();
    ASSERT_TRUE(waitForCalls(action, before + 1));
    ASSERT_TRUE(waitFor([&] { return !list->refreshFooter()->isRefreshing(); }));
    drain();
  }

  testsupport::TemporarySandbox _sandbox;
  apptest::RepliesInFlight _repliesInFlight;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace plazatest
