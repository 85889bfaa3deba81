/*
 * Fills a two-column grid from one of four sources and lets the user tick novels in it to delete
 * them or switch their update reminder. setBookCaseStyle builds the grid, then loadDataSource
 * picks the source and the load ends in showList, which hands _dataArray to the grid. A download
 * answers through the notifications observed in viewDidLoad, whose handlers load the list again.
 * In edit mode, ticks go through didSelectAtIndex into _indexArray, and the edit bar's actions
 * work on that array. Reply handlers use a copy of the selection, since closing edit mode empties
 * it.
 */
#include "app/BookCase/NVCaseViewController.h"

#include <algorithm>
#include <cmath>

#include "app/BookCase/NVCaseCell.h"
#include "app/BookCase/NVCasePageBar.h"
#include "app/BookCase/NVCollectionCollectionView.h"
#include "app/BookCase/NVHistoryCollectionView.h"
#include "app/BookCase/SyncFailureBand.h"
#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/Collection/CollectionToolBar.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// Subtracted from the screen height to place the top of the edit bar: on a screen 667 high the bar
// starts at 554.
constexpr double kNVCaseBarsHeight = 64 + 49;

double nvCaseScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }
double nvCaseScreenHeight() { return ui::Screen::mainScreen().bounds().height(); }

// Sizes the cells so that two fit side by side, with the spacing taken off as fractions of the
// screen width. A width of 480 gives (480 - 32 - 10) / 2 = 219 for a cell, and 219 * 255 / 331,
// about 168.7, for its height.
std::shared_ptr<ui::CollectionViewFlowLayout> nvCaseLayout() {
  const double width = nvCaseScreenWidth();
  const double item = (width - 2 * width / 30 - width / 48) / 2;
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setItemSize({item, item * 255 / 331});
  return layout;
}

// A text missing from the history record becomes a null Value, which stays distinct from an empty
// string.
Value nvCaseMarkText(const E_Mark::Text& text) { return text ? Value(*text) : Value(); }

}  // namespace

// make_shared cannot reach the protected constructor, hence the plain new. The page must be owned
// by a shared_ptr, because its callbacks are built from weak_from_this.
std::shared_ptr<NVCaseViewController> NVCaseViewController::create() {
  return std::shared_ptr<NVCaseViewController>(new NVCaseViewController());
}

std::string NVCaseViewController::userid() { return UserManager::userid(); }

// The observers hold the page weakly, so the subscriptions kept in _subscriptions do not keep it
// alive.
void NVCaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("f6f6f6"));
  auto& center = foundation::NotificationCenter::defaultCenter();
  _subscriptions.push_back(center.addObserver(MyCollectInfoMgr::kNovelLoadFinishNotification,
                                              foundation::guard(weak_from_this(), [this](const foundation::Notification&) {
                                                loadNovelCollectDataFinish();
                                              })));
  _subscriptions.push_back(center.addObserver(MyCollectInfoMgr::kNovelLoadFailureNotification,
                                              foundation::guard(weak_from_this(), [this](const foundation::Notification& notification) {
                                                // The words must be stored before the handler runs,
                                                // because it reads and clears them.
                                                _syncFailureWords = foundation::stringValue(notification.userInfo, "msg");
                                                loadNovelCollectDataFailure();
                                              })));
  _subscriptions.push_back(center.addObserver(MyCollectInfoMgr::kNovelCheckUpdateNotification,
                                              foundation::guard(weak_from_this(), [this](const foundation::Notification&) {
                                                checkNovelUpdateFinish();
                                              })));
}

// Reloads on each appearance, which picks up a login, logout or network change made in the
// meantime. Before setBookCaseStyle has built a grid there is nothing to show, and the load has no
// visible effect.
void NVCaseViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  loadDataSource();
}

// Leaving the page drops the selection and the edit bar, so edit mode never carries over to the
// next appearance.
void NVCaseViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  closeTheEditMode();
}

void NVCaseViewController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  // The switching layout places its grids itself.
  if (_pageBar) return;
  // The frame is set only when it differs, so a layout pass with unchanged bounds leaves the grid
  // alone.
  if (auto current = grid(); current && current->frame() != view()->bounds()) current->setFrame(view()->bounds());
}

// The collection grid wins when both exist, as they do after buildPageSwitchingLayout; null means
// that neither has been built. showList and currentCollectionViewIsOpenEdite follow the same
// order.
std::shared_ptr<ui::CollectionView> NVCaseViewController::grid() const {
  if (_collectionView) return _collectionView;
  return _historyView;
}

void NVCaseViewController::setBookCaseStyle(unsigned style) {
  _bookCaseStyle = style;
  if (style == 1) {
    createHistoryCollectionView();
  } else {
    createCollectionView();
  }
  loadDataSource();
}

// Calling this again keeps the existing grid, so setBookCaseStyle and buildPageSwitchingLayout can
// both ask for it in either order.
void NVCaseViewController::createCollectionView() {
  if (_collectionView) return;
  _collectionView = NVCollectionCollectionView::create(view()->bounds(), nvCaseLayout());
  _collectionView->setBackgroundColor(graphics::Color::clear());
  _collectionView->setShowsVerticalScrollIndicator(false);
  _collectionView->setScrollsToTop(false);
  _collectionView->setAccessibilityIdentifier("novelBookcaseGrid");
  _collectionView->setSelectBlock(foundation::guard(weak_from_this(), [this](long index, bool selected) {
    didSelectAtIndex(index, selected);
  }));
  _collectionView->setSelectCollectBlock([](const std::shared_ptr<NVCaseModel>&) {});
  _collectionView->setContentInset(ui::EdgeInsets{0, 0, 49, 0});
  _collectionView->setRefreshHeader(
      ui::RefreshHeader::create(foundation::guard(weak_from_this(), [this] { pulledToRefresh(); })));
  view()->addSubview(_collectionView);
}

// This grid gets no refresh header: history is read from the local database, so there is no
// download to start by pulling.
void NVCaseViewController::createHistoryCollectionView() {
  if (_historyView) return;
  _historyView = NVHistoryCollectionView::create(view()->bounds(), nvCaseLayout());
  _historyView->setBackgroundColor(graphics::Color::clear());
  _historyView->setShowsVerticalScrollIndicator(false);
  _historyView->setScrollsToTop(false);
  _historyView->setSelectBlock(foundation::guard(weak_from_this(), [this](long index, bool selected) {
    didSelectAtIndex(index, selected);
  }));
  view()->addSubview(_historyView);
}

void NVCaseViewController::buildPageSwitchingLayout() {
  if (_pageBar) return;
  createCollectionView();
  createHistoryCollectionView();
  const double width = view()->bounds().width();
  // A view shorter than the bar would give a negative height, so it stops at zero.
  const double height = std::max(0.0, view()->bounds().height() - NVCasePageBar::kHeight);
  _pageBar = NVCasePageBar::create(width);
  _pageScrollView = ui::ScrollView::create({0, NVCasePageBar::kHeight, width, height});
  _pageScrollView->setPagingEnabled(true);
  _pageScrollView->setShowsHorizontalScrollIndicator(false);
  _pageScrollView->setContentSize({2 * width, height});
  _pageScrollView->setAccessibilityIdentifier("novelCasePages");
  _pageScrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(
      std::static_pointer_cast<NVCaseViewController>(sharedController())));
  // These frames are in the scroll view's coordinates: collection is page 0 at x 0, history is
  // page 1 at x equal to one page width. The order must match the page numbers used by
  // onSelectPage.
  _collectionView->setFrame({0, 0, width, height});
  _historyView->setFrame({width, 0, width, height});
  _pageScrollView->addSubview(_collectionView);
  _pageScrollView->addSubview(_historyView);
  // Turns a page number into an offset: with pages 375 wide, page 1 scrolls to x 375.
  _pageBar->onSelectPage = foundation::guard(weak_from_this(), [this](long page) {
    _pageScrollView->setContentOffset({static_cast<double>(page) * _pageScrollView->bounds().width(), 0}, true);
  });
  view()->addSubview(_pageScrollView);
  view()->addSubview(_pageBar);
}

// Rounds to the nearest page, so an offset of 374.6 with pages 375 wide still selects page 1.
// Other scroll views are ignored, and the width check prevents a division by zero.
void NVCaseViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (!_pageScrollView || &scrollView != _pageScrollView.get() || scrollView.bounds().width() <= 0) return;
  _pageBar->selectPage(std::lround(scrollView.contentOffset().x / scrollView.bounds().width()), true);
}

void NVCaseViewController::setScrollViewToTop(bool scrollsToTop) {
  _scrollViewToTop = scrollsToTop;
  if (auto current = grid()) current->setScrollsToTop(scrollsToTop);
}

// Lists.

void NVCaseViewController::loadDataSource() {
  if (_bookCaseStyle == 1) {
    downloadLocalHistoryListData();
    return;
  }
  if (!_collectionView) return;
  if (foundation::intValue(Value(UserManager::userid())) <= 0) {
    loadLocalCollectionListData();
  } else if (UIViewControllerKP_helper::getNetWorkStaus() != 0) {
    loadCollectionListData();
  } else {
    loadDBCollectionListData();
  }
}

// The array has to be handed over before the reload, otherwise the grid would draw its former
// list.
void NVCaseViewController::showList() {
  if (_collectionView) {
    _collectionView->setDataArray(_dataArray);
    _collectionView->reloadData();
  } else if (_historyView) {
    _historyView->setDataArray(_dataArray);
    _historyView->reloadData();
  }
}

void NVCaseViewController::endRefreshing() {
  if (!_collectionView) return;
  if (auto header = _collectionView->refreshHeader()) header->endRefreshing();
}

// While the manager's error flag is set, its array is not shown: a download starts and this
// returns without touching the list. The finish notification later calls this method again to show
// the result.
void NVCaseViewController::loadCollectionListData() {
  auto& manager = MyCollectInfoMgr::shareInstance();
  if (manager.errorWithNovel()) {
    auto header = _collectionView ? _collectionView->refreshHeader() : nullptr;
    // A pull already shows its own spinner, so the HUD appears only for downloads started another
    // way.
    if (!header || !header->isRefreshing()) ui::StatusHUD::showWithMaskType(ui::StatusHUDMaskType::none);
    manager.downloadUserNVCollectionData();
    return;
  }
  _dataArray = manager.NvCollectInfoArray();
  showList();
}

// Reads just the rows stored for the current user id, without asking the manager or the server.
void NVCaseViewController::loadDBCollectionListData() {
  _dataArray = NVDataBase::dataBase().selectNVAllDataWithTableWithUserid(userid());
  showList();
}

void NVCaseViewController::loadLocalCollectionListData() {
  // The read below is synchronous, so a pull that led here can end its spinner at once.
  endRefreshing();
  _dataArray.clear();
  for (const Value& info : NVNovelDownloader::selectAllCollection()) {
    auto model = NVCaseModel::modelWithDict(info);
    model->plistDic = info;
    // Records without a book id are left out, since deleting and opening both work by that id.
    if (!model->bid.is_null()) _dataArray.push_back(model);
  }
  showList();
}

// Despite its name this makes no request; it copies the database's reading marks into new models.
// The models are new on each load, so pointers taken from an earlier list no longer match this
// one.
void NVCaseViewController::downloadLocalHistoryListData() {
  _dataArray.clear();
  for (const auto& mark : NVDataBase::dataBase().selectNVLocalHistoryAll()) {
    if (!mark) continue;
    auto model = std::make_shared<NVCaseModel>();
    model->bid = nvCaseMarkText(mark->bookID);
    model->sid = nvCaseMarkText(mark->volumeID);
    model->cid = nvCaseMarkText(mark->chapterID);
    model->originalParagraphIdx = nvCaseMarkText(mark->originalParagraphIdx);
    model->title = nvCaseMarkText(mark->bookTitle);
    model->thumb = nvCaseMarkText(mark->thumbUrl);
    _dataArray.push_back(model);
  }
  showList();
}

// The failed state is cleared before the list loads, because the grid reads that flag when it
// counts its items and decides whether to offer recommendations.
void NVCaseViewController::loadNovelCollectDataFinish() {
  ui::StatusHUD::dismiss();
  endRefreshing();
  showSyncFailed(false);
  loadCollectionListData();
  MyCollectInfoMgr::shareInstance().checkNVCollectionUpdatetime();
}

void NVCaseViewController::loadNovelCollectDataFailure() {
  ui::StatusHUD::dismiss();
  endRefreshing();
  // The local bookcase stays, and the page says the sync failed.
  showSyncFailed(true);
  loadDBCollectionListData();
  auto retry = foundation::guard(weak_from_this(), [this] { pulledToRefresh(); });
  // The words are copied and cleared here, so a failure reported without a message cannot show
  // those of an earlier one.
  const std::string words = _syncFailureWords;
  _syncFailureWords.clear();
  if (!_collectionView) return;
  // With nothing to show, the failure takes the page and falls back to a standard text. With
  // novels on screen a band is used instead, so that they stay visible.
  if (_dataArray.empty()) {
    ReplyStates::showFailure(*this, words.empty() ? std::string(MyCollectInfoMgr::kSyncFailedText) : words,
                             std::move(retry));
  } else {
    SyncFailureBand::show(*_collectionView, words, std::move(retry));
  }
}

// Turning the state on only sets the grid's flag, because the caller chooses between full page and
// band. Turning it off removes both, whichever was shown.
void NVCaseViewController::showSyncFailed(bool failed) {
  if (!_collectionView) return;
  _collectionView->setSyncFailed(failed);
  if (failed) return;
  ReplyStates::showContent(*this);
  SyncFailureBand::remove(*_collectionView);
}

// Also serves as the retry action of both failure views. Setting the error flag is what makes
// loadCollectionListData download; without it the manager's present array would simply be shown
// again.
void NVCaseViewController::pulledToRefresh() {
  if (foundation::intValue(Value(UserManager::userid())) <= 0) {
    loadLocalCollectionListData();
    return;
  }
  MyCollectInfoMgr::shareInstance().setErrorWithNovel(true);
  loadCollectionListData();
}

void NVCaseViewController::checkNovelUpdateFinish() {
  ui::StatusHUD::dismiss();
  endRefreshing();
  loadCollectionListData();
}

// Edit mode.

void NVCaseViewController::openTheEditMode() {
  // Runs first because it takes the grid's current list into _dataArray, which decides below
  // whether select-all is enabled.
  currentCollectionViewIsOpenEdite(true, false);
  if (!_toolBar) {
    std::vector<std::string> titles{CollectionToolBar::kAllSelectTitle, CollectionToolBar::kPushTitle,
                                    CollectionToolBar::kUnPushTitle, CollectionToolBar::kDeleteTitle};
    double height = CollectionToolBar::kHeight;
    // History has no update reminder, so its bar offers only select-all and delete.
    if (_bookCaseStyle == 1) {
      titles = {CollectionToolBar::kAllSelectTitle, CollectionToolBar::kDeleteTitle};
      height += 40;
    }
    _toolBar = CollectionToolBar::initWithFrame(
        ui::Rect{0, nvCaseScreenHeight() - kNVCaseBarsHeight, view()->bounds().width(), height}, titles);
    _toolBar->setBackgroundColor(graphics::Color::whiteColor());
    _toolBar->setDelegate(std::weak_ptr<CollectionToolBarDelegate>(
        std::static_pointer_cast<NVCaseViewController>(sharedController())));
    view()->addSubview(_toolBar);
  }
  if (auto allSelect = _toolBar->allSelectBtn()) allSelect->setEnabled(!_dataArray.empty());
}

// Also runs when no edit bar is open, for example each time the page disappears. The bar is
// dropped rather than hidden, so the next opening builds it anew for the style in force.
void NVCaseViewController::closeTheEditMode() {
  if (_toolBar) {
    _toolBar->removeFromSuperview();
    _toolBar = nullptr;
  }
  if (auto button = editBtn()) button->setSelected(false);
  currentCollectionViewIsOpenEdite(false, false);
  _indexArray.clear();
}

// Puts the whole list into one edit state: 0 outside edit mode, 1 editing but not ticked, 2
// ticked. The selection starts empty and is filled only for state 2, which keeps _indexArray in
// step with the ticks.
void NVCaseViewController::currentCollectionViewIsOpenEdite(bool open, bool allSelect) {
  _indexArray.clear();
  // The list is taken back from the grid because opening a novel moves it to the front there;
  // tapped indexes must refer to that order.
  if (_collectionView) {
    _dataArray = _collectionView->dataArray();
  } else if (_historyView) {
    _dataArray = _historyView->dataArray();
  }
  if (_dataArray.empty()) return;
  for (const auto& model : _dataArray) {
    if (!open) {
      model->editeState = 0;
    } else if (allSelect) {
      model->editeState = 2;
      _indexArray.push_back(model);
    } else {
      model->editeState = 1;
    }
  }
  if (auto current = grid()) current->reloadData();
}

void NVCaseViewController::didSelectAtIndex(long index, bool isSelect) {
  // The negative check has to come first, since a negative index cast to size_t becomes a huge
  // number.
  if (index < 0 || static_cast<std::size_t>(index) >= _dataArray.size()) return;
  const auto model = _dataArray[static_cast<std::size_t>(index)];
  if (isSelect) {
    _indexArray.push_back(model);
  } else {
    // Compares pointers, so the selection must hold the same model objects as _dataArray.
    std::erase(_indexArray, model);
  }
  refreshToolBarBtnsState();
}

// Called after each change of the selection, so that counts, delete title and reminder buttons
// agree with _indexArray.
void NVCaseViewController::refreshToolBarBtnsState() {
  if (!_toolBar) return;
  _toolBar->showSelection(_indexArray.size(), _dataArray.size());
  if (auto remove = _toolBar->deleteBtn()) {
    if (_indexArray.empty()) {
      remove->setTitle(CollectionToolBar::kDeleteTitle, ui::ControlState::normal);
    } else {
      // Three ticked novels give the delete title followed by "(3)". didSelectBtnWithView
      // therefore looks for the title inside the text.
      remove->setTitle(std::string(CollectionToolBar::kDeleteTitle) + "(" + std::to_string(_indexArray.size()) + ")",
                       remove->state());
    }
  }
  if (_indexArray.empty() || _bookCaseStyle != 0) return;
  // Any value other than "1" counts as off. Ticking one novel with "1" and one with "0" makes both
  // flags true; ticking only novels with "1" gives anyOff false and anyOn true.
  const bool anyOff = std::any_of(_indexArray.begin(), _indexArray.end(),
                                  [](const auto& model) { return foundation::stringValue(model->bpush) != "1"; });
  const bool anyOn = std::any_of(_indexArray.begin(), _indexArray.end(),
                                 [](const auto& model) { return foundation::stringValue(model->bpush) == "1"; });
  _toolBar->showReminders(anyOff, anyOn);
}

void NVCaseViewController::didSelectBtnWithView(CollectionToolBar& /*bar*/, ui::Button& button) {
  const std::string title = button.currentTitle().value_or("");
  // Select-all is recognised by its tag, the other buttons by their title. The selection is
  // rebuilt from nothing, so novels ticked earlier are not listed twice.
  if (button.tag() == CollectionToolBar::kFirstButtonTag) {
    _indexArray.clear();
    for (const auto& model : _dataArray) {
      model->editeState = button.isSelected() ? 2 : 1;
      if (button.isSelected()) _indexArray.push_back(model);
    }
    if (auto current = grid()) current->reloadData();
    refreshToolBarBtnsState();
  } else if (title == CollectionToolBar::kPushTitle) {
    UIViewControllerKP_helper::apnsJudgeOpen(*this);
    postUpdateToRemind("1");
  } else if (title == CollectionToolBar::kUnPushTitle) {
    postUpdateToRemind("0");
  } else if (title.find(CollectionToolBar::kDeleteTitle) != std::string::npos) {
    deleteData();
  }
}

std::vector<std::string> NVCaseViewController::selectedBookIds() const {
  std::vector<std::string> ids;
  for (const auto& model : _indexArray) ids.push_back(foundation::stringValue(model->bid));
  return ids;
}

// Without a login there is no account to store the reminder for, so nothing is sent.
void NVCaseViewController::postUpdateToRemind(const std::string& push) {
  if (userid() == "0") return;
  // The user can leave edit mode before the reply arrives, which empties _indexArray; the copy
  // still names the novels that were sent.
  const auto selected = _indexArray;
  NVXfrNetworkAPI::changeBookPushByUserid(
      Value(userid()), Value(push), Value(KPCollectManager::bookIdListText(selectedBookIds())), Value("0"), Value("0"),
      foundation::guard(weak_from_this(),
                        [this, selected, push](Value& reply) {
                          // A refused request changes nothing: the models keep their reminder
                          // value and edit mode stays open with its selection.
                          if (!MHXfrReply::isCodeZero(reply)) return;
                          for (const auto& model : selected) model->bpush = push;
                          // The list loads before edit mode closes, so closing resets the edit
                          // state on the list then in the grid.
                          loadCollectionListData();
                          closeTheEditMode();
                        }),
      OfflineToastFailure::on(*this),
      false);
}

// Deleting.

void NVCaseViewController::deleteData() {
  auto alert = ui::AlertView::create("提示", kDeleteQuestion,
                                     std::weak_ptr<ui::AlertViewDelegate>(
                                         std::static_pointer_cast<NVCaseViewController>(sharedController())),
                                     "否", {"删除"});
  alert->show();
}

// Cancelling also ends edit mode and loses the ticks. Any other index deletes from the place the
// list came from: history, phone or account.
void NVCaseViewController::clickedButtonAtIndex(ui::AlertView& /*alert*/, long index) {
  if (index == 0) {
    closeTheEditMode();
    return;
  }
  if (_bookCaseStyle == 1) {
    deleteLoaclHistoryData();
  } else if (userid() == "0") {
    deleteLocalCollectionData();
  } else {
    deleteUserCollcevionData();
  }
}

// The server has to agree first, so offline this stops with a message and leaves the selection as
// it was.
void NVCaseViewController::deleteUserCollcevionData() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const auto selected = _indexArray;
  const auto ids = selectedBookIds();
  // Captured with the request, so the rows removed later belong to the account that asked, even if
  // the login has changed by then.
  const std::string user = userid();
  NVXfrNetworkAPI::delCollectByUserid(Value(user), Value(KPCollectManager::bookIdListText(ids)), Value("0"), Value(""),
                                      foundation::guard(weak_from_this(),
                                                        [this, selected, ids, user](Value& reply) {
                                                          if (!MHXfrReply::isCodeZero(reply)) return;
                                                          for (const auto& model : selected) {
                                                            const std::string bid = foundation::stringValue(model->bid);
                                                            NVDataBase::dataBase().deleteNVDataWithBookId(bid, user);
                                                            NVNovelDownloader::deleteCollectionByBookID(bid);
                                                          }
                                                          // The manager's array has to lose the books before
                                                          // the reload, because loadCollectionListData shows
                                                          // that array and would bring them back.
                                                          auto& manager = MyCollectInfoMgr::shareInstance();
                                                          for (const auto& bid : ids)
                                                            manager.delNVCollectArrayByBookid(bid);
                                                          loadCollectionListData();
                                                          closeTheEditMode();
                                                          manager.isNovelCollectionUpdate();
                                                        }),
                                      OfflineToastFailure::on(*this),
                                      true);
}

// The loop needs _indexArray intact, so edit mode closes last; the reload in between reads what is
// left on the phone.
void NVCaseViewController::deleteLocalCollectionData() {
  for (const auto& model : _indexArray) NVNovelDownloader::deleteCollectionByBookID(foundation::stringValue(model->bid));
  loadLocalCollectionListData();
  closeTheEditMode();
}

// Removes the reading marks by book id and then reads the history again; the collection is not
// touched.
void NVCaseViewController::deleteLoaclHistoryData() {
  for (const auto& model : _indexArray) {
    NVDataBase::dataBase().deleteNVLocalBookHistoryByBookid(foundation::stringValue(model->bid));
  }
  downloadLocalHistoryListData();
  closeTheEditMode();
}
