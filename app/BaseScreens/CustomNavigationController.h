// The navigation controller of each tab and of presented stacks: a platform
// navigation controller with the app's bar look and a swipe-back that the
// top screen may refuse.
//
// The swipe-back never begins on the root screen or during a push or pop;
// otherwise a top screen that implements NaviPopDecider decides, and any
// other lets it begin. The controller made by create() keeps its
// CustomNavigationController (the swipe-back's delegate) for its lifetime.
#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

// A screen that decides whether the swipe-back may pop it.
class NaviPopDecider {
 public:
  virtual ~NaviPopDecider() = default;
  virtual bool canNaviPopSuccess() = 0;
};

class CustomNavigationController : public ui::GestureRecognizerDelegate,
                                   public std::enable_shared_from_this<CustomNavigationController> {
 public:
  // A navigation controller with root (when given) on its stack.
  static std::shared_ptr<ui::NavigationController> create(std::shared_ptr<ui::ViewController> root = nullptr);
  // The behaviour attached to a controller made by create(); nullptr for others.
  static std::shared_ptr<CustomNavigationController> of(const ui::NavigationController& navigation);

  // The bar look of every controller made by create(), now and later (start-up).
  static void setupBarAppearance();

  // Makes the attached behaviour the swipe-back's delegate again.
  static void setPopGesDelegate(ui::NavigationController& navigation);

  std::shared_ptr<ui::NavigationController> navigationController() const { return _navigation.lock(); }

  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

 private:
  CustomNavigationController() = default;
  void applyBarAppearance();

  std::weak_ptr<ui::NavigationController> _navigation;
};
