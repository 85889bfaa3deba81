// The comic home, the first screen of the comic tab: a white top bar with
// the page titles (KPNaviBar) over a horizontal pager of pages, each a child
// screen: the vertical-comic page ("条漫") and the recommendation page
// ("推荐"), then the class grid ("分类") and the rank boards ("排行") when
// the app has them; a search button at the right opens the search screen.
// It opens on the recommendation page; a page joins the pager (and so the
// window) when it first comes into view. The page on screen scrolls
// to the top on a tap of the status bar, the others do not.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "platform/ui/ScrollViewDelegate.h"

class HomeRecommendPageController;
class HomeVerticalComicPageController;

class HomeViewController : public FatherViewController,
                           public ui::ScrollViewDelegate,
                           public KPNaviBarDelegate {
 public:
  static constexpr double kTopBarHeight = 64;
  static constexpr long kVerticalComicPage = 0;
  static constexpr long kRecommendPage = 1;

  static std::shared_ptr<HomeViewController> create();

  // Scrolls the pager to its second page, the recommendation page, and
  // selects its title.
  void scrollToRecommandView();

  // The page shown (from the pager's offset).
  long currentPage() const;
  std::shared_ptr<ui::ScrollView> pageScrollView() const { return _pageScrollView; }
  std::shared_ptr<KPNaviBar> naviBar() const { return _naviBar; }
  std::shared_ptr<HomeRecommendPageController> recommendController() const { return _recommendController; }
  std::shared_ptr<HomeVerticalComicPageController> verticalComicController() const {
    return _verticalComicController;
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // ui::ScrollViewDelegate
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  // KPNaviBarDelegate
  void didSelectBtnAtIndex(long index) override;

  // Opens the comic search screen.
  void searchButtonClick();

 protected:
  HomeViewController();

 private:
  struct Page {
    std::string title;
    std::shared_ptr<ui::ViewController> controller;
  };

  void buildPages();
  void layoutPages();
  void showPage(long index);
  // Adds the pages the pager shows any part of to it.
  void placePagesInView();
  void updateScrollsToTop(long index);

  std::vector<Page> _pages;
  // The scroll-to-top switches of the pages after the recommendation page.
  std::vector<std::function<void(bool)>> _pageScrollsToTop;
  std::shared_ptr<ui::Button> _searchButton;
  std::shared_ptr<ui::View> _topBar;
  std::shared_ptr<KPNaviBar> _naviBar;
  std::shared_ptr<ui::ScrollView> _pageScrollView;
  std::shared_ptr<HomeRecommendPageController> _recommendController;
  std::shared_ptr<HomeVerticalComicPageController> _verticalComicController;
  double _laidOutWidth = 0;
};
