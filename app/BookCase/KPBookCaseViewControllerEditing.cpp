// Edit mode of the comic bookcase page: ticking rows, the edit bar, update
// reminders and deleting in each style.
#include <algorithm>

#include "app/BookCase/CollectionCollectionView.h"
#include "app/BookCase/KPBookCaseViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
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
#include "platform/foundation/Guard.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"

using foundation::Value;

namespace {

// Taken off the screen height, along with the bar's own height, to place the edit bar. On an
// 800-point screen its lower edge is at 736 in the collection and plaza styles and at 696 in the
// other two.
constexpr double kEditBarStylesOffset = 64;
constexpr double kEditBarListStylesOffset = 64 + 40;

bool bookCaseEditLoggedIn() { return foundation::intValue(Value(UserManager::userid())) >= 1; }

// The rows' book ids as pretty-printed JSON text.
std::string bookCaseEditIdList(const KPBookCaseViewController::Rows& rows) {
  Value ids = Value::array();
  for (const auto& row : rows) ids.push_back(row->bid);
  return foundation::writeJSON(ids, foundation::JSONStyle::Pretty);
}

std::shared_ptr<KPHTTPEngine> bookCaseEditEngine() { return MHXfrNetworkHandler::sharedInstance()->httpEngine(); }

std::string bookCaseEditDevice() {
  return foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
}

// Compares bids and not pointers: a reload during a request may replace the row objects, while the
// copy made at the tap still holds the old ones.
bool bookCaseEditSameBook(const BookCaseItem& left, const BookCaseItem& right) { return left.bid == right.bid; }

// Forwards the delete alert's answer to the page while it lives.
class BookCaseDeleteAlertDelegate : public ui::AlertViewDelegate {
 public:
  explicit BookCaseDeleteAlertDelegate(std::function<void(long)> answer) : _answer(std::move(answer)) {}
  void clickedButtonAtIndex(ui::AlertView& /*alert*/, long index) override {
    if (_answer) _answer(index);
  }

 private:
  std::function<void(long)> _answer;
};

}  // namespace

// Creates the bar once and reuses it on later calls; from then on the non-null _toolBar tells
// showRows() to keep ticks. An empty page gets its bar too, with select-all off until rows arrive.
void KPBookCaseViewController::openTheEditMode() {
  if (!_toolBar) {
    std::vector<std::string> titles{CollectionToolBar::kAllSelectTitle, CollectionToolBar::kDeleteTitle};
    if (_bookCaseStyle == collection) {
      titles = {CollectionToolBar::kAllSelectTitle, CollectionToolBar::kPushTitle, CollectionToolBar::kUnPushTitle,
                CollectionToolBar::kDeleteTitle};
    }
    const double offset =
        (_bookCaseStyle == collection || _bookCaseStyle == plazaWorks) ? kEditBarStylesOffset : kEditBarListStylesOffset;
    const double screenHeight = ui::Screen::mainScreen().bounds().height();
    _toolBar = CollectionToolBar::initWithFrame(
        {0, screenHeight - offset - CollectionToolBar::kHeight, view()->bounds().width(), CollectionToolBar::kHeight},
        titles);
    _toolBar->setAccessibilityIdentifier("bookCaseEditBar");
    _toolBar->setBackgroundColor(graphics::Color::whiteColor());
    _toolBar->setDelegate(std::static_pointer_cast<KPBookCaseViewController>(sharedController()));
    view()->addSubview(_toolBar);
  }
  if (_dataArray.empty()) {
    if (auto all = _toolBar->allSelectBtn()) all->setEnabled(false);
    return;
  }
  // editState is 0 outside edit mode, 1 for a row that can be ticked and 2 for a ticked one. A tap
  // in edit mode ignores a row still at 0.
  for (const auto& row : _dataArray) row->editState = 1;
  collectionView()->reloadData();
  if (auto all = _toolBar->allSelectBtn()) all->setEnabled(true);
}

// Resets the marks on the rows themselves, because these can be the manager's own objects and
// would carry the marks along. _indexArray is emptied here, so callers must use or copy the ticks
// first. Deselecting the edit button makes taps open comics again.
void KPBookCaseViewController::closeTheEditMode() {
  if (!_dataArray.empty()) {
    for (const auto& row : _dataArray) {
      if (row->editState != 0) row->editState = 0;
    }
    collectionView()->reloadData();
  }
  _indexArray.clear();
  if (_toolBar) _toolBar->removeFromSuperview();
  _toolBar = nullptr;
  if (auto edit = editBtn()) edit->setSelected(false);
}

void KPBookCaseViewController::didSelectWithEditeAndcollectionView(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataArray.size()) return;
  const auto row = _dataArray[index];
  auto cell = std::dynamic_pointer_cast<BookCaseCell>(collectionView.cellForItemAtIndexPath(indexPath));
  // With a cell at hand the change goes through setChecked() and this method leaves editState
  // alone; without one it writes editState itself. Either way _indexArray gains or loses the same
  // row pointer, so it follows the order of ticking.
  if (row->editState == 1) {
    if (cell) {
      cell->setChecked(true);
    } else {
      row->editState = 2;
    }
    _indexArray.push_back(row);
  } else if (row->editState == 2) {
    if (cell) {
      cell->setChecked(false);
    } else {
      row->editState = 1;
    }
    std::erase(_indexArray, row);
  }
  refreshToolBarBtnsState();
}

void KPBookCaseViewController::refreshToolBarBtnsState() {
  if (!_toolBar) return;
  _toolBar->showSelection(_indexArray.size(), _dataArray.size());
  if (_indexArray.empty() || _bookCaseStyle != collection) return;
  // anyOff means there is something to switch on, anyOn something to switch off. Ticked rows with
  // bpush "1" and "0" give showReminders(true, true); two rows with "1" give (false, true). Any
  // value other than "1" counts as off.
  const bool anyOn = std::any_of(_indexArray.begin(), _indexArray.end(), [](const auto& row) { return row->bpush == "1"; });
  const bool anyOff =
      std::any_of(_indexArray.begin(), _indexArray.end(), [](const auto& row) { return row->bpush != "1"; });
  _toolBar->showReminders(anyOff, anyOn);
}

// Clears the list first, so rows ticked one by one before are not entered twice. The ticks then
// follow the order of the page.
void KPBookCaseViewController::allSelectItem() {
  _indexArray.clear();
  for (const auto& row : _dataArray) {
    row->editState = 2;
    _indexArray.push_back(row);
  }
  collectionView()->reloadData();
  refreshToolBarBtnsState();
}

void KPBookCaseViewController::unAllSelectItem() {
  _indexArray.clear();
  for (const auto& row : _dataArray) row->editState = 1;
  collectionView()->reloadData();
  refreshToolBarBtnsState();
}

void KPBookCaseViewController::didSelectBtnWithView(CollectionToolBar& /*bar*/, ui::Button& button) {
  const std::string title = button.title().value_or("");
  // The first button is known by its tag and its selected state says which way to go. The reminder
  // titles must match exactly, while the delete title only has to be contained, so a longer text
  // on that button still works.
  if (button.tag() == CollectionToolBar::kFirstButtonTag) {
    if (button.isSelected()) {
      allSelectItem();
    } else {
      unAllSelectItem();
    }
  } else if (title == CollectionToolBar::kPushTitle) {
    // The request below is sent whatever this check finds.
    UIViewControllerKP_helper::apnsJudgeOpen(*this);
    postUpdateToRemindWithArray(_indexArray, "1");
  } else if (title == CollectionToolBar::kUnPushTitle) {
    postUpdateToRemindWithArray(_indexArray, "0");
  } else if (title.find(CollectionToolBar::kDeleteTitle) != std::string::npos) {
    deleteData();
  }
}

// Update reminders.

void KPBookCaseViewController::postUpdateToRemindWithArray(const Rows& rows, const std::string& push) {
  const std::string userid = UserManager::userid();
  if (userid == "0") {
    toast(UIViewControllerKP_helper::kLoginFirstText);
    return;
  }
  // The request works on a copy: the selection may change before the reply.
  const Rows ticked = rows;
  const Value parameters{{"userid", userid},
                         {"push", push},
                         {"auto", "0"},
                         {"list", bookCaseEditIdList(ticked)},
                         {"device", bookCaseEditDevice()}};
  std::weak_ptr<KPBookCaseViewController> weak = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  bookCaseEditEngine()->POST(
      MHXfrSettings::shared().comicBase() + "change_book_push.php", parameters,
      foundation::guard(weak,
                        [this, ticked](const std::shared_ptr<net::Task>&, const std::string& data) {
                          applyRemindReply(MHXfrReply::object(data), ticked);
                        }),
      foundation::guard(weak, [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        toast(kRequestFailedText);
      }));
}

void KPBookCaseViewController::applyRemindReply(const Value& reply, const Rows& ticked) {
  const Value& data = foundation::dictValue(reply, "data");
  // The new state is taken from the reply, not from what was asked for. It goes to the rows now on
  // the page whose bid was ticked, and to the database: with 7 and 9 ticked and 9 and 11 now
  // listed, only 9 changes.
  if (MHXfrReply::isCodeZero(reply) && foundation::hasKey(data, "push")) {
    const std::string push = foundation::intValue(data, "push") == 1 ? "1" : "0";
    const std::string userid = UserManager::userid();
    for (const auto& row : _dataArray) {
      const bool wasTicked = std::any_of(ticked.begin(), ticked.end(),
                                         [&](const auto& other) { return bookCaseEditSameBook(*row, *other); });
      if (!wasTicked) continue;
      row->bpush = push;
      DataBase::sharedDataBase().updataWithCollectBid(row->bid, userid, push);
    }
  } else if (!MHXfrReply::isCodeZero(reply) && foundation::hasKey(reply, "msg")) {
    toast(foundation::stringValue(reply, "msg"));
  }
  // Comes before closing, because without a bar refreshToolBarBtnsState() returns at once. Edit
  // mode closes after a refusal as well.
  refreshToolBarBtnsState();
  closeTheEditMode();
  collectionView()->reloadData();
}

// Deleting.

void KPBookCaseViewController::deleteData() {
  std::weak_ptr<KPBookCaseViewController> weak = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  auto answer = std::make_shared<BookCaseDeleteAlertDelegate>(foundation::guard(weak, [this](long index) {
    // Index 0 is the cancel button, and answering no also leaves edit mode.
    if (index == 0) {
      closeTheEditMode();
    } else {
      deleteDataSource();
    }
  }));
  auto alert = ui::AlertView::create("提示", kDeleteQuestion, answer, std::string("否"), {"删除"});
  // The alert keeps its delegate weakly; the block keeps it for the alert's life.
  alert->onClick = [answer](ui::AlertView&, long) {};
  alert->show();
}

// Each style ends edit mode at its own moment. The collection closes at once, even when offline or
// with requests still running, since those carry their own bid. Downloads close inside their own
// method. Plaza works close only after the server agreed, so the ticks survive a failure.
void KPBookCaseViewController::deleteDataSource() {
  switch (_bookCaseStyle) {
    case collection:
      deleteCollectionData();
      closeTheEditMode();
      break;
    case history:
      deleteHistoryData();
      closeTheEditMode();
      break;
    case downloads:
      deleteDownloadBooks();
      break;
    case plazaWorks:
      deletePlazaCollectData();
      break;
    default:
      break;
  }
}

void KPBookCaseViewController::deleteCollectionData() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  if (bookCaseEditLoggedIn()) {
    deleteCollectServerData();
    return;
  }
  auto& dataBase = DataBase::sharedDataBase();
  // Equal sizes mean that every row is ticked, so the local collection is emptied in one call: 5
  // of 5 takes this branch, 2 of 5 deletes two books by bid.
  if (_indexArray.size() == _dataArray.size()) {
    dataBase.deleteCollectAllLocalData();
    _dataArray.clear();
    _indexArray.clear();
  } else if (_indexArray.size() <= _dataArray.size()) {
    for (const auto& row : _indexArray) dataBase.deleteCollectLocalDataWithBid(row->bid);
    removeRows(_indexArray);
  }
  collectionView()->reloadData();
}

void KPBookCaseViewController::deleteCollectServerData() {
  // One request per ticked comic; a row leaves only once the server agreed.
  const Rows ticked = _indexArray;
  // Three ticked comics send three independent requests, so some may succeed while others are
  // refused.
  for (const auto& row : ticked) uncollectOnServer(row);
}

void KPBookCaseViewController::uncollectOnServer(const std::shared_ptr<BookCaseItem>& row) {
  const std::string userid = UserManager::userid();
  const Value parameters{{"userid", userid}, {"bid", row->bid}};
  std::weak_ptr<KPBookCaseViewController> weak = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  const std::string bid = row->bid;
  // These handlers lock the page themselves and are not wrapped in guard: the database and the
  // manager must be updated even if the page has gone, and only the reload and the toast need it.
  // The captured userid keeps the deletion with the account that asked for it.
  bookCaseEditEngine()->POST(
      MHXfrSettings::shared().comicBase() + "del_collect.php?", parameters,
      [weak, bid, userid](const std::shared_ptr<net::Task>&, const std::string& data) {
        const Value reply = MHXfrReply::object(data);
        if (MHXfrReply::isCodeZero(reply)) {
          // Both stores are updated before loadDataSource(), which reads the manager's rows when
          // online and the database when offline; reloading first would list the comic again.
          DataBase::sharedDataBase().deleteCollectUserDataWithBid(bid, userid);
          auto& manager = MyCollectInfoMgr::shareInstance();
          manager.delMhCollectArrayByBookid(bid);
          manager.isComicCollectionUpdate();
          if (auto page = weak.lock()) page->loadDataSource();
          return;
        }
        auto page = weak.lock();
        if (page && foundation::hasKey(reply, "msg")) page->toast(foundation::stringValue(reply, "msg"));
      },
      [weak](const std::shared_ptr<net::Task>&, const net::NetError&) {
        if (auto page = weak.lock()) page->toast(kRequestFailedText);
      });
}

void KPBookCaseViewController::deletePlazaCollectData() {
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const Rows ticked = _indexArray;
  auto all = _toolBar ? _toolBar->allSelectBtn() : nullptr;
  // type is "1" when select-all is selected and "0" otherwise, also when no bar is open; the ids
  // are sent in both cases. The button has to be read while the bar still exists.
  const Value parameters{{"userid", UserManager::userid()},
                         {"id", bookCaseEditIdList(ticked)},
                         {"type", all && all->isSelected() ? "1" : "0"},
                         {"ui", "0"},
                         {"ui_id", "0"}};
  std::weak_ptr<KPBookCaseViewController> weak = std::static_pointer_cast<KPBookCaseViewController>(sharedController());
  bookCaseEditEngine()->POST(
      MHXfrSettings::shared().comicBase() + "app/?c=Plaza/PlazaWorkCollect&a=del_plaza_work_collect", parameters,
      foundation::guard(weak,
                        [this, ticked](const std::shared_ptr<net::Task>&, const std::string& data) {
                          applyPlazaDeleteReply(MHXfrReply::object(data), ticked);
                        }),
      foundation::guard(weak, [this](const std::shared_ptr<net::Task>&, const net::NetError&) {
        toast(kPlazaRequestFailedText);
      }));
}

// A refusal returns early, so rows, ticks and edit mode stay as they were and the user can try
// again.
void KPBookCaseViewController::applyPlazaDeleteReply(const Value& reply, const Rows& ticked) {
  if (!MHXfrReply::isCodeZero(reply)) {
    if (foundation::hasKey(reply, "msg")) toast(foundation::stringValue(reply, "msg"));
    return;
  }
  if (ticked.size() <= _dataArray.size()) removeRows(ticked);
  collectionView()->reloadData();
  closeTheEditMode();
}

void KPBookCaseViewController::deleteHistoryData() {
  const std::string userid = UserManager::userid();
  auto& dataBase = DataBase::sharedDataBase();
  // As in the local collection, all rows ticked clears the user's whole history in one call.
  // _indexArray is left filled here and emptied by the closeTheEditMode() that deleteDataSource()
  // calls next.
  if (_indexArray.size() == _dataArray.size()) {
    _dataArray.clear();
    dataBase.deleteDataHistoryWithUserid(userid);
  } else if (_indexArray.size() <= _dataArray.size()) {
    for (const auto& row : _indexArray) dataBase.deleteDataHistoryWithBid(row->bid, userid);
    removeRows(_indexArray);
  }
  collectionView()->reloadData();
}

void KPBookCaseViewController::deleteDownloadBooks() {
  // The queue changes on the main thread only: the ticked books are taken
  // here and handed over in one call.
  ui::StatusHUD::showWithStatus(kDeletingStatus);
  auto& downloader = KPComicDownloader::shareInstance();
  std::vector<std::shared_ptr<KPComicDownloadBook>> books;
  // Books the downloader no longer finds are skipped. _dataArray is not touched here: the rows are
  // rebuilt when loadDownloadData() next runs, through downloaderBooksChanged() for example, and
  // sees a different count.
  for (const auto& row : _indexArray) {
    if (row->editState != 2) continue;
    if (auto book = downloader.selectBook(row->bid)) books.push_back(book);
  }
  downloader.removeBooks(books);
  ui::StatusHUD::dismiss();
  // Has to come after the loop above, because it empties _indexArray and sets the marks back to 0.
  closeTheEditMode();
}

// Matches by pointer, so rows must hold the very objects kept in the arrays; an equal bid is not
// enough. _dataArray goes first because rows may be _indexArray itself: emptied first, it would
// leave nothing to match against _dataArray.
void KPBookCaseViewController::removeRows(const Rows& rows) {
  std::erase_if(_dataArray, [&](const auto& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); });
  std::erase_if(_indexArray, [&](const auto& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); });
}
