// The message centre's screens against the stand-in servers, the fixture
// user 101 logged in, in a window whose navigation stack starts on a plain
// screen from which the screens are pushed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/DevServer.h"

namespace messagetest {

inline void resetMessageScreensState() {
  MessageCenter::resetForTesting();
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  SelectFaceString::clearAllCache();
}

class MessageScreensFixture : public NavigationWindowFixture {
 protected:
  static constexpr const char* kUser = "101";

  MessageScreensFixture() : NavigationWindowFixture(resetMessageScreensState) {}
  ~MessageScreensFixture() override {
    closeNavigationWindow();
    _server.reset();
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    apptest::logIn(kUser);
    showNavigationWindow("我的");
  }

  // Pushes a screen and waits for what it asked the servers.
  void open(const std::shared_ptr<ui::ViewController>& screen) {
    push(screen);
    waitForRequests();
  }

  std::size_t callCount(const std::string& action) const { return _server->calls(action).size(); }

  long rows(const std::shared_ptr<ui::TableView>& table) const { return table->numberOfRowsInSection(0); }

  // Whether the screen check finds nothing the walk does not let pass, once
  // the pictures asked for have come or failed; writes a picture of the
  // window, under name, for a person to look at.
  ::testing::AssertionResult looksRight(const std::string& name) {
    auto downloader = net::ImageViewLoader::sharedImageDownloader();
    if (!runUntil([&] { return downloader->activeCount() == 0 && downloader->queuedCount() == 0; })) {
      return ::testing::AssertionFailure() << "the pictures are still loading";
    }
    drain();
    const auto path = _sandbox.path(name);
    if (!ui::testing::renderWindowToPNG(_window, path)) return ::testing::AssertionFailure() << "no picture of " << name;
    ui::testing::keepScreenshot(path, name);
    return testsupport::screenLooksRight();
  }

  std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace messagetest
