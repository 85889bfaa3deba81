// What the app does with Weibo directly, through the micro-blog SDK: logging
// in by single sign-on and posting a text with a picture. The shared helper
// is the SDK's delegate for the return links the app delegate hands it; it
// keeps one pending handler per kind of request and clears it once used, so
// a later answer (a failed login too) never reaches a stale handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Forward.h"
#include "platform/sdk/MicroBlogSDK.h"
#include "platform/sdk/SocialLogin.h"

class KPSinaHelper : public sdk::MicroBlogDelegate {
 public:
  using ShareSuccessHandler = std::function<void(bool success)>;
  using SSOSuccessHandler = std::function<void(const sdk::SocialLoginAccount& account)>;

  // The app's registration with the micro-blog platform: settings, with the
  // registered values as defaults.
  static constexpr const char* kDefaultAppKey = "2748159064";
  static constexpr const char* kDefaultRedirectURI = "https://share.brimel.com/weibo/callback";
  static const std::string& appKey();
  static void setAppKey(std::string appKey);
  static const std::string& redirectURI();
  static void setRedirectURI(std::string redirectURI);

  // The shared helper, made on first use.
  static KPSinaHelper& sina();

  // Registers the SDK with the app key (at start-up).
  static bool registerApp();
  // A return link for the SDK, with the shared helper as its delegate;
  // true when the SDK took it.
  static bool handleOpenURL(const std::string& url);

  // Starts a Weibo login; the handler gets the account once the profile is known.
  static void ssoLoginSuccessHandler(SSOSuccessHandler handler);
  // Posts the text and the picture; the handler hears whether it went out.
  static void shareWeiboWithText(const std::string& text, std::shared_ptr<const graphics::Image> image,
                                 ShareSuccessHandler successHandler);

  void didReceiveWeiboRequest(const sdk::MicroBlogRequest& request) override;
  void didReceiveWeiboResponse(const sdk::MicroBlogResponse& response) override;

  const ShareSuccessHandler& shareSuccessHandler() const { return _shareSuccessHandler; }
  void setShareSuccessHandler(ShareSuccessHandler handler) { _shareSuccessHandler = std::move(handler); }
  const SSOSuccessHandler& ssoSuccessHandler() const { return _ssoSuccessHandler; }
  void setSSOSuccessHandler(SSOSuccessHandler handler) { _ssoSuccessHandler = std::move(handler); }

  // Forgets the handlers and the settings (tests).
  static void resetForTesting();

 private:
  KPSinaHelper() = default;
  void finishShare(bool success);

  ShareSuccessHandler _shareSuccessHandler;
  SSOSuccessHandler _ssoSuccessHandler;
};
