// Chapter opening and unlocking driven as a user drives it, against the
// stand-in servers in this process: a fresh sandbox, main loop and UI state,
// Wi-Fi, nobody logged in, and a plain screen at the root of a navigation
// stack on a window, standing where a detail page would.
//
// The fixture comic 1003 sells its last four chapters: 1003003 is free for a
// limited time, 1003004 turns free in 3 hours 25 minutes, 1003005 and
// 1003006 are locked (30 and 120 coins). User 101 (100 coins) owns 1003005;
// user 102 (200 coins) has auto-unlock on for the book; user 103 has 300.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BOOK/KPBookReadingViewController.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/BaseScreens/CustomNavigationController.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Wallet/AppStoreHelper.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/InAppPurchase.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/ServerContext.h"

namespace unlocktest {

inline constexpr const char* kBook = "1003";
inline constexpr const char* kFreeChapter = "1003001";
inline constexpr const char* kLimitedFreeChapter = "1003003";
inline constexpr const char* kSoonFreeChapter = "1003004";
inline constexpr const char* kOwnedBy101Chapter = "1003005";
inline constexpr const char* kDearChapter = "1003006";

inline void resetUnlockState() {
  DataBase::sharedDataBase().closeDataBase();
  UserManager::resetForTesting();
  MyCollectInfoMgr::resetForTesting();
  AppStoreHelper::resetForTesting();
  sdk::InAppPurchase::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
}

class UnlockFixture : public MainLoopFixture {
 protected:
  UnlockFixture() {
    foundation::DebugLog::setSilenced(true);
    resetUnlockState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~UnlockFixture() override {
    _window.reset();
    _navigation.reset();
    _father.reset();
    _server.reset();
    resetUnlockState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    _father = FatherViewController::create("漫画详情");
    _navigation = CustomNavigationController::create(_father);
    // The app's bar is opaque: screens start below it.
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
  }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  // A reader as the detail page builds it, for one chapter of comic 1003.
  std::shared_ptr<KPBookReadingViewController> reader(const std::string& chapterID, const std::string& name) {
    auto made = KPBookReadingViewController::create();
    made->setBookID(kBook);
    made->setBookTitle("云花园");
    made->setCurrentChapterID(chapterID);
    made->setDataSource({foundation::Value{{"cid", chapterID}, {"name", name}}});
    return made;
  }

  // What the gate's block received, one entry per call.
  struct GateRun {
    std::shared_ptr<KPBookReadingViewController> reader;
    std::vector<bool> outcomes;
  };

  // Opens the chapter through the gate from the father screen; waits until
  // the chapter request (if any) is answered.
  std::shared_ptr<GateRun> openChapter(const std::string& chapterID, const std::string& name = "第几话") {
    auto run = std::make_shared<GateRun>();
    run->reader = reader(chapterID, name);
    KPUnlockChapterViewController::checkChapterIsUnlock(
        foundation::Value{{"bookID", kBook}, {"chapterID", chapterID}, {"chapterTitle", name}, {"bookTitle", "云花园"}},
        _father, run->reader, [run](bool success) { run->outcomes.push_back(success); });
    waitForRequests();
    return run;
  }

  // Runs the loop until every request the app sent has been answered and
  // handled (a handled reply may send the next request).
  void waitForRequests() {
    ASSERT_TRUE(runUntil([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
  }
  void waitUntil(const std::function<bool()>& predicate) { ASSERT_TRUE(runUntil(predicate)); }
  // Lets pushes, pops and fades finish.
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.05); }

  std::shared_ptr<ui::ViewController> visible() const { return ui::testing::visibleViewController(*_window); }
  std::shared_ptr<KPUnlockChapterViewController> sheet() const {
    for (const auto& child : _father->childViewControllers()) {
      if (auto found = std::dynamic_pointer_cast<KPUnlockChapterViewController>(child)) return found;
    }
    return nullptr;
  }
  bool sheetShowing() const {
    auto shown = sheet();
    return shown && shown->isViewLoaded() && shown->view()->superview() && ui::testing::isVisible(*shown->view());
  }
  bool shows(const std::string& text) const { return ui::testing::showsText(_window, text); }
  bool showsContaining(const std::string& text) const {
    return ui::testing::showsText(_window, text, ui::testing::TextMatch::contains);
  }
  std::shared_ptr<ui::View> find(const std::string& identifier) const {
    return ui::testing::findByAccessibilityId(_window, identifier);
  }
  bool toast(const std::string& text) const { return ui::testing::isHUDShowingText(_window, text); }
  std::string labelText(const std::string& identifier) const {
    auto label = std::dynamic_pointer_cast<ui::Label>(find(identifier));
    return label ? label->visibleText() : std::string();
  }
  int coinsOf(const std::string& userid) { return _server->context().chapterShop().coins(userid); }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<FatherViewController> _father;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
};

}  // namespace unlocktest
