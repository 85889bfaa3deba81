/*
 * Answers login requests from scripted results or fixed accounts, one outstanding request per
 * platform. The script methods store a result that nextResult hands out once; getUserInfo picks
 * the result during the call and delivers it from the main queue. Each request gets a number, and
 * its answer is delivered only while that number is still the pending one for the platform. A
 * reset replaces the shared instance, so references from shared() must not be kept across it.
 */
#include "platform/sdk/SocialLogin.h"

#include <memory>
#include <utility>

#include "platform/foundation/Dispatch.h"

namespace sdk {

namespace {

std::unique_ptr<SocialLogin>& socialLoginSlot() {
  static std::unique_ptr<SocialLogin> shared;
  return shared;
}

// Tells answers apart, so a replaced request's answer is dropped.
unsigned nextRequestNumber() {
  // The counter lives outside the instance so that it keeps counting across resetForTesting(). If
  // request 1 is queued, the instance is reset and the same platform is asked again as request 2,
  // the first answer finds 2 pending and is dropped; a counter restarting at 1 would let it
  // through.
  static unsigned number = 0;
  return ++number;
}

}  // namespace

SocialLogin& SocialLogin::shared() {
  auto& slot = socialLoginSlot();
  if (!slot) slot.reset(new SocialLogin());
  return *slot;
}

void SocialLogin::resetForTesting() { socialLoginSlot().reset(new SocialLogin()); }

std::string SocialLogin::platformName(SocialPlatform platform) {
  switch (platform) {
    case SocialPlatform::weibo:
      return "sina";
    case SocialPlatform::qq:
      return "qq";
    case SocialPlatform::wechat:
      return "wechat";
  }
  return {};
}

std::optional<SocialPlatform> SocialLogin::platformNamed(std::string_view name) {
  // Searching through platformName() keeps both directions in step, but a new platform must be
  // added to this list too. The match is exact and case-sensitive.
  for (SocialPlatform platform : {SocialPlatform::weibo, SocialPlatform::qq, SocialPlatform::wechat}) {
    if (platformName(platform) == name) return platform;
  }
  return std::nullopt;
}

SocialLoginAccount SocialLogin::defaultAccount(SocialPlatform platform) {
  switch (platform) {
    case SocialPlatform::weibo:
      return {"5500110011", "微博读者", "", "sina"};
    case SocialPlatform::qq:
      return {"QQ7C3A09E1", "QQ读者", "", "qq"};
    case SocialPlatform::wechat:
      return {"oWx_2f9d41c7", "微信读者", "", "wechat"};
  }
  return {};
}

bool SocialLogin::isInstalled(SocialPlatform platform) const {
  auto found = _installed.find(platform);
  // A platform nobody has set counts as installed, so the map holds only explicit settings.
  return found == _installed.end() || found->second;
}

void SocialLogin::setInstalled(SocialPlatform platform, bool installed) { _installed[platform] = installed; }

void SocialLogin::getUserInfo(SocialPlatform platform, Completion completion) {
  _calls.push_back("login " + platformName(platform));
  const unsigned number = nextRequestNumber();
  _pending[platform] = number;
  SocialLoginResult result;
  // This failure does not consume a script: a scripted answer stays stored for the first request
  // made once the platform is installed.
  if (!isInstalled(platform)) {
    result.status = SocialLoginResult::Status::failed;
    result.errorMessage = "未安装客户端";
  } else {
    result = nextResult(platform);
  }
  foundation::dispatch::main().async(
      [platform, number, result = std::move(result), completion = std::move(completion)] {
        // The shared stand-in may have been reset, or the request replaced.
        auto& slot = socialLoginSlot();
        if (!slot) return;
        auto pending = slot->_pending.find(platform);
        if (pending == slot->_pending.end() || pending->second != number) return;
        // Erased before the completion runs, so a completion that asks the same platform again
        // leaves its own new pending entry intact.
        slot->_pending.erase(pending);
        if (completion) completion(result);
      });
}

void SocialLogin::scriptAccount(SocialPlatform platform, SocialLoginAccount account) {
  if (account.platformName.empty()) account.platformName = platformName(platform);
  SocialLoginResult result;
  result.status = SocialLoginResult::Status::success;
  result.account = std::move(account);
  _scripts[platform] = std::move(result);
}

void SocialLogin::scriptCancel(SocialPlatform platform) {
  SocialLoginResult result;
  result.status = SocialLoginResult::Status::cancelled;
  _scripts[platform] = std::move(result);
}

void SocialLogin::scriptFailure(SocialPlatform platform, std::string message) {
  SocialLoginResult result;
  result.status = SocialLoginResult::Status::failed;
  result.errorMessage = std::move(message);
  _scripts[platform] = std::move(result);
}

SocialLoginResult SocialLogin::nextResult(SocialPlatform platform) {
  auto scripted = _scripts.find(platform);
  if (scripted != _scripts.end()) {
    SocialLoginResult result = std::move(scripted->second);
    // Erasing the script makes it answer once; the next request falls through to the default
    // account. Scripting a platform twice before a request keeps only the later result.
    _scripts.erase(scripted);
    return result;
  }
  SocialLoginResult result;
  result.status = SocialLoginResult::Status::success;
  result.account = defaultAccount(platform);
  return result;
}

}  // namespace sdk
