// The wallet driven as a user drives it, against the stand-in servers and
// the store stand-in in this process: a fresh sandbox (so a fresh store
// queue and receipt), Wi-Fi, nobody logged in, and a plain screen at the
// root of a navigation stack on a window. "stopRecharge" payloads are
// collected in order. User 101 starts with 100 coins, 103 with 300.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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
#include "app/Shell/Runner/AppSession.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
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
#include "testing/KillPoint.h"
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
    if (!_killedHome.empty()) {
      std::error_code error;
      std::filesystem::remove_all(_killedHome, error);
    }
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

  // Stands a kill where the store has charged a purchase and the app has not
  // confirmed it: the receipt lists the charge while the store's queue still
  // holds the purchase as asked for. The home as it was then is kept; what
  // the app does after that moment reaches no server (the confirmation fails
  // in transport) and is undone by restartAfterKill().
  std::unique_ptr<testsupport::KillPoint> killAtNextCharge() {
    _killedHome = _sandbox.home().string() + ".killed";
    std::filesystem::remove_all(_killedHome);
    const std::size_t charged = chargedProducts().size();
    const auto queue = sdk::InAppPurchase::shared().appStoreReceiptPath().parent_path() / "queue.json";
    return std::make_unique<testsupport::KillPoint>(
        [this, charged, queue](const std::filesystem::path&, const std::filesystem::path& to) {
          if (to != queue || std::filesystem::exists(_killedHome) || chargedProducts().size() == charged) return;
          std::error_code error;
          std::filesystem::copy(_sandbox.home(), _killedHome, std::filesystem::copy_options::recursive, error);
          EXPECT_FALSE(error) << error.message();
          _server->context().setSetting("buy_end.rawReply", "");
          _server->context().setSetting("buy_end.rawStatus", "503");
        });
  }
  // The app killed at the kill point starts again on the home it left, and
  // sweeps it as a start does.
  void restartAfterKill() {
    ASSERT_TRUE(std::filesystem::exists(_killedHome)) << "the store charged nothing";
    drain();
    AppStoreHelper::resetForTesting();
    sdk::InAppPurchase::resetForTesting();
    DataBase::sharedDataBase().closeDataBase();
    foundation::UserDefaults::resetStandardUserDefaults();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_sandbox.home())) {
      std::filesystem::remove_all(entry.path(), error);
    }
    std::filesystem::copy(_killedHome, _sandbox.home(), std::filesystem::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
    std::filesystem::remove_all(_killedHome, error);
    _server->context().clearSetting("buy_end.rawReply");
    _server->context().clearSetting("buy_end.rawStatus");
    AppSession::removeUnfinishedWrites();
  }
  // The temporary files of atomic writes in the store's folder.
  static std::vector<std::string> unfinishedStoreWrites() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sdk::InAppPurchase::storeFolder(), error)) {
      const std::string name = entry.path().filename().string();
      if (foundation::FileManager::isUnfinishedAtomicWrite(name)) names.push_back(name);
    }
    return names;
  }
  // The store products the receipt lists, in the order they were charged.
  static std::vector<std::string> chargedProducts() {
    std::vector<std::string> products;
    const auto bytes = foundation::FileManager::readFile(sdk::InAppPurchase::shared().appStoreReceiptPath());
    const auto receipt = bytes ? foundation::parseJSON(*bytes) : std::nullopt;
    if (!receipt) return products;
    for (const foundation::Value& entry : foundation::arrayValue(*receipt, "in_app")) {
      products.push_back(foundation::stringValue(entry, "product_id"));
    }
    return products;
  }
  // The coins of the packs the store charged.
  static int chargedCoins() {
    int coins = 0;
    for (const std::string& product : chargedProducts()) {
      const std::string prefix = "brimel_money_";
      coins += std::stoi(product.substr(prefix.size(), product.size() - prefix.size() - std::string("daibi").size()));
    }
    return coins;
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
  std::filesystem::path _killedHome;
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
