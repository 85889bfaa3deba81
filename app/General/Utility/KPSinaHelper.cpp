/*
 * Sends login and share requests to the micro-blog SDK and brings the answers back to the caller's
 * handler. A static call sends the request and leaves the handler in the shared helper; the return
 * link comes in through handleOpenURL, which names that helper as the delegate. A successful share
 * answer goes straight to its handler, while a login answer first needs a profile request. The app
 * key and redirect address are kept apart from the helper and read at each call.
 */
#include "app/General/Utility/KPSinaHelper.h"

#include "platform/graphics/Image.h"

namespace {

struct Settings {
  std::string appKey = KPSinaHelper::kDefaultAppKey;
  std::string redirectURI = KPSinaHelper::kDefaultRedirectURI;
};

Settings& settings() {
  static Settings values;
  return values;
}

// Held by pointer rather than as a plain static object, so that resetForTesting can drop the
// helper and sina() can make a new one.
std::unique_ptr<KPSinaHelper>& instance() {
  static std::unique_ptr<KPSinaHelper> helper;
  return helper;
}

}  // namespace

const std::string& KPSinaHelper::appKey() { return settings().appKey; }

void KPSinaHelper::setAppKey(std::string appKey) { settings().appKey = std::move(appKey); }

const std::string& KPSinaHelper::redirectURI() { return settings().redirectURI; }

void KPSinaHelper::setRedirectURI(std::string redirectURI) { settings().redirectURI = std::move(redirectURI); }

KPSinaHelper& KPSinaHelper::sina() {
  auto& helper = instance();
  if (!helper) helper.reset(new KPSinaHelper());
  return *helper;
}

// Destroys the helper, so a reference taken from sina() earlier must not be used after this.
void KPSinaHelper::resetForTesting() {
  instance().reset();
  settings() = Settings();
}

bool KPSinaHelper::registerApp() { return sdk::MicroBlogSDK::shared().registerApp(appKey()); }

bool KPSinaHelper::handleOpenURL(const std::string& url) {
  return sdk::MicroBlogSDK::shared().handleOpenURL(url, sina());
}

void KPSinaHelper::ssoLoginSuccessHandler(SSOSuccessHandler handler) {
  sdk::MicroBlogSDK::shared().sendRequest(
      sdk::MicroBlogRequest::authorizeRequest(sdk::MicroBlogAuthorizeRequest{redirectURI(), "all"}));
  sina()._ssoSuccessHandler = std::move(handler);
}

void KPSinaHelper::shareWeiboWithText(const std::string& text, std::shared_ptr<const graphics::Image> image,
                                      ShareSuccessHandler successHandler) {
  sdk::MicroBlogAuthorizeRequest authorize{redirectURI(), ""};
  sdk::MicroBlogImageObject imageObject;
  if (image) {
    // Without a picture, or when it gives no JPEG data, imageData stays empty and the message
    // still goes out with its text.
    if (auto data = image->jpegData(1.0)) imageObject.imageData.assign(data->begin(), data->end());
  }
  sdk::MicroBlogMessage message{text, imageObject};
  sdk::MicroBlogSDK::shared().sendRequest(sdk::MicroBlogRequest::sendMessageRequest(std::move(message), authorize, ""));
  sina()._shareSuccessHandler = std::move(successHandler);
}

void KPSinaHelper::didReceiveWeiboRequest(const sdk::MicroBlogRequest& /*request*/) {}

void KPSinaHelper::finishShare(bool success) {
  ShareSuccessHandler handler = std::move(_shareSuccessHandler);
  // The member is emptied before the call, so a handler that starts another share can set a new
  // one without losing it afterwards. The explicit null is needed because a moved-from
  // std::function has no specified content.
  _shareSuccessHandler = nullptr;
  if (handler) handler(success);
}

void KPSinaHelper::didReceiveWeiboResponse(const sdk::MicroBlogResponse& response) {
  if (response.statusCode != sdk::microblog::kStatusSuccess) {
    finishShare(false);
    return;
  }
  switch (response.kind) {
    case sdk::MicroBlogResponse::Kind::authorize:
      // The answer is used only for the user id and token; the name and picture the account needs
      // come from the profile.
      sdk::MicroBlogSDK::shared().requestUserProfile(
          response.userID, response.accessToken, [](std::optional<sdk::MicroBlogUser> user) {
            if (!user) return;
            auto& helper = sina();
            SSOSuccessHandler handler = std::move(helper._ssoSuccessHandler);
            helper._ssoSuccessHandler = nullptr;
            if (handler) handler(sdk::SocialLoginAccount{user->userID, user->screenName, user->profileImageUrl, "sina"});
          });
      break;
    case sdk::MicroBlogResponse::Kind::sendMessage:
      finishShare(true);
      break;
    case sdk::MicroBlogResponse::Kind::other:
      break;
  }
}
