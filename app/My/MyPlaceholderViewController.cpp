#include "app/My/MyPlaceholderViewController.h"

#include "app/AppScreens.h"

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/My/AccountScreenSupport.h"
#include "app/My/KPLoginViewController.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace {

constexpr double kMyPlaceholderUserTop = 20;
constexpr double kMyPlaceholderUserHeight = 24;
constexpr double kMyPlaceholderButtonGap = 20;

}  // namespace

std::shared_ptr<MyPlaceholderViewController> MyPlaceholderViewController::create() {
  return std::shared_ptr<MyPlaceholderViewController>(new MyPlaceholderViewController());
}

MyPlaceholderViewController::MyPlaceholderViewController() : PlaceholderViewController(kTitle, AppScreens::placeholderMessage(AppScreens::myTab)) {}

void MyPlaceholderViewController::viewDidLoad() {
  PlaceholderViewController::viewDidLoad();
  const auto root = view();
  const double width = root->bounds().size.width;
  // The layout runs downwards from the base class's content, so its viewDidLoad has to come first.
  // The user line starts 20 below that content and the first button 20 + 24 + 20 = 64 below it.
  const double userTop = contentBottom() + kMyPlaceholderUserTop;
  _userLabel = ui::Label::create({kSideMargin, userTop, width - 2 * kSideMargin, kMyPlaceholderUserHeight});
  _userLabel->setFont(graphics::Font::boldSystemFont(17));
  _userLabel->setTextColor(AccountScreenSupport::textColor());
  _userLabel->setTextAlignment(graphics::TextAlignment::center);
  _userLabel->setAccessibilityIdentifier("my.user");
  root->addSubview(_userLabel);

  const double buttonTop = userTop + kMyPlaceholderUserHeight + kMyPlaceholderButtonGap;
  _loginButton = AccountScreenSupport::addMainButton(root, buttonTop, kLoginTitle, "my.login");
  _loginButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToLogin(); });
  // Placed at the same top as the login button; refresh always hides one of the two, so they never
  // show together.
  _logoutButton = AccountScreenSupport::addMainButton(root, buttonTop, kLogoutTitle, "my.logout");
  _logoutButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { exitLogin(); });
  // The download manager, until the bookcase offers its own way there.
  const double downloadsTop = buttonTop + _loginButton->frame().size.height + kMyPlaceholderButtonGap;
  _downloadsButton = AccountScreenSupport::addMainButton(root, downloadsTop, kDownloadsTitle, "my.downloads");
  _downloadsButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToDownloads(); });
  // The message centre, until the My page offers its own entry.
  const double messagesTop = downloadsTop + _downloadsButton->frame().size.height + kMyPlaceholderButtonGap;
  _messageCenterButton =
      AccountScreenSupport::addMainButton(root, messagesTop, kMessageCenterTitle, "my.messageCenter");
  _messageCenterButton->onClick =
      foundation::guard(weak_from_this(), [this](ui::Control&) { pushToMessageCenter(); });

  auto& center = foundation::NotificationCenter::defaultCenter();
  // Both notifications lead to the same refresh, which reads the state anew instead of trusting
  // the event's name. The handlers capture a bare this, so the subscriptions are kept with the
  // screen.
  for (const char* name : {UserManager::kLoginFinishNotification, UserManager::kLoginExitNotification}) {
    _subscriptions.push_back(center.addObserver(name, [this](const foundation::Notification&) { refresh(); }));
  }
  refresh();
}

void MyPlaceholderViewController::refresh() {
  const auto user = UserManager::sharedManager().userModel();
  // A user model alone is not enough: the id "0" also counts as logged out.
  const bool loggedIn = user && UserManager::userid() != "0";
  if (loggedIn) {
    // A user without a name is shown by id, for example "用户 12" for the id 12.
    _userLabel->setText(user->username().empty() ? "用户 " + user->userid() : user->username());
  } else {
    _userLabel->setText(kLoggedOutText);
  }
  _loginButton->setHidden(loggedIn);
  _logoutButton->setHidden(!loggedIn);
}

void MyPlaceholderViewController::pushToLogin() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(KPLoginViewController::loginVCWithLocalData(), true);
  }
}

void MyPlaceholderViewController::pushToDownloads() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(AppScreens::shared().downloadBookcase(), true);
  }
}

void MyPlaceholderViewController::pushToMessageCenter() {
  auto screen = AppScreens::shared().messageCenter();
  auto navigation = navigationController();
  // Either pointer may be null, and then the tap does nothing. The bottom bar setting must be made
  // before the push to take effect with it.
  if (!screen || !navigation) return;
  screen->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(screen, true);
}

// Leaves the labels and buttons as they are; they change when kLoginExitNotification reaches
// refresh.
void MyPlaceholderViewController::exitLogin() { UserManager::sharedManager().exitLogin(); }
