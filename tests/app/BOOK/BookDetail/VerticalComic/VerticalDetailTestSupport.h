// The vertical-comic detail page driven as a user drives it, against the
// stand-in servers in this process: a fresh sandbox, main loop, picture
// downloader and memory cache, Wi-Fi, nobody logged in, and a navigation
// stack whose root is a plain screen the page is pushed on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/BOOK/BookDetail/VerticalComic/RewardRollingView.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/Routes/AppScreens.h"
#include "app/ThirdPart/DataBase.h"
#include "app/ThirdPart/UVDataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/Analytics.h"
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
#include "tools/devserver/FixtureData.h"

namespace verticaltest {

inline void resetVerticalDetailState() {
  DataBase::sharedDataBase().closeDataBase();
  UVDataBase::sharedUVDataBase().closeDataBase();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  MemoryHandle::defaultHandle().deleteAllData();
  GCDTimeManager::sharedInstance()->cancelTimerWithName(RewardRollingView::kAnnounceTimerName);
  AppScreens::resetForTesting();
  sdk::Analytics::resetForTesting();
}

class VerticalDetailFixture : public MainLoopFixture {
 protected:
  VerticalDetailFixture() {
    foundation::DebugLog::setSilenced(true);
    resetVerticalDetailState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~VerticalDetailFixture() override {
    _window.reset();
    _navigation.reset();
    _server.reset();
    resetVerticalDetailState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    _root = FatherViewController::create("书架");
    _navigation = ui::NavigationController::create(_root);
    _window = ui::testing::makeWindow(_navigation);
  }

  // A stand-in vertical comic by its fixture position (ids 1001 + index).
  const devserver::FixtureBook& comic(int index) const {
    const auto& book = _server->fixtures().comics()[static_cast<std::size_t>(index)];
    EXPECT_EQ(book.viewType, 1) << book.id << " is not a vertical comic";
    return book;
  }

  // Pushes a new page for the book and lets the push finish.
  std::shared_ptr<TMBookDetailViewController> openPage(const std::string& bookId) {
    auto page = TMBookDetailViewController::createWithBookId(bookId);
    _navigation->pushViewController(page, true);
    settle();
    return page;
  }
  // Waits until the page has counted its four answers and saved its memory entry.
  bool waitForPage(const std::shared_ptr<TMBookDetailViewController>& page) {
    return waitFor([&] {
      return MemoryHandle::defaultHandle().loadDataFromMemoryByKey("TMBD" + page->bookId()) != nullptr &&
             page->tableView() != nullptr;
    });
  }
  void back() {
    _navigation->popViewController(true);
    settle();
  }

  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  // Runs the loop until the predicate holds and every reply the app asked
  // for has reached it: the stand-in counts a call before its reply lands.
  bool waitForEveryReply(const std::function<bool()>& predicate) {
    return runUntilSettled(predicate, [this] { return _repliesInFlight.none(); });
  }
  bool shows(const std::string& text) { return ui::testing::showsText(_window, text); }
  bool showsToast(const std::string& text) { return ui::testing::isHUDShowingText(_window, text); }
  std::shared_ptr<ui::View> find(const std::string& identifier) {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  std::size_t callCount(const std::string& action) const { return _server->calls(action).size(); }
  std::shared_ptr<ui::ViewController> top() const { return _navigation->topViewController(); }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  testsupport::TemporarySandbox _sandbox;
  apptest::RepliesInFlight _repliesInFlight;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace verticaltest
