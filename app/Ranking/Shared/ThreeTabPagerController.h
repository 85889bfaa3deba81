// A screen of three list pages under a white bar of three tabs with a
// yellow underline: the comic rank pager and the comic and novel class
// screens. A tab tap shows its page at once (no animation, forward); a
// swipe that completes marks the tab of the page it reached. The chosen tab
// takes no touches; the underline slides under it in 0.1 s.
//
// Subclasses make their pages in makePages(); each page's view is loaded
// at once, so the pages ask for their lists together when the screen opens.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/PageViewController.h"

class ThreeTabPagerController : public FatherViewController,
                                public ui::PageViewControllerDataSource,
                                public ui::PageViewControllerDelegate {
 public:
  static constexpr double kBarHeight = 40;
  static constexpr double kIndicatorDuration = 0.1;
  static constexpr std::array<long, 3> kTabTags{101, 201, 301};

  void viewDidLoad() override;

  // The page's place in the pages (-1 when it is not one of them).
  long indexOfViewController(const ui::ViewController& page) const;
  // The page at index, or nullptr outside them.
  std::shared_ptr<ui::ViewController> viewcontrollerWithIndex(long index) const;
  // Marks the tab of index 0...2 and moves the underline; other values do nothing.
  void changeButtonTitleColorWithIndex(long index);
  void barButtonClickAction(ui::Button& button);

  long selectedIndex() const { return _selectedIndex; }
  const std::vector<std::shared_ptr<ui::ViewController>>& pagesArray() const { return _pagesArray; }
  const std::array<std::shared_ptr<ui::Button>, 3>& barButtons() const { return _buttons; }
  std::shared_ptr<ui::View> indicateView() const { return _indicateView; }
  const std::shared_ptr<ui::PageViewController>& pageViewController() const { return _pageViewController; }

  // ui::PageViewControllerDataSource
  std::shared_ptr<ui::ViewController> viewControllerBeforeViewController(ui::PageViewController& pager,
                                                                         ui::ViewController& page) override;
  std::shared_ptr<ui::ViewController> viewControllerAfterViewController(ui::PageViewController& pager,
                                                                        ui::ViewController& page) override;
  // ui::PageViewControllerDelegate
  void didFinishAnimating(ui::PageViewController& pager, bool finished, const Controllers& previous,
                          bool completed) override;

 protected:
  ThreeTabPagerController() = default;

  // The screen's title, the three tab titles and the pages in tab order.
  virtual std::string screenTitle() const = 0;
  virtual std::array<std::string, 3> tabTitles() const = 0;
  virtual std::vector<std::shared_ptr<ui::ViewController>> makePages() = 0;
  // Whether a thin line closes the bar at its bottom.
  virtual bool hasBarLine() const { return true; }

 private:
  void buildBar();
  void moveIndicatorUnder(const ui::Button& button, bool animated);

  std::shared_ptr<ui::View> _classBarView;
  std::array<std::shared_ptr<ui::Button>, 3> _buttons;
  std::shared_ptr<ui::View> _indicateView;
  std::shared_ptr<ui::PageViewController> _pageViewController;
  std::vector<std::shared_ptr<ui::ViewController>> _pagesArray;
  long _selectedIndex = 0;
};
