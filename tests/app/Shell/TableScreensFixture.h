// The set-up of the sweeps over every screen of tablescreens::all(): the
// stand-in servers, user 102 logged in with a recharge and points (so the
// bills have rows), the app's shared caches emptied between screens, and a
// screen opened and left as a user opens and leaves it.
#pragma once

#include <gtest/gtest.h>

#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/KPCustomHUDView.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/testing/Query.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"
#include "tests/app/Shell/TableScreens.h"
#include "tools/devserver/ScreenSamples.h"

namespace tablescreens {

inline void resetScreensState() {
  MemoryHandle::defaultHandle().deleteAllData();
  GCDTimeManager::sharedInstance()->cancelAllTimer();
  SelectFaceString::clearAllCache();
  MyCollectInfoMgr::resetForTesting();
  MessageCenter::resetForTesting();
  TableManager::close();
}

class TableScreensFixture : public wallettest::WalletFixture {
 public:
  using WalletFixture::_server;

  TableScreensFixture() { resetScreensState(); }
  ~TableScreensFixture() override {
    if (_server) _server->context().setHoldingAllowed(false);
    resetScreensState();
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
  }

  void SetUp() override {
    WalletFixture::SetUp();
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    logInWithBills();
  }

  // What a row hands the screens it opens.
  foundation::Value samples() const { return devserver::ScreenSamples::of(_server->fixtures()); }

  // Nothing the screen asked for is on its way, what the answers asked in
  // turn included.
  bool waitIdle() {
    const auto idle = [] {
      return MHXfrNetworkHandler::sharedInstance()->networkItems().empty() && net::transfersInFlight() == 0;
    };
    for (int round = 0; round < 20; ++round) {
      drain();
      if (!runUntil(idle)) return false;
      drain();
      if (idle()) return true;
    }
    return false;
  }

  // Pushes the screen and lets what it asks for come.
  void show(const Screen& screen, const std::string& maker) {
    resetScreensState();
    ASSERT_TRUE(screen) << maker;
    _navigation->pushViewController(screen, false);
    settle();
    EXPECT_TRUE(waitIdle()) << "requests kept coming";
    advance(1);
    EXPECT_TRUE(waitIdle());
  }
  void open(const TableScreen& screen) { show(screen.make(samples()), screen.maker); }

  // Goes back as a user would: a card left over the window (a reward
  // announcement waits for a tap) is tapped away first.
  void leave() {
    for (const auto& card : ui::testing::findAll<KPCustomHUDView>(_window)) card->tapGesHandler();
    _navigation->popToRootViewController(false);
    settle();
    advance(3);
    waitIdle();
  }
};

}  // namespace tablescreens
