// The page browser: shows a comic chapter by chapter as a list of page
// images, as a child screen of a reader (the paged reader with book type 0,
// the vertical readers with book type 1). It holds three chapters: the
// previous, the current and the next; only the current one's pages are on
// screen, the neighbours are prepared meanwhile so that crossing a chapter
// edge needs no wait.
//
// It loads the chapter list, the book information and each chapter's pages
// (or reads a downloaded chapter's files), prefetches the neighbouring pages,
// turns pages, switches chapters by pulls past the ends, taps and jumps, and
// opens the unlock sheet for a locked neighbour. Everything it learns goes to
// its delegate, the host. Main thread only.
//
// The host sets, in this order and before the view loads: bookType, bookID,
// bookTitle, singeTapGes, dataSource, direction, quality, orientation,
// originChapterID, delegate; then adds it as a child and its view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BOOK/KPBookReadingBrowserDelegate.h"
#include "app/BOOK/KPBookReadingChpaterModel.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Forward.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

class CMAnimationView;
class KPSpringCollectionViewFlowLayout;
namespace ui {
class CollectionView;
class ScrollView;
class TapGestureRecognizer;
}  // namespace ui

class KPBookReadingBrowser : public ui::ViewController,
                             public ui::CollectionViewDataSource,
                             public ui::CollectionViewDelegate,
                             public ui::GestureRecognizerDelegate {
 public:
  using Value = foundation::Value;
  using Chapters = std::vector<Value>;
  using ChapterPtr = std::shared_ptr<KPBookReadingChpaterModel>;
  // The raw page list of a reply.
  using PagesBlock = std::function<void(const Value& pages)>;
  // The failure code: -1 transport, 0 locked, a reply's code otherwise.
  using FailureBlock = std::function<void(long code)>;

  enum SwitchType : unsigned long { kSwitchBackward = 0, kSwitchForward = 1, kSwitchNone = 2 };

  static constexpr const char* kChapterListPath = "app/?c=BookDetail&a=get_chapter_list240";
  static constexpr const char* kBookInfoPath = "app/?c=BookDetail&a=get_book_info";
  static constexpr const char* kChapterPagesPath = "app/?c=BookDetail&a=get_chapter";
  static constexpr const char* kUnlockedText = "解锁成功";
  static constexpr double kUnlockedTextSeconds = 1.5;
  static constexpr const char* kFooterReuseIdentifier = "KPBookReadingFooter";
  static constexpr const char* kLastChapterFooterEvent = "event_kpmarkstarview";
  // A page reply whose page list is no list.
  static constexpr long kMalformedPagesCode = -2;
  // Reply code of a chapter that needs a logged-in user.
  static constexpr long kLoginNeededCode = 43;
  static constexpr double kLoadingFadeDuration = 0.5;
  static constexpr double kDoubleTapZoomDuration = 0.25;

  static std::shared_ptr<KPBookReadingBrowser> create();
  ~KPBookReadingBrowser() override;

  // --- Set by the host ---
  unsigned long bookType() const { return _bookType; }
  void setBookType(unsigned long bookType) { _bookType = bookType; }
  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string title) { _bookTitle = std::move(title); }
  const std::string& originChapterID() const { return _originChapterID; }
  void setOriginChapterID(std::string chapterID) { _originChapterID = std::move(chapterID); }
  const Chapters& dataSource() const { return _dataSource; }
  void setDataSource(Chapters chapters) { _dataSource = std::move(chapters); }
  const Chapters& downloadDataSource() const { return _downloadDataSource; }
  long direction() const { return _direction; }
  void setDirection(long direction) { _direction = direction; }
  long orientation() const { return _orientation; }
  void setOrientation(long orientation) { _orientation = orientation; }
  unsigned long quality() const { return _quality; }
  void setQuality(unsigned long quality) { _quality = quality; }
  const std::shared_ptr<ui::TapGestureRecognizer>& singeTapGes() const { return _singeTapGes; }
  void setSingeTapGes(std::shared_ptr<ui::TapGestureRecognizer> tap) { _singeTapGes = std::move(tap); }
  // Touched views on which the double tap must not act.
  using ViewTest = std::function<bool(const ui::View&)>;
  void setDoubleGesIgnoreClass(std::vector<ViewTest> tests) { _doubleGesIgnoreClass = std::move(tests); }
  std::shared_ptr<KPBookReadingBrowserDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPBookReadingBrowserDelegate> delegate) { _delegate = std::move(delegate); }
  // The frame the view is made with (the host's reading area).
  void setViewFrame(const foundation::Rect& frame) { _viewFrame = frame; }

  // --- State ---
  const std::string& host() const { return _host; }
  const ChapterPtr& currentChapter() const { return _currentChapter; }
  const ChapterPtr& preChapter() const { return _preChapter; }
  const ChapterPtr& nextChapter() const { return _nextChapter; }
  unsigned long switchType() const { return _switchType; }
  bool isAcrossChapter() const { return _isAcrossChapter; }
  std::shared_ptr<ui::CollectionView> collectionView() const { return _collectionView.lock(); }
  std::shared_ptr<ui::ScrollView> bgScrollView() const { return _bgScrollView.lock(); }
  std::shared_ptr<CMAnimationView> cmAnimatiomView() const { return _cmAnimatiomView.lock(); }

  // --- Moving, for the host ---
  void switchToChapter(const std::string& chapterID);
  void switchQuality(unsigned long quality);
  void switchDirection(long direction);
  void scrollToPage(unsigned long page);
  void clickTurnToPrePage();
  void clickTurnToNextPage();
  void clickTurnToPreChapter();
  void clickTurnToNextChapter();
  void refreshFooterView();

  // --- Queries ---
  std::string getCurrentChapterID() const;
  std::string getCurrentChapterIndex() const;
  long getCurrentChapterIndexInDataSource();
  unsigned getCurrentChapterLockStatus() const;
  // 0 the only chapter, 1 first, 2 middle, 3 last (1 for an empty list).
  long getCurrentChapterStatus();
  std::optional<ui::IndexPath> getCurrentIndexPath() const;
  // location: the page at the centre (0 when none); length: the page count.
  struct PageRange {
    unsigned long location = 0;
    unsigned long length = 0;
  };
  PageRange getCurrentChapterPageInfo() const;
  std::string getCurrentIamgeID() const;
  std::shared_ptr<const graphics::Image> getCurrentImage() const;
  std::optional<std::string> getPageIndexWithImageID(const std::string& imageID) const;

  // --- Loading ---
  void reloadRequest();
  void requestImagesWithChapterID(const std::string& chapterID);
  void requestImagesWithChapterID(const std::string& chapterID, PagesBlock success, FailureBlock failure);
  void downChapterImagesInfoWithChapterModel(const ChapterPtr& chapter, PagesBlock success, FailureBlock failure);
  void chapterListViewRequestImagesWithChapterID(const std::string& chapterID, PagesBlock success,
                                                 FailureBlock failure);

  // --- Rules, shared with the tests ---
  // The id of a chapter entry: its "cid", else its "carid".
  static std::string entryID(const Value& entry);
  // Position of the entry whose "cid" or "carid" is id; nullopt when none.
  static std::optional<std::size_t> indexOfChapter(const Chapters& chapters, const std::string& chapterID);
  // A page's display size for an image of origin size in a reading area of
  // bounds (landscape: the longer side across).
  static foundation::Size displaySize(foundation::Size origin, foundation::Size bounds, long orientation,
                                      long direction);
  // The page paths to prefetch around page i of the current chapter, with
  // the previous and next chapters (either may be null).
  static std::vector<std::string> prefetchPaths(long i, const KPBookReadingChpaterModel& current,
                                                const KPBookReadingChpaterModel* previous,
                                                const KPBookReadingChpaterModel* next);
  // The sheet's parameters for a locked chapter.
  Value unlockParam(const KPBookReadingChpaterModel& chapter) const;

  // --- Screen ---
  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool canBecomeFirstResponder() const override { return true; }
  void motionEnded(ui::MotionType motion, const ui::Event* event) override;

  // CollectionViewDataSource
  long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(
      ui::CollectionView& collectionView, const std::string& kind, const ui::IndexPath& indexPath) override;
  // ScrollViewDelegate (the zoom view and the page list)
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
  // GestureRecognizerDelegate (the double tap)
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;

 protected:
  KPBookReadingBrowser() = default;

 private:
  // 8.101: chapters, requests, downloads.
  const Chapters& chapterList();
  // Takes the id by value: callers pass the current chapter's own id, and
  // the chapter it belongs to is replaced here.
  void makeCurrentChapter(std::string chapterID);
  ChapterPtr chapterFromEntry(const Value& entry) const;
  std::optional<std::vector<BookDetailItem>> downloadedPages(const std::string& chapterID) const;
  void buildDownloadedPages(KPBookReadingChpaterModel& chapter, const std::vector<BookDetailItem>& items) const;
  void showDownloadedChapter(const std::vector<BookDetailItem>& items);
  void renameOldDownloads(const ChapterPtr& chapter);
  void prepareNextChapter();
  void preparePreChapter();
  void prepareNeighbour(ChapterPtr& slot, long index);
  void loadCurrentOnlineWithNeighbours();
  void requestChapterList();
  void chapterListFailed(const std::string& words);
  void requestBookInfo();
  void setHost(const std::string& host);
  void showLoadingView();
  void hideLoadingView();
  // The loading view says the load failed, with the words of the last
  // failed reply (or a plain reason), and a tap asks again.
  void loadingFailed();
  void armLoadTimeOut();
  std::string currentUserid() const;
  bool isLoggedIn() const;
  foundation::Size readingBounds() const;
  KPBookReadingChpaterModel::Pages pagesFromReply(const Value& items) const;

  // 8.104: the page list, paging and switching.
  void reloadPages();
  void setUpPageList();
  std::shared_ptr<KPSpringCollectionViewFlowLayout> makeLayout() const;
  std::vector<std::string> layoutSizes() const;
  void addPullViews();
  void refreshPullTitles();
  void addDoubleTapZoom();
  void removeDoubleTapZoom();
  void handleDoubleTap();
  void pageListOffsetDidChange();
  void prefetchAround(long item);
  std::string pageURL(const std::string& path);
  void switchToNextChapter();
  void switchToPreChpater();
  void handleLockedChapter(long code, const ChapterPtr& chapter, bool forward);
  void jumpFailed(long code, const ChapterPtr& chapter, const std::string& chapterID);
  void openUnlockSheet(const ChapterPtr& chapter, const std::shared_ptr<ui::ViewController>& father,
                       std::function<void()> again);
  void setSingleTapEnabled(bool enabled);
  void recomputeDisplaySizes();
  long currentPageItem() const;
  void popHost();
  std::shared_ptr<ui::View> footerView();

  unsigned long _bookType = 0;
  std::string _bookID;
  std::string _bookTitle;
  std::string _originChapterID;
  Chapters _dataSource;
  Chapters _downloadDataSource;
  long _direction = 1;
  long _orientation = 1;
  unsigned long _quality = 0;
  std::shared_ptr<ui::TapGestureRecognizer> _singeTapGes;
  std::vector<ViewTest> _doubleGesIgnoreClass;
  std::weak_ptr<KPBookReadingBrowserDelegate> _delegate;
  std::optional<foundation::Rect> _viewFrame;
  std::string _host;
  ChapterPtr _currentChapter;
  ChapterPtr _preChapter;
  ChapterPtr _nextChapter;
  unsigned long _switchType = kSwitchNone;
  bool _isAcrossChapter = false;
  std::weak_ptr<ui::CollectionView> _collectionView;
  std::weak_ptr<ui::ScrollView> _bgScrollView;
  std::weak_ptr<CMAnimationView> _cmAnimatiomView;
  std::shared_ptr<ui::TapGestureRecognizer> _doubleGes;
  foundation::Subscription _offsetObservation;
  foundation::Timer _loadTimeOut;
  // Counts the current chapter's online loads, so a late reply of an
  // earlier one is known.
  unsigned long _loadGeneration = 0;
  // The server's words of the last failed chapter or list reply.
  std::string _failureWords;
};
