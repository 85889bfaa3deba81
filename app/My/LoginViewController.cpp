/*
 * Logs in with an account and a choice to remember the password, then decides where the user
 * lands. The button's tap passes the current choice to loginWithAccount. After a login,
 * loginSucceeded informs the login service and the prompt block, then offers the reply's data to
 * the screens below. The first to accept becomes the top screen; if none does, the account screens
 * are closed.
 */
#include "app/My/LoginViewController.h"

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenSupport.h"
#include "app/My/LoginHandOff.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

constexpr const char* kRememberOn = "☑ 记住密码";
constexpr const char* kRememberOff = "☐ 记住密码";

}  // namespace

std::shared_ptr<LoginViewController> LoginViewController::create() {
  return std::shared_ptr<LoginViewController>(new LoginViewController());
}

void LoginViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("登录");
  auto root = view();
  const double width = root->bounds().size.width;
  const auto info = UserLoginInfo::loginInfo();

  addAccountFields(root, foundation::stringValue(info, "username"),
                   foundation::stringValue(info, UserLoginInfo::kPasswordKey));

  _rememberButton = Support::addTextButton(root, {Support::kSideMargin, 111, 120, 30}, kRememberOn, "login.remember");
  _rememberButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  // Each state has its own title, so setSelected alone switches the tick and no other code has to
  // change the text.
  _rememberButton->setTitle(std::string(kRememberOff), ui::ControlState::normal);
  _rememberButton->setTitle(std::string(kRememberOn), ui::ControlState::selected);
  // Brings the button in line with _remember, which is what the login reads.
  _rememberButton->setSelected(_remember);
  _rememberButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { toggleRemember(); });
  auto forget =
      Support::addTextButton(root, {width - Support::kSideMargin - 80, 111, 80, 30}, "忘记密码?", "login.forget");
  forget->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  forget->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToForgetPassWord(); });

  auto submit = Support::addMainButton(root, 151, "登录", "login.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { loginAccount(); });
  auto regist = Support::addTextButton(root, {(width - 120) / 2, 196, 120, 30}, "还没有账号？注册", "login.regist");
  regist->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToRegist(); });

  addSocialLogins(root, 260);
}

void LoginViewController::toggleRemember() {
  _remember = !_remember;
  _rememberButton->setSelected(_remember);
}

void LoginViewController::loginAccount() { loginWithAccount(_remember); }

void LoginViewController::loginSucceeded(const std::string& message, const foundation::Value& reply) {
  // Popping can drop the navigation stack's hold on this screen, so this reference keeps it alive
  // to the end of the method.
  auto protector = sharedController();
  UserLoginService::loginScreenDidLogin(protector);
  // Optional, and run before the stack is read, so the search below sees any change the block made
  // to it.
  if (_promptBlock) _promptBlock();
  Support::showWindowMessage(message);

  // Hand the login to the nearest waiting screen below this one.
  if (auto navigation = navigationController()) {
    // A copy, so the entries stay valid while a screen is asked and while the pop changes the real
    // stack.
    const auto stack = navigation->viewControllers();
    // Stays at the size if this screen is not on the stack, and the search then covers every
    // screen on it.
    std::size_t index = stack.size();
    for (std::size_t i = 0; i < stack.size(); ++i) {
      if (stack[i].get() == this) index = i;
    }
    const foundation::Value& data = foundation::dictValue(reply, "data");
    // Counts down from just below this screen: with index 3 it asks 2, 1 and 0, and with index 0
    // it asks none. The test comes before the decrement, so the unsigned i is never used after
    // wrapping.
    for (std::size_t i = index; i-- > 0;) {
      auto handOff = std::dynamic_pointer_cast<LoginHandOff>(stack[i]);
      // Screens that are no LoginHandOff, or that answer false, are passed over. The pop follows
      // only a true, and the return keeps closeAccountScreens from running as well.
      if (handOff && handOff->takeLoginHandOff(data)) {
        navigation->popToViewController(stack[i], true);
        return;
      }
    }
  }
  // Reached without a navigation controller too, when there is no stack to search.
  Support::closeAccountScreens(*this);
}
