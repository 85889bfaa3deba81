#include "app/My/ThirdLogInViewController.h"

#include "app/My/AccountScreenSupport.h"
#include "app/My/SocialLoginButtons.h"
#include "app/My/UserLoginService.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

}  // namespace

std::shared_ptr<ThirdLogInViewController> ThirdLogInViewController::create() {
  return std::shared_ptr<ThirdLogInViewController>(new ThirdLogInViewController());
}

void ThirdLogInViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("第三方账号登录");
  SocialLoginButtons::add(view(), 40, foundation::guard(weak_from_this(), [this](sdk::SocialPlatform platform) {
                            loginThirdAccount(platform);
                          }));
}

void ThirdLogInViewController::loginThirdAccount(sdk::SocialPlatform platform) {
  if (_loggingIn || !Support::checkNetwork(*this)) return;
  UserLoginService::loginByPlatform(
      platform,
      foundation::guard(weak_from_this(),
                        [this] {
                          _loggingIn = true;
                          Support::showWaiting(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](UserLoginService::Result result, const std::string& message, const foundation::Value&) {
                          _loggingIn = false;
                          Support::hideWaiting(*this);
                          if (result != UserLoginService::Result::loggedIn) {
                            if (result != UserLoginService::Result::cancelled) Support::showMessage(*this, message);
                            return;
                          }
                          auto protector = sharedController();
                          UserLoginService::loginScreenDidLogin(protector);
                          Support::showWindowMessage(message);
                          Support::closeAccountScreens(*this);
                        }));
}
