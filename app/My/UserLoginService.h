// The logins the login screens share: by phone or e-mail and password
// ("login.php"), and by a Weibo, QQ or WeChat account and then
// "login_platform.php". A successful reply makes the
// user logged in (UserManager::loginFinishWithReply) after the login is
// remembered; code 6 forgets the remembered password and posts "loginExit".
//
// Passwords travel as their MD5 digest. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"

namespace sdk {
enum class SocialPlatform;
struct SocialLoginAccount;
}  // namespace sdk

class UserLoginService {
 public:
  using Value = foundation::Value;

  enum class Result {
    loggedIn,       // the user is logged in; the reply is the login reply
    wrongPassword,  // code 6: the remembered password was forgotten
    refused,        // another code; the message is the reply's "msg"
    cancelled,      // the social login was cancelled
    failed,         // the social login failed, or the request did not get through
  };
  using Completion = std::function<void(Result result, const std::string& message, const Value& reply)>;

  static constexpr int kWrongPasswordCode = 6;
  static constexpr const char* kLoginPath = "login.php";
  static constexpr const char* kPlatformLoginPath = "login_platform.php";

  // Logs in with a phone number or an e-mail and the password; the password
  // is remembered (in the keychain) when asked.
  static void loginByAccount(const std::string& account, const std::string& password, bool rememberPassword,
                             Completion completion);
  // Asks the platform for its user (Weibo through the micro-blog helper,
  // QQ and WeChat through the social login service), then logs in with that
  // account: started runs when the account is known and the login request
  // goes out. A Weibo login that the user abandons in the Weibo app never
  // answers; the others answer cancelled or failed.
  static void loginByPlatform(sdk::SocialPlatform platform, std::function<void()> started, Completion completion);
  static void loginWithPlatformAccount(const sdk::SocialLoginAccount& account, Completion completion);

  // Run by every login screen after a successful login, before it closes:
  // the wallet re-sends its unconfirmed App Store receipts with the login
  // screen as its content screen (AppServices::checkUnconfirmedReceipts).
  static void loginScreenDidLogin(const std::shared_ptr<ui::ViewController>& loginScreen);

  // The texts shown for each result.
  static std::string messageForFailure();
};
