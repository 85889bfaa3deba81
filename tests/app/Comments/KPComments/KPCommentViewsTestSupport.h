// The first-generation comment views and screens driven as a user drives
// them: a fresh sandbox, main loop and UI state, Wi-Fi, nobody logged in, a
// local server standing in for the comic and novel APIs, and a window whose
// navigation stack starts on a plain screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/LocalServer.h"
#include "testing/NavigationWindowFixture.h"
#include "tests/app/Comments/KPComments/KPCommentsTestSupport.h"

namespace kpcommentviewstest {

inline void resetKPCommentsState() {
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  SelectFaceString::clearAllCache();
}

class KPCommentsFixture : public NavigationWindowFixture {
 protected:
  static constexpr double kWidth = 375;

  KPCommentsFixture() : NavigationWindowFixture(resetKPCommentsState) {}
  ~KPCommentsFixture() override { closeNavigationWindow(); }

  void SetUp() override {
    MHXfrSettings::shared().setComicBase(_server.baseURL());
    std::string novel = _server.baseURL() + "novel";
    MHXfrSettings::shared().setNovelBase(novel);
    showNavigationWindow("详情");
  }

  // The comic API answers the action with this reply.
  void answer(const std::string& action, const std::string& json) {
    _server.route("/app/").query("a", action).reply(testsupport::ScriptedReply::html(json));
  }
  void answerNovel(const std::string& action, const std::string& json) {
    _server.route("/novel/app/").query("a", action).reply(testsupport::ScriptedReply::html(json));
  }
  std::size_t sent(const std::string& action) const { return kpcommentstest::requestCountFor(_server, action); }
  testsupport::RecordedRequest lastSent(const std::string& action) const {
    return kpcommentstest::lastRequestFor(_server, action);
  }

  testsupport::LocalServer _server;
};

}  // namespace kpcommentviewstest
