/*
 * Records what the app shares and answers each post with a chosen response code. Titles and links
 * are stored per platform first; postSNS copies them into a SharePost, then either queues the
 * completion until finishPost or schedules it on the main queue. Whether WeChat and QQ are
 * installed is not kept here but in the shared SocialLogin, so resetting this service leaves those
 * settings alone.
 */
#include "platform/sdk/SocialShareService.h"

#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/ui/ViewController.h"

namespace sdk {

namespace {

struct PlatformWord {
  SharePlatform platform;
  const char* word;
};

// Both lookups below read this one table, so names and platforms cannot disagree. Keep each
// platform and each word unique, because the first match wins.
constexpr PlatformWord kWords[] = {
    {SharePlatform::sina, "sina"},           {SharePlatform::qq, "qq"},
    {SharePlatform::wechatSession, "weixin_hy"}, {SharePlatform::wechatTimeline, "weixin_pyq"},
    {SharePlatform::qzone, "qzone"},         {SharePlatform::tencentWeibo, "tx_weibo"},
};

std::unique_ptr<SocialShareService>& shareServiceSlot() {
  static std::unique_ptr<SocialShareService> service;
  return service;
}

}  // namespace

const char* sharePlatformName(SharePlatform platform) {
  for (const auto& entry : kWords) {
    if (entry.platform == platform) return entry.word;
  }
  return "";
}

std::optional<SharePlatform> sharePlatformNamed(std::string_view name) {
  for (const auto& entry : kWords) {
    if (name == entry.word) return entry.platform;
  }
  return std::nullopt;
}

SocialShareService& SocialShareService::shared() {
  auto& service = shareServiceSlot();
  if (!service) service.reset(new SocialShareService());
  return *service;
}

void SocialShareService::resetForTesting() { shareServiceSlot().reset(); }

void SocialShareService::setAppKey(std::string appKey) {
  _calls.push_back("setAppKey");
  _appKey = std::move(appKey);
}

void SocialShareService::setPlatform(SocialPlatform platform, SocialPlatformApp app) {
  _calls.push_back("setPlatform " + SocialLogin::platformName(platform));
  _platformApps[platform] = std::move(app);
}

std::optional<SocialPlatformApp> SocialShareService::platformApp(SocialPlatform platform) const {
  auto found = _platformApps.find(platform);
  if (found == _platformApps.end()) return std::nullopt;
  return found->second;
}

const ShareData& SocialShareService::shareData(SharePlatform platform) const {
  // A platform without data gets this shared empty record; looking it up with operator[] would
  // insert an entry and is not possible in a const method.
  static const ShareData kNone;
  auto found = _data.find(platform);
  return found == _data.end() ? kNone : found->second;
}

void SocialShareService::setShareTitle(SharePlatform platform, std::string title) {
  _calls.push_back(std::string("setShareTitle ") + sharePlatformName(platform));
  _data[platform].title = std::move(title);
}

void SocialShareService::setShareUrl(SharePlatform platform, std::string url) {
  _calls.push_back(std::string("setShareUrl ") + sharePlatformName(platform));
  _data[platform].url = std::move(url);
}

void SocialShareService::postSNS(SharePlatform platform, std::string content,
                                 std::shared_ptr<const graphics::Image> image,
                                 const std::shared_ptr<ui::ViewController>& presenter, PostCompletion completion) {
  _calls.push_back(std::string("postSNS ") + sharePlatformName(platform));
  const ShareData& data = shareData(platform);
  // The title and link are copied here, so a later setShareTitle or setShareUrl does not change
  // posts already recorded. The presenter is held weakly and may be gone when the record is read.
  _posts.push_back(SharePost{platform, data.title, data.url, std::move(content), std::move(image), presenter});
  // An empty function becomes one that does nothing, so a held post still takes its place in the
  // queue and finishPost can call what it finds without a check.
  if (!completion) completion = [](int) {};
  if (_holdsPosts) {
    _pending.push_back(std::move(completion));
    return;
  }
  // The code is fixed at posting time; changing the settings before the queued answer runs has no
  // effect on it.
  int code = responseCodeFor(platform);
  foundation::dispatch::main().async([completion = std::move(completion), code] { completion(code); });
}

bool SocialShareService::isWXAppInstalled() {
  _calls.push_back("isWXAppInstalled");
  return SocialLogin::shared().isInstalled(SocialPlatform::wechat);
}

bool SocialShareService::isQQInstalled() {
  _calls.push_back("isQQInstalled");
  return SocialLogin::shared().isInstalled(SocialPlatform::qq);
}

void SocialShareService::setWXAppInstalled(bool installed) {
  SocialLogin::shared().setInstalled(SocialPlatform::wechat, installed);
}

void SocialShareService::setQQInstalled(bool installed) { SocialLogin::shared().setInstalled(SocialPlatform::qq, installed); }

bool SocialShareService::finishPost(int responseCode) {
  if (_pending.empty()) return false;
  PostCompletion completion = std::move(_pending.front());
  // Removed before the call, since the completion may post again and add to _pending, or call
  // finishPost itself for the next one. Unlike an unheld post, the completion runs inside this
  // call.
  _pending.erase(_pending.begin());
  completion(responseCode);
  return true;
}

int SocialShareService::responseCodeFor(SharePlatform platform) const {
  auto found = _platformCodes.find(platform);
  // With a general code of 500 and 200 set for qq, a qq post answers 200 and a sina post 500.
  return found == _platformCodes.end() ? _responseCode : found->second;
}

}  // namespace sdk
