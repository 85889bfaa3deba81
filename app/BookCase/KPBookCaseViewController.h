// One grid page of comic rows, embedded by a container as a child screen.
// Its style decides where the rows come from, what a tap opens and what
// deleting means: the bookcase tab uses the collection style (the user's
// collected comics through the collection manager, the logged-out local
// collection, or the stored rows when offline), the plaza bookcase the
// plaza-works style. The container's edit button drives the edit mode: the
// page is in edit mode exactly while that button is selected, ticks rows,
// and shows the edit bar at its bottom to select all, switch update
// reminders or delete. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BookCase/EditButtonFollower.h"
#include "app/Shared/Collection/CollectionToolBar.h"
#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ViewController.h"

class BookCaseItem;
class CollectionCollectionView;
class KPShowEmptyImgageView;

class KPBookCaseViewController : public ui::ViewController,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegateFlowLayout,
                                 public CollectionToolBarDelegate,
                                 public KPComicdownloaderDelegate,
                                 public EditButtonFollower {
 public:
  enum BookCaseStyle : unsigned { collection = 0, history = 1, downloads = 2, plazaWorks = 3 };
  using Rows = std::vector<std::shared_ptr<BookCaseItem>>;

  static constexpr const char* kShowRecommendNotification = "showKPCollectRecommend";
  static constexpr const char* kHiddenRecommendNotification = "hiddenKPCollectRecommend";
  static constexpr const char* kLoadFinishNotification = "collectComicLoadFinish";
  static constexpr const char* kLoadFailureNotification = "collectComicLoadFailure";
  static constexpr const char* kCheckUpdateNotification = "collectComicCheckUpdate";
  static constexpr const char* kRequestFailedText = "网络请求失败";
  static constexpr const char* kPlazaRequestFailedText = "网络数据请求失败";
  static constexpr const char* kDeleteQuestion = "是否删除已选中漫画？";
  static constexpr const char* kDeletingStatus = "正在删除,请勿关闭应用";
  static constexpr double kItemHeightRatio = 1.72;

  // The side of a cell: three columns with 12-point margins and 18-point gaps.
  static double itemWidth();

  static std::shared_ptr<KPBookCaseViewController> create();

  // Stores the style, puts the grid on the page and loads its rows.
  void setBookCaseStyle(unsigned bookCaseStyle);
  unsigned bookCaseStyle() const { return _bookCaseStyle; }
  // Keeps the container's button (weakly) and opens or closes edit mode by
  // its `selected`.
  void setScrollViewToTop(bool scrollViewToTop);
  bool scrollViewToTop() const { return _scrollViewToTop; }

  // Reloads the rows of the style.
  void loadDataSource();

  // Edit mode.
  void openTheEditMode() override;
  void closeTheEditMode() override;
  void refreshToolBarBtnsState();
  void allSelectItem();
  void unAllSelectItem();
  // The update-reminder request for rows, push "1" or "0".
  void postUpdateToRemindWithArray(const Rows& rows, const std::string& push);
  // Asks before deleting the ticked rows.
  void deleteData();

  // The grid (made on first use), the edit bar while edit mode is open, the
  // empty-list picture while one shows.
  std::shared_ptr<CollectionCollectionView> collectionView();
  std::shared_ptr<CollectionToolBar> toolBar() const { return _toolBar; }
  std::shared_ptr<KPShowEmptyImgageView> emptyImageView() const { return _emptyImageView.lock(); }
  const Rows& dataArray() const { return _dataArray; }
  // The ticked rows, in ticking order.
  const Rows& indexArray() const { return _indexArray; }
  const std::vector<foundation::Value>& cdnArray() const { return _cdnArray; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // ui::CollectionViewDataSource
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  // ui::CollectionViewDelegateFlowLayout
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
  ui::EdgeInsets insetForSectionAtIndex(ui::CollectionView& collectionView, ui::CollectionViewLayout& layout,
                                        long section) override;
  double minimumLineSpacingForSectionAtIndex(ui::CollectionView& collectionView, ui::CollectionViewLayout& layout,
                                             long section) override;
  double minimumInteritemSpacingForSectionAtIndex(ui::CollectionView& collectionView,
                                                  ui::CollectionViewLayout& layout, long section) override;
  // CollectionToolBarDelegate
  void didSelectBtnWithView(CollectionToolBar& bar, ui::Button& button) override;
  // KPComicdownloaderDelegate: the download rows are rebuilt.
  void downloaderBooksChanged(const std::shared_ptr<KPComicDownloadBook>& book) override;

 protected:
  KPBookCaseViewController() = default;

 private:
  // Rows.
  void loadCollectData();
  void loadLocalCollectData();
  void loadServerCollectData();
  void loadPlazaWorksData();
  // The detail page of a collected plaza work.
  void openPlazaWork(const std::shared_ptr<BookCaseItem>& row);
  void loadHistoryData();
  void loadDownloadData();
  void loadCDN();
  void prepareRow(BookCaseItem& row) const;
  void showRows(Rows rows);
  void pulledToRefresh();
  void endRefreshing();
  void showEmptyState(long count);
  // Manager notifications.
  void loadComicCollectDataFinish();
  void loadComicCollectDataFailure();
  void checkComicUpdateFinish();
  // Taps.
  void didSelectWithEditeAndcollectionView(ui::CollectionView& collectionView, const ui::IndexPath& indexPath);
  void openRow(const std::shared_ptr<BookCaseItem>& row, std::size_t index);
  // Deleting.
  void deleteDataSource();
  void deleteCollectionData();
  void deleteCollectServerData();
  void deletePlazaCollectData();
  void deleteHistoryData();
  void deleteDownloadBooks();
  void removeRows(const Rows& rows);
  void toast(const std::string& text);
  void applyRemindReply(const foundation::Value& reply, const Rows& ticked);
  void applyPlazaDeleteReply(const foundation::Value& reply, const Rows& ticked);
  void uncollectOnServer(const std::shared_ptr<BookCaseItem>& row);

  unsigned _bookCaseStyle = collection;
  std::shared_ptr<CollectionCollectionView> _collectionView;
  std::shared_ptr<CollectionToolBar> _toolBar;
  std::weak_ptr<KPShowEmptyImgageView> _emptyImageView;
  Rows _dataArray;
  Rows _indexArray;
  std::vector<foundation::Value> _cdnArray;
  bool _scrollViewToTop = false;
  std::vector<foundation::Subscription> _subscriptions;
  // The server's words of the last failed sync.
  std::string _syncFailureWords;
  // The last sync of the collection failed: the local rows show under the
  // failure, never the picks of an empty bookcase.
  bool _syncFailed = false;
};
