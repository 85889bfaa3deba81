// The social services the share tests drive: fresh for each test, the
// micro-blog SDK registered, and a way to answer its last request as the
// Weibo app would through the return link.
#pragma once

#include "app/General/Utility/KPSinaHelper.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/MicroBlogSDK.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/sdk/SocialShareService.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

class ShareFixture : public AppWindowFixture {
 protected:
  ShareFixture() {
    resetServices();
    KPSinaHelper::registerApp();
  }
  ~ShareFixture() override { resetServices(); }

  static void resetServices() {
    sdk::SocialShareService::resetForTesting();
    sdk::SocialLogin::resetForTesting();
    sdk::MicroBlogSDK::resetForTesting();
    KPSinaHelper::resetForTesting();
    sdk::Analytics::shared().clearRecords();
  }

  static sdk::SocialShareService& service() { return sdk::SocialShareService::shared(); }
  static sdk::MicroBlogSDK& microBlog() { return sdk::MicroBlogSDK::shared(); }

  // The Weibo app answers: the response comes back through the return link.
  static bool answerWeibo(sdk::MicroBlogResponse::Kind kind, int status, std::string userID = {},
                          std::string token = {}) {
    sdk::MicroBlogResponse response;
    response.kind = kind;
    response.statusCode = status;
    response.userID = std::move(userID);
    response.accessToken = std::move(token);
    return KPSinaHelper::handleOpenURL(microBlog().returnLinkFor(response));
  }
  static bool answerPost(bool confirmed) {
    return answerWeibo(sdk::MicroBlogResponse::Kind::sendMessage,
                       confirmed ? sdk::microblog::kStatusSuccess : sdk::microblog::kStatusUserCancel);
  }

  static std::size_t eventCount(const std::string& id) { return sdk::Analytics::shared().events(id).size(); }
};
