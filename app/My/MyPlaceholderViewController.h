// The My tab until the My page is in the app: says what the tab will hold
// and offers logging in through the login screen. Logged in, it shows the
// user's name and a button that logs out. It follows logins and logouts made
// anywhere in the app.
#pragma once

#include <memory>
#include <vector>

#include "app/PlaceholderViewController.h"
#include "platform/foundation/Subscription.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class MyPlaceholderViewController : public PlaceholderViewController {
 public:
  static constexpr const char* kTitle = "我的";
  static constexpr const char* kLoggedOutText = "未登录";
  static constexpr const char* kLoginTitle = "登录";
  static constexpr const char* kLogoutTitle = "退出登录";
  static constexpr const char* kDownloadsTitle = "离线下载";
  static constexpr const char* kMessageCenterTitle = "消息中心";

  static std::shared_ptr<MyPlaceholderViewController> create();

  void viewDidLoad() override;

  // Pushes the login screen, pre-filled with the remembered account.
  void pushToLogin();
  void exitLogin();
  // Pushes the download manager.
  void pushToDownloads();
  void pushToMessageCenter();

 protected:
  MyPlaceholderViewController();

 private:
  // Shows the logged-in user, or the login button.
  void refresh();

  std::shared_ptr<ui::Label> _userLabel;
  std::shared_ptr<ui::Button> _loginButton;
  std::shared_ptr<ui::Button> _logoutButton;
  std::shared_ptr<ui::Button> _downloadsButton;
  std::shared_ptr<ui::Button> _messageCenterButton;
  std::vector<foundation::Subscription> _subscriptions;
};
