// A user's whole comic and novel collections on two pages, swiped or
// switched with the "漫画" and "小说" buttons of the navigation bar.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/ui/PageViewController.h"

class PersonalCollectionGrid;

class PersonalCollectionController : public FatherViewController,
                                    public ui::PageViewControllerDataSource,
                                    public ui::PageViewControllerDelegate {
 public:
  // Instances come from here because the constructor is protected; the pager links and button
  // handlers need a controller held by a shared_ptr.
  static std::shared_ptr<PersonalCollectionController> create();

  // Call before the view loads: viewDidLoad() hands the id to both grids once.
  void setTargetID(std::string targetID) { _targetID = std::move(targetID); }
  // The page shown first: 0 comics, 1 novels.
  void setIndex(long index) { _index = index; }
  // Follows taps and completed swipes, not a swipe still under way.
  long shownIndex() const { return _index; }
  // Null for other indexes than 0 and 1, and before the view has loaded.
  std::shared_ptr<PersonalCollectionGrid> page(long index) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Ignores other indexes than 0 and 1; call it only after the view has loaded.
  void show(long index);
  const std::shared_ptr<ui::PageViewController>& pageViewController() const { return _pageViewController; }

  std::shared_ptr<ui::ViewController> viewControllerBeforeViewController(ui::PageViewController& pageViewController,
                                                                         ui::ViewController& viewController) override;
  std::shared_ptr<ui::ViewController> viewControllerAfterViewController(ui::PageViewController& pageViewController,
                                                                        ui::ViewController& viewController) override;
  void didFinishAnimating(ui::PageViewController& pageViewController, bool finished,
                          const Controllers& previousViewControllers, bool completed) override;

 protected:
  PersonalCollectionController() = default;

 private:
  void createNavigationBar();
  // Repaints the two buttons from _index.
  void currentVC();
  long indexOfViewController(const ui::ViewController& page) const;

  std::string _targetID;
  // May hold an unchecked value from setIndex() until viewDidLoad() corrects it; afterwards show()
  // and didFinishAnimating() store only 0 or 1.
  long _index = 0;
  // Comics at 0, novels at 1.
  std::array<std::shared_ptr<PersonalCollectionGrid>, 2> _pagesArray;
  std::shared_ptr<ui::PageViewController> _pageViewController;
  std::shared_ptr<ui::Button> _comicButton;
  std::shared_ptr<ui::Button> _bookButton;
};
