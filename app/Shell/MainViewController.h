// The tab root: five navigation stacks (0 comic home, 1 novel home,
// 2 bookcase, 3 circle, 4 My), each a CustomNavigationController whose root
// keeps the tab bar. Loading its view builds the tabs, then runs, in order,
// the App Store version check, the start-up advert request, the comic
// database migration and the restore of the archived login (after which the
// unconfirmed App Store receipts are sent again). Appearing the first time it
// lays the start-up advert (or the launch mascot) over the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Routes/AppRoute.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/TabBarController.h"

class SplashAdView;

class MainViewController : public ui::TabBarController {
 public:
  static std::shared_ptr<MainViewController> create();

  std::shared_ptr<ui::NavigationController> navigationControllerAt(std::size_t index) const;
  // The stack of the selected tab.
  std::shared_ptr<ui::NavigationController> selectedNavigationController() const;

  // The badge of a tab: a number text, "" for a dot, nullopt for none.
  void setBadgeValue(std::size_t index, std::optional<std::string> value);
  std::optional<std::string> badgeValue(std::size_t index) const;

  // Opens a route's screen on the selected tab's stack; false when the page
  // is not available.
  bool openRoute(const AppRoute& route);
  // Pushes the screen on the selected tab, over anything presented.
  bool pushScreen(const std::shared_ptr<ui::ViewController>& screen);

  // The splash view while it is on the window.
  std::shared_ptr<SplashAdView> splashView() const { return _splashView.lock(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 protected:
  MainViewController() = default;

 private:
  void buildTabs();
  void requestSplashAdvert();
  void restoreLogin();
  // The collections' update check runs while a user is logged in; the
  // bookcase tab's icon marks an update.
  void observeCollectionUpdates();
  // The unread counts poll while a user is logged in; the My tab shows the
  // message total and the circle tab the plaza count.
  void observeMessageCounts();
  static std::optional<std::string> messageBadge(std::int64_t count);
  void showSplash();

  std::weak_ptr<SplashAdView> _splashView;
  bool _splashShown = false;
  std::vector<foundation::Subscription> _subscriptions;
};
