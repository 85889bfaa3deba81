// Tabs: one child controller per tab (the app has five), the tab bar at the
// bottom and the selected child's view filling the rest.
//
// Selecting a tab, by code or by a tap, swaps the children's views at once
// (the old one disappears, the new one appears); a tap asks the delegate
// first and tells it afterwards, code does not. The selected child's view
// goes under the tab bar when the bar is translucent and the child's
// edgesForExtendedLayout includes the bottom, or when the bar is hidden.
//
// The children's views live in a container that is the first subview of
// this controller's view and the tab bar is above it, so a view the app adds
// to this controller's view stays above every screen of every tab.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool tabBarControllerShouldSelect(TabBarController& /*tabs*/, ViewController& /*controller*/) {
    return true;
  }
  virtual void tabBarControllerDidSelect(TabBarController& /*tabs*/, ViewController& /*controller*/) {}
};

class TabBarController : public ViewController {
 public:
  using Controllers = std::vector<std::shared_ptr<ViewController>>;
  static constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();

  static std::shared_ptr<TabBarController> create();
  ~TabBarController() override;

  const Controllers& viewControllers() const { return _controllers; }
  // Keeps the selected child when it stays, else selects the first.
  void setViewControllers(Controllers controllers, bool animated = false);
  // kNotFound without children.
  std::size_t selectedIndex() const { return _selectedIndex; }
  // An index out of range changes nothing.
  void setSelectedIndex(std::size_t index);
  std::shared_ptr<ViewController> selectedViewController() const;
  void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
  // What a tap on a tab does: asks the delegate, selects, tells the delegate.
  // Returns whether the tab was selected.
  bool selectTabAsUser(std::size_t index);

  std::shared_ptr<TabBar> tabBar();
  bool isTabBarHidden() const;
  void setTabBarHidden(bool hidden);

  std::shared_ptr<TabBarControllerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { _delegate = std::move(delegate); }

  // Called when a child's tab item object is replaced.
  void tabBarItemsDidChange();
  // The frame the child's view gets in this controller's view.
  Rect contentFrameFor(const ViewController& controller) const;
  // Holds the children's views; the first subview of the view.
  std::shared_ptr<View> contentView();

  void loadView() override;
  void viewDidLayoutSubviews() override;
  bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
  std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const override {
    return selectedViewController();
  }
  std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const override {
    return selectedViewController();
  }
  InterfaceOrientationMask supportedInterfaceOrientations() const override;

 protected:
  TabBarController() = default;
  void appearanceTransitionDidBegin(bool isAppearing, bool animated) override;
  void appearanceTransitionDidEnd(bool appeared) override;

 private:
  void select(std::size_t index);
  void installSelectedView();
  void layoutContent();

  Controllers _controllers;
  std::size_t _selectedIndex = kNotFound;
  std::shared_ptr<TabBar> _tabBar;
  std::shared_ptr<View> _contentView;
  std::weak_ptr<TabBarControllerDelegate> _delegate;
};

}  // namespace ui
