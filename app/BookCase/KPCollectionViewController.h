// The root screen of the bookcase tab: its own top bar (the titles "漫画" and
// "小说", the edit, download and history buttons) over a paged area holding
// the comic bookcase page and the novel bookcase page side by side. While a
// page's collection is empty the page hides and its recommendation list
// takes its place. The red dot on each title follows the collection
// manager's update flags; the one edit button goes to the visible page, and
// the tab bar hides while edit mode is on. Main thread only.
//
// What it needs of the novel page: setBookCaseStyle(0), setEditBtn(button)
// (open edit mode when the button is selected, close it when not, and
// deselect the button itself when it closes on its own) and
// setScrollViewToTop(bool).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/BookCase/CollectionNaviBar.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

class KPBookCaseViewController;
class NVCaseViewController;

class KPCollectionViewController : public ui::ViewController,
                                   public CollectionNaviBarDelegate,
                                   public virtual ui::ScrollViewDelegate {
 public:
  static constexpr const char* kShowKPRecommendNotification = "showKPCollectRecommend";
  static constexpr const char* kHiddenKPRecommendNotification = "hiddenKPCollectRecommend";
  static constexpr const char* kShowNVRecommendNotification = "showNVCollectRecommend";
  static constexpr const char* kHiddenNVRecommendNotification = "hiddenNVCollectRecommend";

  static std::shared_ptr<KPCollectionViewController> create();

  // The top bar, made on first use.
  std::shared_ptr<CollectionNaviBar> naviBar();
  std::shared_ptr<ui::ScrollView> baseScrollView() const { return _baseScrollView.lock(); }
  std::shared_ptr<KPBookCaseViewController> comicVC() const { return _comicVC.lock(); }
  std::shared_ptr<NVCaseViewController> novelVC() const { return _novelVC.lock(); }
  // The picks shown over an empty comic or novel shelf, once made.
  std::shared_ptr<ui::ViewController> kp_collectRecommendVC() const { return _kpCollectRecommendVC.lock(); }
  std::shared_ptr<ui::ViewController> nv_collectRecommendVC() const { return _nvCollectRecommendVC.lock(); }

  void showKPCollectRecommend();
  void hiddenKPCollectRecommend();
  void showNVCollectRecommend();
  void hiddenNVCollectRecommend();
  // Hides the edit button while the visible page shows its recommendations.
  void isShowEditBtn();
  // Deselects the edit button and closes the edit mode of both pages.
  void closeEditMode();
  // The status-bar tap scrolls the lists of page index (0 comic, 1 novel).
  void subScrollViewToTopAtIndex(long index);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // CollectionNaviBarDelegate
  void didSelectBtnAtIndex(long index) override;
  // ui::ScrollViewDelegate
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  KPCollectionViewController() = default;

 private:
  void createScrollView();
  void createComicCollectViewControler();
  void createNovelCollectViewControler();
  void createComicCollectRecommendedViewControler();
  void createNovelCollectRecommendedViewControler();
  void editBtnSelectionChanged(bool oldValue, bool newValue);
  // The visible page: 1 (novel) when the paged area shows its second page.
  long visiblePageIndex() const;

  std::weak_ptr<CollectionNaviBar> _naviBar;
  std::weak_ptr<ui::ScrollView> _baseScrollView;
  std::weak_ptr<KPBookCaseViewController> _comicVC;
  std::weak_ptr<NVCaseViewController> _novelVC;
  std::weak_ptr<ui::ViewController> _kpCollectRecommendVC;
  std::weak_ptr<ui::ViewController> _nvCollectRecommendVC;
  std::function<void(bool)> _kpCollectRecommendScrollsToTop;
  std::function<void(bool)> _nvCollectRecommendScrollsToTop;
  std::vector<foundation::Subscription> _subscriptions;
};
