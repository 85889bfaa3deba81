// The novel comment screens against the stand-in servers: nobody logged in,
// the servers started for each test, and a window whose navigation stack
// starts on a plain screen from which the screens are pushed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/net/Reachability.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "tools/devserver/DevServer.h"

namespace nvcommentstest {

inline void resetNovelCommentScreensState() {
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  GCDTimeManager::sharedInstance()->cancelAllTimer();
  SelectFaceString::clearAllCache();
}

class NovelCommentScreensFixture : public NavigationWindowFixture {
 protected:
  explicit NovelCommentScreensFixture(std::string rootTitle = "书架")
      : NavigationWindowFixture(resetNovelCommentScreensState), _rootTitle(std::move(rootTitle)) {}
  // The window closes before the servers stop. A test that keeps a screen
  // of its own lets it go in its destructor, before this runs.
  ~NovelCommentScreensFixture() override {
    closeNavigationWindow();
    _server.reset();
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    showNavigationWindow(_rootTitle);
  }

  std::size_t callCount(const std::string& action) const { return _server->calls(action).size(); }

  std::unique_ptr<devserver::DevServer> _server;

 private:
  const std::string _rootTitle;
};

}  // namespace nvcommentstest
