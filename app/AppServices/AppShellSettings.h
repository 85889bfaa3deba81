// Settings of the app shell: the store links, the app's own web and link
// hosts, and the keys of the vendor services. Defaults follow the request
// layer's servers (MHXfrSettings), so the app pointed at another server
// finds its pages there too, and only there. Keys and secrets are never
// logged. Set at start-up; read on the main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/SocialShareService.h"

class AppShellSettings {
 public:
  static AppShellSettings& shared();
  static void resetToDefaults();

  // The store's record of the app (its current version); empty: the lookup
  // under the comic server's root.
  std::string storeLookupURL() const;
  void setStoreLookupURL(std::string url) { _storeLookupURL = std::move(url); }
  // The store page where a user rates the app.
  const std::string& storeReviewURL() const { return _storeReviewURL; }
  void setStoreReviewURL(std::string url) { _storeReviewURL = std::move(url); }

  // The app's own web servers: those the request layer is set to (the
  // comic, novel and pay APIs), as "scheme://host:port".
  std::vector<std::string> ownWebOrigins() const;
  // Their hosts. A web link on one of them opens a screen of the app.
  std::vector<std::string> ownWebHosts() const;
  bool isOwnWebHost(const std::string& host) const;
  // Whether the page at url may use the script bridge: it comes from one of
  // the own servers, same scheme, host and port.
  bool isOwnWebPage(const std::string& url) const;

  // Vendor service keys.
  const std::string& pushAppKey() const { return _pushAppKey; }
  void setPushAppKey(std::string key) { _pushAppKey = std::move(key); }
  const std::string& pushChannel() const { return _pushChannel; }
  const std::string& adConversionAppId() const { return _adConversionAppId; }
  void setAdConversionAppId(std::string id) { _adConversionAppId = std::move(id); }
  const std::string& analyticsAppKey() const { return _analyticsAppKey; }
  void setAnalyticsAppKey(std::string key) { _analyticsAppKey = std::move(key); }
  // The channel the analytics service reports the app under.
  const std::string& analyticsChannel() const { return _analyticsChannel; }
  const std::string& shareAppKey() const { return _shareAppKey; }
  void setShareAppKey(std::string key) { _shareAppKey = std::move(key); }
  // The apps registered with WeChat and QQ for sharing and logging in.
  const sdk::SocialPlatformApp& weChatApp() const { return _weChatApp; }
  void setWeChatApp(sdk::SocialPlatformApp app) { _weChatApp = std::move(app); }
  const sdk::SocialPlatformApp& qqApp() const { return _qqApp; }
  void setQQApp(sdk::SocialPlatformApp app) { _qqApp = std::move(app); }
  // The secret of the Weibo app (its key and redirect address are
  // KPSinaHelper's).
  const std::string& weiboAppSecret() const { return _weiboAppSecret; }
  void setWeiboAppSecret(std::string secret) { _weiboAppSecret = std::move(secret); }
  // The picture-set id the start-up advert is asked with.
  const std::string& splashGuideMid() const { return _splashGuideMid; }

 private:
  AppShellSettings();

  std::string _storeLookupURL;
  std::string _storeReviewURL;
  std::string _pushAppKey;
  std::string _pushChannel;
  std::string _adConversionAppId;
  std::string _analyticsAppKey;
  std::string _analyticsChannel;
  std::string _shareAppKey;
  sdk::SocialPlatformApp _weChatApp;
  sdk::SocialPlatformApp _qqApp;
  std::string _weiboAppSecret;
  std::string _splashGuideMid;
};
