// A stand-in for the social service's login with a Weibo, QQ or WeChat
// account: the app asks for the user of a platform and gets the platform's
// account record (user id, name, icon URL, platform name), or a cancel or a
// failure.
//
// There is no platform app here: a test (or the app's command line) scripts
// what the next login of each platform answers with scriptAccount(),
// scriptCancel() or scriptFailure(); a script answers once, then the
// platform's default account answers again. The default accounts are fixed
// ("sina", "qq" and "wechat" users) so the app can log in against the local
// stand-in server without a script. Answers come on a later turn of the main
// run loop; every call is recorded (calls()). Main thread only; tests call
// resetForTesting() between cases.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class SocialPlatform { weibo, qq, wechat };

struct SocialLoginAccount {
  std::string uid;
  std::string userName;
  std::string iconURL;
  // "sina", "qq" or "wechat".
  std::string platformName;
};

struct SocialLoginResult {
  enum class Status { success, cancelled, failed };
  Status status = Status::failed;
  SocialLoginAccount account;  // on success
  std::string errorMessage;    // on failure
};

class SocialLogin {
 public:
  using Completion = std::function<void(const SocialLoginResult& result)>;

  static SocialLogin& shared();
  static void resetForTesting();

  static std::string platformName(SocialPlatform platform);
  static std::optional<SocialPlatform> platformNamed(std::string_view name);
  // The account a platform answers when nothing is scripted.
  static SocialLoginAccount defaultAccount(SocialPlatform platform);

  // Whether the platform's app is on the device (true unless a test says not).
  bool isInstalled(SocialPlatform platform) const;
  void setInstalled(SocialPlatform platform, bool installed);

  // Asks the platform for its logged-in user; the completion runs on a later
  // turn of the main loop. A platform whose app is missing fails with
  // "未安装客户端". A second request for a platform whose first has not been
  // answered yet replaces the first, whose completion is never called.
  void getUserInfo(SocialPlatform platform, Completion completion);

  // --- Scripting the next answer of a platform ---
  void scriptAccount(SocialPlatform platform, SocialLoginAccount account);
  void scriptCancel(SocialPlatform platform);
  void scriptFailure(SocialPlatform platform, std::string message);

  // "login sina", "login qq", ... in call order.
  const std::vector<std::string>& calls() const { return _calls; }

 private:
  SocialLogin() = default;
  SocialLoginResult nextResult(SocialPlatform platform);

  std::map<SocialPlatform, SocialLoginResult> _scripts;
  std::map<SocialPlatform, bool> _installed;
  std::map<SocialPlatform, unsigned> _pending;
  std::vector<std::string> _calls;
};

}  // namespace sdk
