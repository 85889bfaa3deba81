// The paged comic detail page driven as a user drives it, against the
// stand-in servers in this process: a fresh sandbox, main loop and UI state,
// empty memory and reply caches, Wi-Fi, nobody logged in, and a window whose
// navigation stack (with an opaque bar, as the app's) starts on a plain
// screen, from which the page is pushed.
//
// Fixture comics used (see tools/devserver/areas/ComicDetailRequests.cpp):
// 1002 has ten fans, three reward records, ten comments, tags and a long
// introduction; 1003 sells its last four chapters (1003003 limited free,
// 1003004 locked and turning free, 1003005 and 1003006 locked), has fans but
// no rewards and fifteen comments; 1006 takes no rewards ("get_coin" "0");
// 1008 has eighteen fans.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/DevServer.h"

namespace bookdetailtest {

inline void resetDetailState() {
  DataBase::sharedDataBase().closeDataBase();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MyCollectInfoMgr::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  MemoryHandle::defaultHandle().deleteAllData();
  GCDTimeManager::sharedInstance()->cancelAllTimer();
  SelectFaceString::clearAllCache();
  AppScreens::resetForTesting();
}

// The requests of one opening of the page.
inline const char* const kDetailRequests[] = {
    "get_book_info",      "get_chapter_list240",       "get_same_books",     "get_comment_list270",
    "get_author_comment", "get_pay_user_cartoon_give", "get_book_coin_rank", "get_main_advertising_position"};

class DetailFixture : public MainLoopFixture {
 protected:
  DetailFixture() {
    foundation::DebugLog::setSilenced(true);
    resetDetailState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~DetailFixture() override {
    _page.reset();
    _window.reset();
    _navigation.reset();
    _root.reset();
    _server.reset();
    resetDetailState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    _root = FatherViewController::create("书架");
    _navigation = ui::NavigationController::create(_root);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
  }

  // Pushes a new detail page of the book; waits until every first answer
  // has been counted (the page is complete) unless told not to.
  std::shared_ptr<BookDetailViewController> open(const std::string& bookId, bool waitUntilLoaded = true) {
    _page = BookDetailViewController::create();
    _page->setBookId(foundation::Value(bookId));
    _navigation->pushViewController(_page, true);
    settle();
    if (waitUntilLoaded) {
      EXPECT_TRUE(waitFor([&] { return _page->flag() >= BookDetailViewController::kCountsToFinish; }))
          << "counted " << _page->flag();
      // And what the last replies' handlers send on a later turn.
      EXPECT_TRUE(runUntilQuiet([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    }
    return _page;
  }
  // Back to the root screen; the page is gone once nothing else holds it.
  void goBack() {
    _navigation->popToRootViewController(false);
    _page.reset();
    settle();
  }

  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  // Waits until the server has answered count calls of the action, then runs
  // the main loop until the replies are handled.
  bool waitForCalls(const std::string& action, std::size_t count) {
    return waitFor(
        [&] { return callCount(action) >= count && MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); });
  }
  bool shows(const std::string& text) { return ui::testing::showsText(_window, text); }
  bool showsContaining(const std::string& text) {
    return ui::testing::showsText(_window, text, ui::testing::TextMatch::contains);
  }
  std::shared_ptr<ui::View> find(const std::string& identifier) {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  bool showsToast(const std::string& text) { return ui::testing::isHUDShowingText(_window, text); }
  std::shared_ptr<ui::ViewController> visible() { return ui::testing::visibleViewController(*_window); }
  std::size_t callCount(const std::string& action) const { return _server->calls(action).size(); }
  // Scrolls the page so the view is on screen.
  void scrollToShow(const std::shared_ptr<ui::View>& view) {
    auto scroll = _page->bigScrollView();
    if (!view || !scroll) return;
    const double top = view->convertPoint({0, 0}, scroll.get()).y;
    const double maximum = std::max(0.0, scroll->contentSize().height - scroll->bounds().height());
    ui::testing::scrollTo(scroll, {0, std::min(maximum, std::max(0.0, top - 80))});
    drain();
  }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<BookDetailViewController> _page;
};

}  // namespace bookdetailtest
