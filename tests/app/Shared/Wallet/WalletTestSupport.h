// The wallet driven as a user drives it, against the stand-in servers and
// the store stand-in in this process: a fresh sandbox (so a fresh store
// queue and receipt), Wi-Fi, nobody logged in, and a plain screen at the
// root of a navigation stack on a window. "stopRecharge" payloads are
// collected in order. User 101 starts with 100 coins, 103 with 300.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppServices/AppServices.h"
#include "app/Routes/AppScreens.h"
#include "app/BaseScreens/CustomNavigationController.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/Wallet/AppStoreHelper.h"
#include "app/Shell/AppDelegate.h"
#include "app/Shell/AppScreenRegistry.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/InAppPurchase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/AlertDriver.h"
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

namespace wallettest {

// A screen of the wallet, the bills, the task list or my posts: how to open
// it, the request that fills it and a text of its content.
struct FilledScreen {
  const char* name;
  std::function<std::shared_ptr<ui::ViewController>()> make;
  const char* action;
  const char* content;
};

inline std::vector<FilledScreen> filledScreens() {
  return {
      {"recharge", [] { return AppScreens::shared().recharge(0, {}); }, "get_charge_goods_list", "5000Zibb币"},
      {"coin bill", [] { return AppScreens::shared().coinBills(); }, "get_user_coin_check_detail", "+600"},
      {"point bill", [] { return AppScreens::shared().pointBills(); }, "get_member_socre_record", "签到"},
      {"tasks", [] { return AppScreens::shared().taskList(); }, "get_member_task_info", "签到"},
      {"my posts", [] { return AppScreens::shared().myWorks(); }, "get_plaza_works_list", "删除"},
  };
}

inline void resetWalletState() {
  DataBase::sharedDataBase().closeDataBase();
  UserManager::resetForTesting();
  AppStoreHelper::resetForTesting();
  sdk::InAppPurchase::resetForTesting();
  AppServices::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
}

class WalletFixture : public MainLoopFixture {
 protected:
  WalletFixture() {
    foundation::DebugLog::setSilenced(true);
    resetWalletState();
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  }
  ~WalletFixture() override {
    _stopRecharge = {};
    ui::Application::resetForTesting();
    _appDelegate.reset();
    _window.reset();
    _navigation.reset();
    _root.reset();
    _server.reset();
    resetWalletState();
    foundation::DebugLog::setSilenced(false);
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    DataBase::sharedDataBase().createPayTabel();
    AppScreenRegistry::install();
    _root = FatherViewController::create("我的");
    _navigation = CustomNavigationController::create(_root);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
    // Cards over "the app window" go on this one.
    _appDelegate = AppDelegate::create();
    ui::Application::shared()->setDelegate(_appDelegate);
    _appDelegate->setWindow(_window);
    _stopRecharge = foundation::NotificationCenter::defaultCenter().addObserver(
        AppStoreHelper::kStopRechargeNotification, [this](const foundation::Notification& notification) {
          const foundation::Value* payload = notification.objectAs<foundation::Value>();
          _payloads.push_back(payload ? std::optional<foundation::Value>(*payload) : std::nullopt);
        });
  }

  static void logIn(const std::string& userid) { apptest::logIn(userid); }

  // User 102 logged in with a recharge of 600 coins and 5 points for signing
  // in, so each of filledScreens() has its content.
  void logInWithBills() {
    logIn("102");
    auto& shop = _server->context().chapterShop();
    const auto [order, preid] = shop.prepareRecharge("102", 600);
    shop.completeRecharge("102", preid, order, "T-FILLED", 600);
    shop.earnPoints("102", 5, "签到");
  }

  // The app dies and starts again: the helper and the store's memory are
  // gone, the sandbox (database, store queue, receipt) stays.
  void restartApp() {
    drain();
    AppStoreHelper::resetForTesting();
    sdk::InAppPurchase::resetForTesting();
  }

  // Runs the loop until every request sent has been answered and handled,
  // the store's answers (on later turns) and the requests they lead to
  // included.
  void waitForRequests() {
    const auto idle = [] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); };
    drain();
    for (int round = 0; round < 20; ++round) {
      ASSERT_TRUE(runUntil(idle));
      drain();
      if (idle()) return;
    }
    FAIL() << "requests kept coming";
  }
  void waitUntil(const std::function<bool()>& predicate) { ASSERT_TRUE(runUntil(predicate)); }
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.05); }

  // A recharge order prepared on the pay server: {order, pre-id}.
  std::pair<std::string, std::string> prepareOrder(const std::string& userid, int coins) {
    return _server->context().chapterShop().prepareRecharge(userid, coins);
  }
  int coinsOf(const std::string& userid) { return _server->context().chapterShop().coins(userid); }
  int pointsOf(const std::string& userid) { return _server->context().chapterShop().points(userid); }
  std::size_t pendingRows(const std::string& userid) {
    return DataBase::sharedDataBase().selectNotReceiveOrder(userid).size();
  }
  std::size_t receiptRows(const std::string& userid) {
    return DataBase::sharedDataBase().selectAllDataFromRechargeTabel(userid).size();
  }
  // The payloads with a balance ("coinCount") so far.
  std::vector<foundation::Value> balancePayloads() const {
    std::vector<foundation::Value> found;
    for (const auto& payload : _payloads) {
      if (payload && foundation::hasKey(*payload, "coinCount")) found.push_back(*payload);
    }
    return found;
  }

  std::shared_ptr<ui::ViewController> visible() const { return ui::testing::visibleViewController(*_window); }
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

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<AppDelegate> _appDelegate;
  std::vector<std::optional<foundation::Value>> _payloads;
  foundation::Subscription _stopRecharge;
};

}  // namespace wallettest
