// The novel page of the bookcase tab: a two-column grid of the collected
// novels with pull-to-refresh, an edit mode driven by the tab's edit button
// with the bottom edit bar (select all, update reminder on and off, delete),
// and the delete confirmation. The list comes from the collection manager
// when logged in and online, from the novel database when logged in and
// offline, and from the novels kept on the phone when logged out.
//
// Style 1 (reading history in the same grid) is kept for completeness; the
// bookcase tab uses style 0 only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BookCase/EditButtonFollower.h"
#include "app/Shared/Collection/CollectionToolBar.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

class CollectionToolBar;
namespace ui {
class CollectionView;
}  // namespace ui

class NVCaseModel;
class NVCasePageBar;
class NVCollectionCollectionView;
class NVHistoryCollectionView;

class NVCaseViewController : public ui::ViewController,
                             public CollectionToolBarDelegate,
                             public MyCollectInfoMgrDelegate,
                             public ui::AlertViewDelegate,
                             public virtual ui::ScrollViewDelegate,
                             public EditButtonFollower {
 public:
  static constexpr const char* kLoadFailedText = "网络请求失败";
  static constexpr const char* kDeleteQuestion = "是否删除已选中小说？";

  static std::shared_ptr<NVCaseViewController> create();

  // 0 collection, 1 reading history: builds that grid and loads the list.
  void setBookCaseStyle(unsigned style);
  unsigned bookCaseStyle() const { return _bookCaseStyle; }
  // The tab's edit button: edit mode is open exactly while it is selected.
  void setScrollViewToTop(bool scrollsToTop);
  bool scrollViewToTop() const { return _scrollViewToTop; }

  void openTheEditMode() override;
  void closeTheEditMode() override;
  void loadDataSource();
  // The edit bar's tap (the bar has already flipped the button).
  void didSelectBtnWithView(CollectionToolBar& bar, ui::Button& button) override;
  // A tick in the grid.
  void didSelectAtIndex(long index, bool isSelect);

  void loadNovelCollectDataFinish() override;
  void loadNovelCollectDataFailure() override;
  void checkNovelUpdateFinish() override;
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;

  // The logged-in user id, "0" when there is none.
  static std::string userid();

  // What the page works on (tests read it as a user reads the grid).
  const std::vector<std::shared_ptr<NVCaseModel>>& dataArray() const { return _dataArray; }
  const std::vector<std::shared_ptr<NVCaseModel>>& indexArray() const { return _indexArray; }
  std::shared_ptr<CollectionToolBar> toolBar() const { return _toolBar; }
  std::shared_ptr<NVCollectionCollectionView> collectionView() const { return _collectionView; }
  std::shared_ptr<NVHistoryCollectionView> historyView() const { return _historyView; }

  // The page's own switching layout, which the bookcase tab never builds:
  // its top bar over a horizontally paged view holding the collection grid
  // and the history grid side by side. The bar's buttons turn the pages and
  // a finished swipe selects its button.
  void buildPageSwitchingLayout();
  std::shared_ptr<NVCasePageBar> pageBar() const { return _pageBar; }
  std::shared_ptr<ui::ScrollView> pageScrollView() const { return _pageScrollView; }
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  NVCaseViewController() = default;

 private:
  void createCollectionView();
  void createHistoryCollectionView();
  void loadCollectionListData();
  void loadDBCollectionListData();
  void pulledToRefresh();
  // Whether the page shows that the last sync failed.
  void showSyncFailed(bool failed);
  void loadLocalCollectionListData();
  void downloadLocalHistoryListData();
  void showList();
  void endRefreshing();
  void currentCollectionViewIsOpenEdite(bool open, bool allSelect);
  void refreshToolBarBtnsState();
  void postUpdateToRemind(const std::string& push);
  void deleteData();
  void deleteUserCollcevionData();
  void deleteLocalCollectionData();
  void deleteLoaclHistoryData();
  std::vector<std::string> selectedBookIds() const;
  std::shared_ptr<ui::CollectionView> grid() const;

  unsigned _bookCaseStyle = 0;
  bool _scrollViewToTop = false;
  std::shared_ptr<CollectionToolBar> _toolBar;
  std::shared_ptr<NVCollectionCollectionView> _collectionView;
  std::shared_ptr<NVHistoryCollectionView> _historyView;
  std::shared_ptr<NVCasePageBar> _pageBar;
  std::shared_ptr<ui::ScrollView> _pageScrollView;
  std::vector<std::shared_ptr<NVCaseModel>> _dataArray;
  std::vector<std::shared_ptr<NVCaseModel>> _indexArray;
  std::vector<foundation::Subscription> _subscriptions;
  // The server's words of the last failed sync.
  std::string _syncFailureWords;
};
