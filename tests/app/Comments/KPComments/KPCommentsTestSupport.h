// The first-generation comment screens driven as a user drives them: a
// fresh sandbox, main loop and UI state, Wi-Fi, nobody logged in, a local
// server standing in for the comic API, and a window whose navigation stack
// starts on a plain screen from which the screens are pushed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/LocalServer.h"
#include "testing/NavigationWindowFixture.h"

namespace kpcommentstest {

inline void resetCommentScreensState() {
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  GCDTimeManager::sharedInstance()->cancelAllTimer();
}

// The last request the server took for the API action ("a"), empty when
// there was none; and how many it took.
inline testsupport::RecordedRequest lastRequestFor(const testsupport::LocalServer& server, const std::string& action) {
  testsupport::RecordedRequest found;
  for (const auto& request : server.requests()) {
    if (request.param("a") == action) found = request;
  }
  return found;
}
inline std::size_t requestCountFor(const testsupport::LocalServer& server, const std::string& action) {
  std::size_t count = 0;
  for (const auto& request : server.requests()) count += request.param("a") == action ? 1 : 0;
  return count;
}

// A page of a comment list as the comic API gives it: count comments,
// written by commentJson, with the ids from first on.
inline std::string commentPageJson(int first, int count, const std::string& end,
                                   const std::function<std::string(int id)>& commentJson) {
  std::string items;
  for (int i = 0; i < count; ++i) {
    if (!items.empty()) items += ",";
    items += commentJson(first + i);
  }
  return R"({"code":0,"data":{"end":")" + end + R"(","data":[)" + items + "]}}";
}

class CommentScreensFixture : public NavigationWindowFixture {
 protected:
  CommentScreensFixture() : NavigationWindowFixture(resetCommentScreensState) {}
  ~CommentScreensFixture() override { closeNavigationWindow(); }

  void SetUp() override {
    MHXfrSettings::shared().setComicBase(_server.baseURL());
    showNavigationWindow("漫画");
  }

  // The comic API answers the action with this reply.
  void answer(const std::string& action, const std::string& json) {
    _server.route("/app/").query("a", action).reply(testsupport::ScriptedReply::html(json));
  }
  // The comic API answers the action with these replies in turn; the last one repeats.
  void answerInTurn(const std::string& action, const std::vector<std::string>& jsons) {
    std::vector<testsupport::ScriptedReply> replies;
    for (const auto& json : jsons) replies.push_back(testsupport::ScriptedReply::html(json));
    _server.route("/app/").query("a", action).replies(std::move(replies));
  }
  // The comic API answers with the hot comments' count and their page.
  void answerHot(const std::string& num, const std::string& page) {
    answer("get_hot_comment_num", R"({"code":0,"data":{"hot_num":")" + num + R"("}})");
    answer("get_hot_comment", page);
  }
  testsupport::RecordedRequest last(const std::string& action) const { return lastRequestFor(_server, action); }
  std::size_t count(const std::string& action) const { return requestCountFor(_server, action); }

  void waitForRequests() {
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    drain();
    advance(0.3);
    drain();
  }

  testsupport::LocalServer _server;
};

}  // namespace kpcommentstest
