/*
 * Sends the account and platform login requests and turns each outcome into a Completion call with
 * a result, a message and a reply. Both requests share loginReplyBlock and loginFailureBlock; they
 * differ in path, in fields and in the remember closure, which runs only for an accepted reply. A
 * platform login has one step more: the platform first supplies its account, which
 * loginWithPlatformAccount then sends. No state is kept here between calls, as the closures carry
 * what the later steps need.
 */
#include "app/My/UserLoginService.h"

#include <utility>

#include "app/AppServices/AppServices.h"
#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/KPSinaHelper.h"
#include "app/My/AccountScreenSupport.h"
#include "app/XFR/MHXfrAccountRequests.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/sdk/SocialLogin.h"

namespace {

std::string loginComicURL(const char* path) { return MHXfrSettings::shared().comicBase() + path; }

// Code 0 logs the user in once remember() has stored the login; code 6
// forgets the remembered password.
MHXfrSuccessBlock loginReplyBlock(std::function<void()> remember, UserLoginService::Completion completion) {
  return [remember = std::move(remember), completion = std::move(completion)](foundation::Value& reply) {
    using Result = UserLoginService::Result;
    if (AccountScreenSupport::isSuccess(reply)) {
      // Code 0 alone is not enough: a reply with userid 0 is refused here, before anything is
      // remembered.
      if (foundation::integerValue(foundation::dictValue(reply, "data"), "userid") < 1) {
        completion(Result::refused, "登录失败", reply);
        return;
      }
      // completion comes last, so the caller runs with the login already stored and the manager
      // already informed.
      remember();
      UserManager::sharedManager().loginFinishWithReply(reply);
      completion(Result::loggedIn, AccountScreenSupport::replyMessage(reply, "登录成功"), reply);
      return;
    }
    if (foundation::intValue(reply, "code") == UserLoginService::kWrongPasswordCode) {
      UserManager::sharedManager().loginRefusedWithWrongPassword();
      completion(Result::wrongPassword, AccountScreenSupport::replyMessage(reply, "密码错误"), reply);
      return;
    }
    completion(Result::refused, AccountScreenSupport::replyMessage(reply, "登录失败"), reply);
  };
}

// There is no reply to pass on here, so completion gets an empty object in its place.
MHXfrFailureBlock loginFailureBlock(UserLoginService::Completion completion) {
  return [completion = std::move(completion)](const net::NetError&) {
    completion(UserLoginService::Result::failed, UserLoginService::messageForFailure(), foundation::Value::object());
  };
}

}  // namespace

void UserLoginService::loginByAccount(const std::string& account, const std::string& password, bool rememberPassword,
                                      Completion completion) {
  auto remember = [account, password, rememberPassword] {
    // The store gets the password as typed, while the request below carries its digest. When it is
    // not to be remembered, nullopt goes in its place and the account is still passed on.
    UserLoginInfo::rememberAccountLogin(account,
                                        rememberPassword ? std::optional<std::string>(password) : std::nullopt);
  };
  MHXfrAccountRequests::loginByUsername(account, NSStringHelper::md5(password), "0", "0", loginComicURL(kLoginPath),
                                        loginReplyBlock(std::move(remember), completion), loginFailureBlock(completion),
                                        false);
}

void UserLoginService::loginByPlatform(sdk::SocialPlatform platform, std::function<void()> started,
                                       Completion completion) {
  if (platform == sdk::SocialPlatform::weibo) {
    // This handler receives an account without a status, so the branch has no cancelled or failed
    // result to report. The return after it keeps the same login from also going to SocialLogin.
    KPSinaHelper::ssoLoginSuccessHandler([started, completion](const sdk::SocialLoginAccount& account) {
      // started may be empty and is tested; completion is called untested, so callers must supply
      // one.
      if (started) started();
      loginWithPlatformAccount(account, completion);
    });
    return;
  }
  sdk::SocialLogin::shared().getUserInfo(platform, [started, completion](const sdk::SocialLoginResult& result) {
    switch (result.status) {
      case sdk::SocialLoginResult::Status::success:
        if (started) started();
        loginWithPlatformAccount(result.account, completion);
        return;
      case sdk::SocialLoginResult::Status::cancelled:
        completion(Result::cancelled, "取消登录", Value::object());
        return;
      case sdk::SocialLoginResult::Status::failed:
        completion(Result::failed, result.errorMessage.empty() ? std::string("授权失败") : result.errorMessage,
                   Value::object());
        return;
    }
  });
}

void UserLoginService::loginWithPlatformAccount(const sdk::SocialLoginAccount& account, Completion completion) {
  // The account is captured by value because the reply arrives later, when the caller's reference
  // may no longer be valid.
  auto remember = [account] {
    Value record = Value::object();
    record["platform"] = account.platformName;
    record["uid"] = account.uid;
    record["username"] = account.userName;
    record["head"] = account.iconURL;
    UserLoginInfo::rememberThirdLogin(record);
  };
  MHXfrAccountRequests::loginPlatformByPlatform(
      account.platformName, account.uid, account.iconURL, account.userName, "0", "0", loginComicURL(kPlatformLoginPath),
      loginReplyBlock(std::move(remember), completion), loginFailureBlock(completion), false);
}

void UserLoginService::loginScreenDidLogin(const std::shared_ptr<ui::ViewController>& loginScreen) {
  if (const auto& check = AppServices::shared().checkUnconfirmedReceipts) check(loginScreen);
}

std::string UserLoginService::messageForFailure() { return AccountScreenSupport::kNetworkFailureText; }
