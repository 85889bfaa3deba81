// The novel detail screens driven as a user drives them: a fresh sandbox,
// main loop and UI state, Wi-Fi, nobody logged in, a local server standing
// in for the novel API, and a window whose navigation stack (with an opaque
// bar, as the app's) starts on a plain screen from which the screens are
// pushed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/LocalServer.h"
#include "testing/NavigationWindowFixture.h"

namespace nvdetailtest {

inline void resetNovelScreensState() {
  NVDataBase::dataBase().closeDataBase();
  NVNovelDownloader::resetShareInstance();
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  GCDTimeManager::sharedInstance()->cancelAllTimer();
}

class NovelScreensFixture : public NavigationWindowFixture {
 protected:
  NovelScreensFixture() : NavigationWindowFixture(resetNovelScreensState) {}
  ~NovelScreensFixture() override { closeNavigationWindow(); }

  void SetUp() override {
    std::string base = _novelServer.baseURL();
    base.pop_back();
    MHXfrSettings::shared().setNovelBase(base);
    showNavigationWindow("书架");
  }

  // The novel API answers the action with this reply (as text/html, as the
  // real servers do).
  void answer(const std::string& action, const std::string& json) {
    _novelServer.route("/app/").query("a", action).reply(testsupport::ScriptedReply::html(json));
  }

  testsupport::LocalServer _novelServer;
};

}  // namespace nvdetailtest
