/*
 * Builds the tab stacks and ties them to the login, collection and message state of the shared
 * managers. Loading the view creates the tabs first, because the observers address them by index;
 * login and logout notifications then start and stop the polling, and changed counts or flags come
 * back through observers as badges and icons. Routes, including those from the splash advert, end
 * in pushScreen on the selected stack. The splash waits for viewDidAppear, since it needs the
 * window.
 */
#include "app/Shell/MainViewController.h"

#include "app/AppServices/AppServices.h"
#include "app/AppServices/AppShellRequests.h"
#include "app/AppServices/AppShellSettings.h"
#include "app/BaseScreens/CustomNavigationController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "app/Shell/AppStoreVersionCheck.h"
#include "app/Shell/SplashAdView.h"
#include "app/Shell/SplashAdvertStore.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace {

// Pictures of the tabs, normal and selected.
const char* const kTabImages[AppScreens::tabCount][2] = {
    {"tab_comic_n", "tab_comic_h"},
    {"tab_novel_n", "tab_novel_h"},
    {"tab_bookcase_n", "tab_bookcase_h"},
    {"tab_circle_n", "tab_circle_h"},
    {"tab_my_n", "tab_my_h"},
};

}  // namespace

std::shared_ptr<MainViewController> MainViewController::create() {
  return std::shared_ptr<MainViewController>(new MainViewController());
}

void MainViewController::viewDidLoad() {
  ui::TabBarController::viewDidLoad();
  buildTabs();
  AppStoreVersionCheck::check();
  requestSplashAdvert();
  DataBase::sharedDataBase().migrateDataBase();
  restoreLogin();
  // The handler uses a bare this, so the subscription is kept in a member and must not outlive the
  // controller. It clears the badge of every tab, not just the two that show message counts.
  _subscriptions.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
      UserManager::kLoginExitNotification, [this](const foundation::Notification&) {
        for (std::size_t index = 0; index < viewControllers().size(); ++index) setBadgeValue(index, std::nullopt);
      }));
  observeCollectionUpdates();
  observeMessageCounts();
}

// Starts and stops the collection polling with the login notifications, and redraws the bookcase
// icon whenever either update flag reports a change.
void MainViewController::observeCollectionUpdates() {
  auto& center = foundation::NotificationCenter::defaultCenter();
  _subscriptions.push_back(center.addObserver(UserManager::kLoginFinishNotification, [](const foundation::Notification&) {
    MyCollectInfoMgr::shareInstance().LoopRequestCollection();
  }));
  _subscriptions.push_back(center.addObserver(UserManager::kLoginExitNotification, [](const foundation::Notification&) {
    MyCollectInfoMgr::shareInstance().cancelLoopRequestCollection();
  }));
  auto& collections = MyCollectInfoMgr::shareInstance();
  // Ignores the reported values and reads both flags again, because one icon stands for both: when
  // isMHUpdate clears while isNVUpdate is still set, the update icon has to stay. Only the normal
  // picture is swapped; the selected one remains as buildTabs set it.
  auto showUpdateIcon = [this](bool, bool) {
    auto& manager = MyCollectInfoMgr::shareInstance();
    const bool updated = manager.isMHUpdate().get() || manager.isNVUpdate().get();
    if (viewControllers().size() <= AppScreens::bookcaseTab) return;
    viewControllers()[AppScreens::bookcaseTab]->tabBarItem()->setImage(
        graphics::Image::named(updated ? "icon_tabbar_collect_new" : kTabImages[AppScreens::bookcaseTab][0]));
  };
  _subscriptions.push_back(collections.isMHUpdate().observe(showUpdateIcon));
  _subscriptions.push_back(collections.isNVUpdate().observe(showUpdateIcon));
}

// The polling follows the login notifications, while the badges follow the observed counts, so a
// new count reaches its tab without this class asking for it.
void MainViewController::observeMessageCounts() {
  auto& center = foundation::NotificationCenter::defaultCenter();
  _subscriptions.push_back(center.addObserver(UserManager::kLoginFinishNotification, [](const foundation::Notification&) {
    MessageCenter::sharedMessageCenter().loopRequest();
  }));
  _subscriptions.push_back(center.addObserver(UserManager::kLoginExitNotification, [](const foundation::Notification&) {
    MessageCenter::sharedMessageCenter().cancelLoopRequest();
  }));
  auto& counts = MessageCenter::sharedMessageCenter();
  _subscriptions.push_back(counts.totalNewNotiNum().observe(
      [this](std::int64_t, std::int64_t total) { setBadgeValue(AppScreens::myTab, messageBadge(total)); }));
  _subscriptions.push_back(counts.plazaCommentNum().observe(
      [this](std::int64_t, std::int64_t count) { setBadgeValue(AppScreens::circleTab, messageBadge(count)); }));
}

// Zero or less gives nullopt, which removes the badge, rather than "", which would show a dot.
// Other counts are written in full: 5 becomes "5" and 1200 becomes "1200".
std::optional<std::string> MainViewController::messageBadge(std::int64_t count) {
  if (count <= 0) return std::nullopt;
  return std::to_string(count);
}

// Makes the stacks in the order of the AppScreens tab indices. That order must match kTabImages
// and the constants such as bookcaseTab and myTab, since badges and icons are later set by
// position.
void MainViewController::buildTabs() {
  const graphics::Color selectedColor = UIColorUtilitys::changeColorToRGB("ffc107");
  const graphics::Color normalColor = UIColorUtilitys::changeColorToRGB("999999");
  Controllers stacks;
  for (std::size_t tab = 0; tab < AppScreens::tabCount; ++tab) {
    auto root = AppScreens::shared().makeTabRoot(tab);
    root->setHidesBottomBarWhenPushed(false);
    auto navigation = CustomNavigationController::create(root);
    auto item = ui::TabBarItem::create(AppScreens::tabTitle(tab), graphics::Image::named(kTabImages[tab][0]),
                                       graphics::Image::named(kTabImages[tab][1]));
    item->setTag(static_cast<long>(tab));
    item->setTitleColor(normalColor);
    item->setSelectedTitleColor(selectedColor);
    navigation->setTabBarItem(item);
    stacks.push_back(navigation);
  }
  // The stacks are handed over together once complete; until then viewControllers() does not hold
  // them, and the index checks in the badge methods would turn calls away.
  setViewControllers(std::move(stacks));
  tabBar()->setTranslucent(false);
  tabBar()->setBarTintColor(graphics::Color::whiteColor());
  tabBar()->setTintColor(selectedColor);
}

void MainViewController::requestSplashAdvert() {
  AppShellRequests::shared()->getMainGuide(
      UserManager::userid(), AppShellSettings::shared().splashGuideMid(),
      [](const foundation::Value& reply) { SplashAdvertStore::applyGuideReply(reply); }, nullptr);
}

void MainViewController::restoreLogin() {
  auto& users = UserManager::sharedManager();
  // The block is set before loginUserArchiver starts the restore, so the result cannot come before
  // there is something to receive it. The guard ties the block to this controller's lifetime
  // through the weak pointer.
  users.setAutoLoginBlock(foundation::guard(weak_from_this(), [this](bool restored) {
    if (!restored) return;
    // A login kept from the last run counts as logged in for the unread counts too.
    MessageCenter::sharedMessageCenter().loopRequest();
    // The receipt check is an optional hook, skipped when nothing has been assigned to it. It
    // receives this controller as a shared pointer.
    if (auto check = AppServices::shared().checkUnconfirmedReceipts) check(sharedController());
  }));
  users.loginUserArchiver();
}

void MainViewController::viewDidAppear(bool animated) {
  ui::TabBarController::viewDidAppear(animated);
  // The view appears again after each full-screen presentation, so the flag limits the splash to
  // one showing per controller.
  if (!_splashShown) showSplash();
}

void MainViewController::showSplash() {
  // Without a window the method leaves before _splashShown is set, so the next appearance tries
  // again.
  auto window = std::dynamic_pointer_cast<ui::Window>(view()->window());
  if (!window) return;
  _splashShown = true;
  auto splash = SplashAdView::create(window->bounds(), SplashAdvertStore::cachedAdvert());
  // The route handler is attached before start(), so a route chosen on the splash has somewhere to
  // go from the first moment. It goes through openRoute and lands on whichever tab is selected
  // then.
  splash->onOpenRoute = foundation::guard(weak_from_this(), [this](const AppRoute& route) { openRoute(route); });
  window->addSubview(splash);
  // Only a weak reference is kept here: the window owns the splash, and splashView() gives null
  // once the view has been released.
  _splashView = splash;
  splash->start();
}

// Gives null both for an index past the last tab and for a tab whose controller is not a
// navigation controller, so callers must check the result.
std::shared_ptr<ui::NavigationController> MainViewController::navigationControllerAt(std::size_t index) const {
  if (index >= viewControllers().size()) return nullptr;
  return std::dynamic_pointer_cast<ui::NavigationController>(viewControllers()[index]);
}

std::shared_ptr<ui::NavigationController> MainViewController::selectedNavigationController() const {
  return std::dynamic_pointer_cast<ui::NavigationController>(selectedViewController());
}

// An index without a tab is ignored, which lets observers report counts without checking that the
// tabs exist.
void MainViewController::setBadgeValue(std::size_t index, std::optional<std::string> value) {
  if (index >= viewControllers().size()) return;
  viewControllers()[index]->tabBarItem()->setBadgeValue(std::move(value));
}

std::optional<std::string> MainViewController::badgeValue(std::size_t index) const {
  if (index >= viewControllers().size()) return std::nullopt;
  return viewControllers()[index]->tabBarItem()->badgeValue();
}

bool MainViewController::openRoute(const AppRoute& route) {
  auto screen = AppScreens::shared().makeScreen(route);
  // A missing screen only shows the notice here; pushScreen then refuses the null screen and
  // supplies the false result.
  if (!screen) AppScreens::showScreenNotAvailable(route);
  return pushScreen(screen);
}

bool MainViewController::pushScreen(const std::shared_ptr<ui::ViewController>& screen) {
  auto navigation = selectedNavigationController();
  // Both conditions are checked before anything is dismissed, so a failed call leaves a presented
  // screen in place.
  if (!screen || !navigation) return false;
  // The presented screen would cover the stack, so it goes first, without animation, leaving the
  // push as the one visible transition.
  if (presentedViewController()) dismissViewController(false);
  navigation->pushViewController(screen, true);
  return true;
}
