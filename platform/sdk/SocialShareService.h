// A stand-in for the social share service: per-platform share data (title
// and link, kept for the life of the process), posting a text with a picture
// to one platform, and the WeChat and QQ install checks (one answer with
// the social login's, see SocialLogin.h).
//
// The app starts the service at launch with its own app key and registers
// the app of each platform it shares to and logs in with (Weibo, QQ,
// WeChat): one registration serves a platform's share and its login. Keys
// and secrets are kept for the app to read back, never logged or recorded
// in calls().
//
// Nothing leaves the machine. Every call is recorded (calls(), posts()); a
// post answers on a later turn of the main run loop with the response code
// the settings decide (kResponseSuccess unless set otherwise), or, while
// posts are held, when a test finishes it (finishPost). Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Forward.h"
#include "platform/ui/Forward.h"

namespace sdk {

enum class SocialPlatform;

enum class SharePlatform { sina, qq, wechatSession, wechatTimeline, qzone, tencentWeibo };

// The service's platform words: "sina", "qq", "weixin_hy", "weixin_pyq",
// "qzone", "tx_weibo".
const char* sharePlatformName(SharePlatform platform);
std::optional<SharePlatform> sharePlatformNamed(std::string_view name);

// Response codes of a post.
constexpr int kResponseSuccess = 200;
constexpr int kResponseCancel = 501;
constexpr int kResponseFailure = 500;

struct ShareData {
  std::string title;
  std::string url;
};

// An app registered with a platform, as the platform knows it.
struct SocialPlatformApp {
  std::string appKey;
  std::string appSecret;
  std::string redirectURL;
  bool operator==(const SocialPlatformApp&) const = default;
};

// One post as the service received it, with the platform's data at that moment.
struct SharePost {
  SharePlatform platform = SharePlatform::sina;
  std::string title;
  std::string url;
  std::string content;
  std::shared_ptr<const graphics::Image> image;
  std::weak_ptr<ui::ViewController> presenter;
};

// What the service tells the owner of its own screens. Every answer is optional.
class SocialShareUIDelegate {
 public:
  virtual ~SocialShareUIDelegate() = default;
  virtual void didCloseUIViewController() {}
  virtual void didFinishShare(int /*responseCode*/) {}
  virtual void didSelectSocialPlatform(const std::string& /*platformName*/) {}
  virtual bool closeOauthWebViewController() { return false; }
};

class SocialShareService {
 public:
  using PostCompletion = std::function<void(int responseCode)>;

  static SocialShareService& shared();
  // Forgets data, records, pending posts and settings.
  static void resetForTesting();

  // --- Start-up ---
  void setAppKey(std::string appKey);
  const std::string& appKey() const { return _appKey; }
  bool isStarted() const { return !_appKey.empty(); }
  // Registers (or replaces) the app of a platform.
  void setPlatform(SocialPlatform platform, SocialPlatformApp app);
  // The app registered for a platform; nullopt when none was.
  std::optional<SocialPlatformApp> platformApp(SocialPlatform platform) const;

  // The platform's data; what one share sets stays until the next sets it.
  const ShareData& shareData(SharePlatform platform) const;
  void setShareTitle(SharePlatform platform, std::string title);
  void setShareUrl(SharePlatform platform, std::string url);

  // Posts content and picture to one platform, presented from presenter.
  void postSNS(SharePlatform platform, std::string content, std::shared_ptr<const graphics::Image> image,
               const std::shared_ptr<ui::ViewController>& presenter, PostCompletion completion);

  // --- Install checks: the apps the social login knows as installed ---
  bool isWXAppInstalled();
  bool isQQInstalled();
  void setWXAppInstalled(bool installed);
  void setQQInstalled(bool installed);

  // --- Settings and records, for tests and the app's demo mode ---
  // The answer of every post, or of one platform's posts (wins over the general one).
  void setResponseCode(int code) { _responseCode = code; }
  void setResponseCode(SharePlatform platform, int code) { _platformCodes[platform] = code; }
  // While held, posts wait for finishPost instead of answering by themselves.
  void setHoldsPosts(bool holds) { _holdsPosts = holds; }
  std::size_t pendingPostCount() const { return _pending.size(); }
  // Answers the oldest waiting post; false when none waits.
  bool finishPost(int responseCode);

  const std::vector<SharePost>& posts() const { return _posts; }
  // "setAppKey", "setPlatform qq", "setShareTitle qq", "setShareUrl qq",
  // "postSNS qq", "isWXAppInstalled", "isQQInstalled".
  const std::vector<std::string>& calls() const { return _calls; }

 private:
  SocialShareService() = default;
  int responseCodeFor(SharePlatform platform) const;

  std::string _appKey;
  std::map<SocialPlatform, SocialPlatformApp> _platformApps;
  std::map<SharePlatform, ShareData> _data;
  int _responseCode = kResponseSuccess;
  std::map<SharePlatform, int> _platformCodes;
  bool _holdsPosts = false;
  std::vector<PostCompletion> _pending;
  std::vector<SharePost> _posts;
  std::vector<std::string> _calls;
};

}  // namespace sdk
