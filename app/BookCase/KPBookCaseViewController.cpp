/*
 * Fills a comic grid from one of four sources, chosen by _bookCaseStyle. A load that has rows ends
 * in showRows(), which swaps _dataArray and reloads the grid; the grid then asks for its item
 * count, and answering that also updates the empty state. Collected comics may take two passes:
 * MyCollectInfoMgr downloads them, and its finish or failure notification leads to the rows being
 * read. A non-null _toolBar marks open edit mode, in which a reload carries the ticks over. The
 * controller must be owned by a shared_ptr before its grid is built.
 */
#include "app/BookCase/KPBookCaseViewController.h"

#include <algorithm>
#include <set>

#include "app/BookCase/CollectionCollectionView.h"
#include "app/BookCase/SyncFailureBand.h"
#include "app/BookCase/ComicReadingHistory.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"

using foundation::Value;

namespace {

constexpr double kBookCaseBarHeight = 49;
// How far the centre of the empty-list picture sits above the grid's centre, with and without a
// visible tab bar.
constexpr double kBookCaseEmptyLift = 58;
constexpr double kBookCaseEmptyLiftWithoutTabBar = 33;

double bookCaseScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

bool bookCaseLoggedIn() { return foundation::intValue(Value(UserManager::userid())) >= 1; }

}  // namespace

std::shared_ptr<KPBookCaseViewController> KPBookCaseViewController::create() {
  // The constructor is protected, out of reach of std::make_shared, hence the plain new. Shared
  // ownership is needed because delegates and callbacks are made from sharedController().
  return std::shared_ptr<KPBookCaseViewController>(new KPBookCaseViewController());
}

double KPBookCaseViewController::itemWidth() { return (bookCaseScreenWidth() - 24 - 36) / 3; }

void KPBookCaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  auto& center = foundation::NotificationCenter::defaultCenter();
  std::weak_ptr<KPBookCaseViewController> weak = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  _subscriptions.push_back(center.addObserver(
      kLoadFinishNotification,
      foundation::guard(weak, [this](const foundation::Notification&) { loadComicCollectDataFinish(); })));
  _subscriptions.push_back(center.addObserver(
      kLoadFailureNotification,
      foundation::guard(weak, [this](const foundation::Notification& notification) {
        // Has to be stored before the call: the handler takes no arguments, reads the words from
        // this field and clears it at the end.
        _syncFailureWords = foundation::stringValue(notification.userInfo, "msg");
        loadComicCollectDataFailure();
      })));
  _subscriptions.push_back(center.addObserver(
      kCheckUpdateNotification,
      foundation::guard(weak, [this](const foundation::Notification&) { checkComicUpdateFinish(); })));
}

void KPBookCaseViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  loadDataSource();
}

std::shared_ptr<CollectionCollectionView> KPBookCaseViewController::collectionView() {
  if (_collectionView) return _collectionView;
  const double width = itemWidth();
  const ui::Size item{width, width * kItemHeightRatio};
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::vertical);
  layout->setItemSize(item);
  _collectionView = CollectionCollectionView::initWithFrame(
      {0, 0, bookCaseScreenWidth(), view()->bounds().height()}, layout);
  _collectionView->setAccessibilityIdentifier("bookCaseGrid");
  _collectionView->setBackgroundColor(view()->backgroundColor());
  auto self = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  _collectionView->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  _collectionView->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  _collectionView->setScrollsToTop(false);
  _collectionView->setShowsVerticalScrollIndicator(false);
  _collectionView->setAllowsMultipleSelection(false);
  _collectionView->setEdite(false);
  // Cells take their fixed geometry from the frame they are made with.
  _collectionView->registerCell(CollectionCollectionView::kCellIdentifier,
                                [item](const std::string&) -> std::shared_ptr<ui::CollectionViewCell> {
                                  return BookCaseCell::create({0, 0, item.width, item.height});
                                });
  return _collectionView;
}

// Stores the style first, since the closing loadDataSource() picks the source by it. A repeated
// call does not add the grid twice.
void KPBookCaseViewController::setBookCaseStyle(unsigned bookCaseStyle) {
  _bookCaseStyle = bookCaseStyle;
  auto grid = collectionView();
  if (!grid->superview()) view()->addSubview(grid);
  if (_bookCaseStyle == collection) {
    ui::EdgeInsets insets = grid->contentInset();
    insets.bottom = kBookCaseBarHeight;
    grid->setContentInset(insets);
    std::weak_ptr<KPBookCaseViewController> weak =
        std::static_pointer_cast<KPBookCaseViewController>(sharedController());
    grid->setRefreshHeader(ui::RefreshHeader::create(foundation::guard(weak, [this] { pulledToRefresh(); })));
  }
  loadDataSource();
}

void KPBookCaseViewController::setScrollViewToTop(bool scrollViewToTop) {
  _scrollViewToTop = scrollViewToTop;
  collectionView()->setScrollsToTop(scrollViewToTop);
}

// Rows.

void KPBookCaseViewController::loadDataSource() {
  switch (_bookCaseStyle) {
    case collection:
      loadCollectData();
      break;
    case history:
      loadHistoryData();
      break;
    case downloads:
      loadDownloadData();
      break;
    case plazaWorks:
      loadPlazaWorksData();
      break;
    default:
      break;
  }
}

// Serves both the pull gesture and the retry after a failed sync. Edit mode closes first, or
// showRows() would carry the ticks over. Raising the flag makes loadServerCollectData() download
// for a logged-in user instead of showing the manager's rows; offline, the stored rows are shown.
void KPBookCaseViewController::pulledToRefresh() {
  closeTheEditMode();
  MyCollectInfoMgr::shareInstance().setErrorWithComic(true);
  loadCollectData();
}

void KPBookCaseViewController::endRefreshing() {
  // Reads the field and not collectionView(), so that ending a refresh never creates the grid.
  if (!_collectionView) return;
  if (auto header = _collectionView->refreshHeader()) header->endRefreshing();
}

void KPBookCaseViewController::loadCollectData() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    loadLocalCollectData();
  } else {
    loadServerCollectData();
  }
}

void KPBookCaseViewController::loadLocalCollectData() {
  // This path waits for no notification that would stop the header later, so it stops here.
  endRefreshing();
  auto& dataBase = DataBase::sharedDataBase();
  Rows rows = bookCaseLoggedIn() ? dataBase.selectAllBookTableDataWithUserid(UserManager::userid())
                                 : dataBase.selectAllDataWithLocalTable();
  for (const auto& row : rows) prepareRow(*row);
  showRows(std::move(rows));
}

void KPBookCaseViewController::loadServerCollectData() {
  if (!bookCaseLoggedIn()) {
    endRefreshing();
    Rows rows = DataBase::sharedDataBase().selectAllDataWithLocalTable();
    for (const auto& row : rows) prepareRow(*row);
    showRows(std::move(rows));
    return;
  }
  auto& manager = MyCollectInfoMgr::shareInstance();
  // Nothing is shown yet on this branch: loadComicCollectDataFinish() comes back through here once
  // the download is done. If errorWithComic() still read true at that point, another download
  // would start.
  if (manager.errorWithComic()) {
    auto header = collectionView()->refreshHeader();
    if (!header || !header->isRefreshing()) ui::StatusHUD::show();
    manager.downloadUserComicCollectionData();
    return;
  }
  // The manager's own rows: edit states and progress written here show there too.
  Rows rows = manager.MhCollectInfoArray();
  for (const auto& row : rows) prepareRow(*row);
  showRows(std::move(rows));
}

// Fills in a missing owner, clears the edit mark and copies the progress from the first history
// entry found for this user; without an entry, proportion stays as it was. Run it before
// showRows(), which sets the marks again while editing, or the ticks would be wiped.
void KPBookCaseViewController::prepareRow(BookCaseItem& row) const {
  const std::string userid = UserManager::userid();
  if (row.userid.empty()) row.userid = userid;
  row.editState = 0;
  const auto history = DataBase::sharedDataBase().selectDataWithHistoryBid(row.bid, userid);
  if (!history.empty()) row.proportion = history.front().proportion;
}

void KPBookCaseViewController::showRows(Rows rows) {
  // A reload while editing keeps the user's ticks on the books still listed.
  const bool editing = _toolBar != nullptr;
  if (editing) {
    // Matching goes by bid because a reload may bring new row objects, and _indexArray is refilled
    // with those since later removals compare pointers. Example: A and C are ticked and the reload
    // lists C, B. C gets 2, B gets 1, and _indexArray holds only C.
    std::set<std::string> ticked;
    for (const auto& row : _indexArray) ticked.insert(row->bid);
    _indexArray.clear();
    for (const auto& row : rows) {
      row->editState = ticked.contains(row->bid) ? 2 : 1;
      if (row->editState == 2) _indexArray.push_back(row);
    }
  }
  _dataArray = std::move(rows);
  collectionView()->reloadData();
  if (editing) {
    // openTheEditMode() turns select-all off on an empty page; rows that arrive later turn it on
    // here.
    if (auto all = _toolBar->allSelectBtn()) all->setEnabled(!_dataArray.empty());
    refreshToolBarBtnsState();
  }
}

void KPBookCaseViewController::loadHistoryData() { showRows(ComicReadingHistory::rows()); }

void KPBookCaseViewController::loadDownloadData() {
  auto& downloader = KPComicDownloader::shareInstance();
  if (!downloader.isLoad()) downloader.loadSQDBData();
  downloader.setDelegate(std::static_pointer_cast<KPBookCaseViewController>(sharedController()));
  // Only the counts are compared: 4 books against 4 rows keep the rows, 3 against 4 rebuild them.
  // The delegate is already set by then.
  if (downloader.books().size() == _dataArray.size()) return;
  Rows rows;
  // The order of books() must be kept, because cellForItemAtIndexPath() pairs row and book by
  // index.
  for (const auto& book : downloader.books()) {
    auto row = std::make_shared<BookCaseItem>();
    row->bid = book->bookID();
    row->title = book->bookTitle();
    row->thumb = book->thumbPath().string();
    rows.push_back(row);
  }
  showRows(std::move(rows));
}

void KPBookCaseViewController::downloaderBooksChanged(const std::shared_ptr<KPComicDownloadBook>& /*book*/) {
  if (_bookCaseStyle == downloads) loadDownloadData();
}

// Starts with the list PlazaCDN already holds, so works that arrive before the download ends can
// still find their server. A reply that is not an array leaves the list empty.
void KPBookCaseViewController::loadCDN() {
  _cdnArray.clear();
  for (const Value& entry : PlazaCDN::sharedPlazaCDN().cdnArray()) _cdnArray.push_back(entry);
  std::weak_ptr<KPBookCaseViewController> weak = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  PlazaCDN::sharedPlazaCDN().downLoadCDNArray(foundation::guard(weak, [this](const Value& list) {
    _cdnArray.clear();
    if (list.is_array()) {
      for (const Value& entry : list) _cdnArray.push_back(entry);
    }
  }));
}

// Opens by ID, the id of the work itself; bid holds the id of the collection entry, which is what
// deleting sends.
void KPBookCaseViewController::openPlazaWork(const std::shared_ptr<BookCaseItem>& row) {
  AppScreens::WorkDetailOpening opening;
  opening.worksID = row->ID;
  auto detail = AppScreens::shared().workDetail(opening);
  auto navigation = navigationController();
  if (!detail || !navigation) return;
  navigation->pushViewController(detail, true);
}

void KPBookCaseViewController::loadPlazaWorksData() {
  loadCDN();
  ui::StatusHUD::show();
  const std::string url = MHXfrSettings::shared().comicBase() +
                          "app/?c=Plaza/PlazaWorkCollect&a=get_plaza_work_collect_list&ui=0&ui_id=0&userid=" +
                          UserManager::userid();
  std::weak_ptr<KPBookCaseViewController> weak = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(
      url, Value(),
      foundation::guard(weak,
                        [this](const std::shared_ptr<net::Task>&, const std::string& data) {
                          ui::StatusHUD::dismiss();
                          const Value reply = MHXfrReply::object(data);
                          if (!MHXfrReply::isCodeZero(reply)) {
                            if (foundation::hasKey(reply, "msg")) toast(foundation::stringValue(reply, "msg"));
                            return;
                          }
                          Rows rows;
                          for (const Value& item :
                               foundation::arrayValue(foundation::dictValue(reply, "data"), "data")) {
                            auto row = std::make_shared<BookCaseItem>();
                            row->setValuesForKeysWithDictionary(item);
                            // Finds the image server whose src_id equals the row's src_server_id
                            // as integers. This must come before thumb is built below, since cdn
                            // is put in front of it. With no match, cdn keeps what the item's own
                            // values gave it.
                            const auto server = std::find_if(_cdnArray.begin(), _cdnArray.end(), [&](const Value& cdn) {
                              return foundation::intValue(cdn, "src_id") ==
                                     foundation::intValue(Value(row->src_server_id));
                            });
                            if (server != _cdnArray.end()) row->cdn = foundation::stringValue(*server, "cdn");
                            row->title = BookCaseItem::textForm(
                                foundation::find(item, "author_name") ? item["author_name"] : Value());
                            row->thumb = row->cdn + row->thumb;
                            row->bid = BookCaseItem::textForm(foundation::find(item, "id") ? item["id"] : Value());
                            row->ID = BookCaseItem::textForm(foundation::find(item, "work_id") ? item["work_id"]
                                                                                                : Value());
                            row->editState = 0;
                            rows.push_back(row);
                          }
                          showRows(std::move(rows));
                        }),
      foundation::guard(weak, [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        ui::StatusHUD::dismiss();
        toast(kRequestFailedText);
      }));
}

// The manager's notifications.

void KPBookCaseViewController::loadComicCollectDataFinish() {
  ui::StatusHUD::dismiss();
  endRefreshing();
  // Cleared before the reload, because showEmptyState() reads it to decide whether an empty
  // bookcase may show the recommendations.
  _syncFailed = false;
  ReplyStates::showContent(*this);
  SyncFailureBand::remove(*collectionView());
  loadDataSource();
  MyCollectInfoMgr::shareInstance().checkComicCollectionUpdatetime();
}

void KPBookCaseViewController::loadComicCollectDataFailure() {
  ui::StatusHUD::dismiss();
  endRefreshing();
  // The local bookcase stays, and the page says the sync failed.
  _syncFailed = true;
  // Reads the user table directly: loadDataSource() could enter the download branch again while
  // errorWithComic() is still raised and repeat the failure. _syncFailed is set before showRows()
  // because the reload consults it.
  Rows rows = DataBase::sharedDataBase().selectAllBookTableDataWithUserid(UserManager::userid());
  for (const auto& row : rows) prepareRow(*row);
  showRows(std::move(rows));
  auto retry = foundation::guard(weak_from_this(), [this] { pulledToRefresh(); });
  // Without rows the page shows a failure state, with a fixed text if the server sent no words.
  // With rows, a band on the grid reports the failure and the list remains.
  if (_dataArray.empty()) {
    ReplyStates::showFailure(*this, _syncFailureWords.empty() ? std::string(MyCollectInfoMgr::kSyncFailedText)
                                                              : _syncFailureWords,
                             std::move(retry));
  } else {
    SyncFailureBand::show(*collectionView(), _syncFailureWords, std::move(retry));
  }
  _syncFailureWords.clear();
}

void KPBookCaseViewController::checkComicUpdateFinish() {
  endRefreshing();
  loadDataSource();
}

// The grid.

long KPBookCaseViewController::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  // Being asked for the count is also what refreshes the empty state, so a reload needs no
  // separate call for it. Expect repeated calls for the same rows.
  const long count = static_cast<long>(_dataArray.size());
  showEmptyState(count);
  return count;
}

void KPBookCaseViewController::showEmptyState(long count) {
  if (_bookCaseStyle == collection) {
    // A bookcase that did not sync is not shown as an empty one.
    const bool showsPicks = count == 0 && !_syncFailed;
    foundation::NotificationCenter::defaultCenter().post(showsPicks ? kShowRecommendNotification
                                                                    : kHiddenRecommendNotification);
    return;
  }
  if (count > 0) {
    if (auto empty = emptyImageView()) empty->removeFromSuperview();
    return;
  }
  if (emptyImageView()) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(view());
  auto tabs = tabBarController();
  const bool tabBarHidden = !tabs || !tabs->tabBar() || tabs->tabBar()->isHidden();
  // A missing tab bar counts as hidden. With the grid's centre at y = 300, the picture's centre
  // lands at 242 with a visible tab bar and at 267 without one.
  const double lift = tabBarHidden ? kBookCaseEmptyLiftWithoutTabBar : kBookCaseEmptyLift;
  const ui::Point gridCenter = collectionView()->center();
  empty->setCenter({view()->bounds().width() / 2, gridCenter.y - lift});
  _emptyImageView = empty;
}

std::shared_ptr<ui::CollectionViewCell> KPBookCaseViewController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<BookCaseCell>(
      collectionView.dequeueReusableCell(CollectionCollectionView::kCellIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (!cell || index >= _dataArray.size()) return cell;
  cell->setCaseItem(_dataArray[index]);
  // Cells are reused, so the label is set in both branches; one hidden for a plaza work could
  // otherwise stay hidden.
  if (_bookCaseStyle == plazaWorks) {
    cell->imageView()->setClipsToBounds(true);
    cell->detailLabel()->setHidden(true);
  } else {
    cell->detailLabel()->setHidden(false);
  }
  // Other styles pass null so that a reused cell drops its former book. The bound is checked
  // because the queue can be shorter than the rows until they are rebuilt.
  if (_bookCaseStyle == downloads) {
    cell->setIsPush(false);
    cell->setIsUpdate(false);
    const auto& books = KPComicDownloader::shareInstance().books();
    if (index < books.size()) cell->setBookEntity(books[index]);
  } else {
    cell->setBookEntity(nullptr);
  }
  return cell;
}

ui::EdgeInsets KPBookCaseViewController::insetForSectionAtIndex(ui::CollectionView& /*collectionView*/,
                                                                 ui::CollectionViewLayout& /*layout*/,
                                                                 long /*section*/) {
  return {12, 12, 10, 12};
}

double KPBookCaseViewController::minimumLineSpacingForSectionAtIndex(ui::CollectionView& /*collectionView*/,
                                                                     ui::CollectionViewLayout& /*layout*/,
                                                                     long /*section*/) {
  return _bookCaseStyle == plazaWorks ? 0 : 12;
}

double KPBookCaseViewController::minimumInteritemSpacingForSectionAtIndex(ui::CollectionView& /*collectionView*/,
                                                                          ui::CollectionViewLayout& /*layout*/,
                                                                          long /*section*/) {
  // Two of these gaps make the 36 in itemWidth(), as the left and right insets of 12 make its 24.
  return 18;
}

void KPBookCaseViewController::didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                        const ui::IndexPath& indexPath) {
  // The button's state decides here, not _toolBar, which is why closeTheEditMode() has to reset
  // both.
  if (auto edit = editBtn(); edit && edit->isSelected()) {
    didSelectWithEditeAndcollectionView(collectionView, indexPath);
    return;
  }
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataArray.size()) return;
  // A copy of the pointer, not a reference: openRow() erases this element from _dataArray, and a
  // reference into the array would no longer name this book.
  const auto row = _dataArray[index];
  switch (_bookCaseStyle) {
    case collection:
    case history:
      openRow(row, index);
      break;
    case plazaWorks:
      openPlazaWork(row);
      break;
    case downloads:
      if (auto cell = collectionView.cellForItemAtIndexPath(indexPath)) cell->setNeedsLayout();
      break;
    default:
      break;
  }
}

// Opens the comic and moves its row to the front: A, B, C, D with index 2 becomes A, B, D after
// the erase and C, A, B, D after the insert. index must be the row's place in _dataArray, or
// another book would be dropped and this one listed twice.
void KPBookCaseViewController::openRow(const std::shared_ptr<BookCaseItem>& row, std::size_t index) {
  auto detail = AppScreens::shared().comicDetailPage(
      {row->view_type != "0", row->bid, Value{{"thumb", row->thumb}, {"title", row->title}}});
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);

  _dataArray.erase(_dataArray.begin() + static_cast<long>(index));
  _dataArray.insert(_dataArray.begin(), row);
  collectionView()->reloadData();
  // The manager gets the new order too, since loadServerCollectData() takes its rows from there
  // and would otherwise bring the old order back on the next appearance.
  if (_bookCaseStyle == collection) {
    auto& manager = MyCollectInfoMgr::shareInstance();
    manager.setMhCollectInfoArray(_dataArray);
    manager.isComicCollectionUpdate();
  }
}

void KPBookCaseViewController::toast(const std::string& text) { UIViewControllerKP_helper::showMessage(*this, text); }
