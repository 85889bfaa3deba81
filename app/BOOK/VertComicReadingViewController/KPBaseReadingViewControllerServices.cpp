// The reader base's book services: collecting, history, sharing, rewards,
// the read counter and reading points.
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingViewController.h"
#include "app/Routes/AppScreens.h"

#include <algorithm>
#include <cstdlib>

#include "app/BOOK/KPBookReadingBrowser.h"
#include "app/General/Categorys/NSStringUtilitys.h"
#include "app/General/Categorys/OfflineToastFailure.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrBookRequests.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/net/Request.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using foundation::Value;

// Text that does not start with a number, including an empty one, gives 0, which the callers here
// take as "no logged-in user". Digits followed by other text still count: "12ab" gives 12.
long long readerUserNumber(const std::string& userid) { return std::strtoll(userid.c_str(), nullptr, 10); }

}  // namespace

// Cuts one trailing "rilo_app/" from the configured comic base, so a base of "x/rilo_app/" becomes
// "x/"; any other base comes back unchanged. sendReadCounter builds its address on this root,
// while requestReadingPoints uses the full base.
std::string KPBaseReadingViewController::comicSiteRoot() {
  std::string base = MHXfrSettings::shared().comicBase();
  const std::string folder = "rilo_app/";
  // The length test must come first: both sizes are unsigned, so for a base shorter than the 9
  // characters of the folder the subtraction would wrap to a huge offset.
  if (base.size() >= folder.size() && base.compare(base.size() - folder.size(), folder.size(), folder) == 0) {
    base.erase(base.size() - folder.size());
  }
  return base;
}

namespace {

// Makes a value fit for one query parameter, so that reserved characters inside it cannot end the
// parameter early. It is applied after signing, because the signature is computed over the plain
// values.
std::string readerQueryValue(const std::string& text) {
  return foundation::text::percentEncode(text, foundation::text::kURLQueryAllowedCharacters, foundation::text::kURLReservedCharacters);
}

// The in-memory comic collection: the item at the front, replacing one of the same book.
void readerPutCollectedFirst(const std::shared_ptr<BookCaseItem>& item) {
  auto& manager = MyCollectInfoMgr::shareInstance();
  // Works on a copy of the list and hands it back through the setter, so the manager's own list is
  // not edited in place. Erasing before inserting keeps a book from appearing twice; null entries
  // stay where they are.
  std::vector<std::shared_ptr<BookCaseItem>> items = manager.MhCollectInfoArray();
  std::erase_if(items, [&](const auto& entry) { return entry && entry->bid == item->bid; });
  items.insert(items.begin(), item);
  manager.setMhCollectInfoArray(std::move(items));
}

// Counterpart of readerPutCollectedFirst, with the same copy, edit and set steps. An id that is
// not in the list leaves its contents as they were.
void readerRemoveCollected(const std::string& bookID) {
  auto& manager = MyCollectInfoMgr::shareInstance();
  std::vector<std::shared_ptr<BookCaseItem>> items = manager.MhCollectInfoArray();
  std::erase_if(items, [&](const auto& entry) { return entry && entry->bid == bookID; });
  manager.setMhCollectInfoArray(std::move(items));
}

// The notification prompt with its own texts, when its rules allow one.
void offerPermitPush(const std::shared_ptr<KPBaseReadingViewController>& reader) {
  if (!AppScreens::shared().permitPushDue()) return;
  AppScreens::shared().showPermitPush(reader, reader->orientation(), nullptr, nullptr);
}

std::string readerDeviceID() { return foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID"); }

}  // namespace

// --- Collecting ---

void KPBaseReadingViewController::collectionByBtnState(ui::Button& button) {
  // The button's current state picks the request: a selected button asks for push "0" (stop), an
  // unselected one for "1" (start).
  request_postPushWithPush(button.isSelected() ? "0" : "1", button);
}

// Toggles the collection in one of two ways. Without a logged-in user it works on the local table
// at once and ignores push, since the stored row decides between adding and removing. With a user
// it sends push to the server, and the button, the database and the in-memory list change only
// when a successful reply arrives.
void KPBaseReadingViewController::request_postPushWithPush(const std::string& push, ui::Button& collectBtn) {
  auto self = std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  const std::string userid = getUserid();
  if (readerUserNumber(userid) == 0) {
    auto& database = DataBase::sharedDataBase();
    // A book already in the list can always be removed, even from a full list.
    if (foundation::stringValue(database.selectDataWithItemBid(_bookID), "bookid") == _bookID && !_bookID.empty()) {
      database.deleteCollectLocalDataWithBid(_bookID);
      collectBtn.setSelected(false);
      return;
    }
    // Reached only for a book that is not yet in the list. With the limit already met the add is
    // refused, so this path cannot take the table past kLocalCollectionLimit.
    if (database.selectAllDataWithLocalTable().size() >= kLocalCollectionLimit) {
      UIViewControllerKP_helper::showMessage(*this, "已到达收藏上限");
      return;
    }
    // The row stores the cover and the update time, so nothing is written while either is still
    // empty, and the button keeps its state.
    if (_coverUrl.empty() || _updateTime.empty()) {
      UIViewControllerKP_helper::showMessage(*this, "收藏失败:获取书籍的基本信息失败");
      return;
    }
    BookCaseItem item;
    item.bid = _bookID;
    item.title = _bookTitle;
    item.thumb = _coverUrl;
    item.updatetime = _updateTime;
    item.view_type = _view_type;
    database.addCollectLoaclDataWithItem(item);
    offerPermitPush(self);
    collectBtn.setSelected(true);
    return;
  }

  // The reply may come after the reader has closed. Weak references keep the request from
  // prolonging the life of the screen or its button, and each is locked again before use.
  std::weak_ptr<KPBaseReadingViewController> weak = self;
  std::weak_ptr<ui::Button> weakButton = std::static_pointer_cast<ui::Button>(collectBtn.sharedView());
  // The request takes a list of books, so the single id is wrapped in a JSON array, such as
  // ["123"].
  const std::string list = foundation::writeJSON(Value::array({_bookID}), foundation::JSONStyle::Pretty);
  MHXfrBookRequests::setUpdateTipComicCollectByUserid(
      Value(userid), Value(push), Value("1"), Value(list), Value("0"), Value("0"), {},
      [weak, weakButton, userid](Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        // A refused request changes neither the button nor the stored data; the user sees the
        // server's message if there is one.
        if (!MHXfrReply::isCodeZero(reply)) {
          const std::string message = foundation::stringValue(reply, "msg");
          if (!message.empty()) UIViewControllerKP_helper::showMessage(*self, message);
          return;
        }
        // The button flips from the state it has when the reply arrives. The prompt for
        // notifications is offered only on the way to selected, and a button that is gone does not
        // stop the storage work below.
        if (auto button = weakButton.lock()) {
          if (button->isSelected()) {
            button->setSelected(false);
          } else {
            button->setSelected(true);
            offerPermitPush(self);
          }
        }
        auto& database = DataBase::sharedDataBase();
        const Value& data = foundation::dictValue(reply, "data");
        // The reply tells through its keys what the server did. Each key is handled on its own, so
        // a reply with both a positive "insert" and a "push" runs both branches.
        for (auto entry = data.begin(); entry != data.end(); ++entry) {
          if (entry.key() == "insert" && foundation::integerValue(entry.value()) > 0) {
            auto item = std::make_shared<BookCaseItem>();
            item->setValuesForKeysWithDictionary(data);
            // Set after the reply's fields are copied in, so it wins over a bpush value from the
            // server. The book and user ids, in contrast, are filled in only where the reply left
            // them empty.
            item->bpush = "1";
            if (item->bid.empty()) item->bid = self->_bookID;
            if (item->userid.empty()) item->userid = userid;
            self->_bPush = true;
            database.addCollectUserDataWithItem(*item);
            readerPutCollectedFirst(item);
            self->didFinishedCollected(true);
          } else if (entry.key() == "push") {
            // Only the value 1 means on; any other number takes the branch that uncollects the
            // book.
            if (foundation::integerValue(entry.value()) == 1) {
              self->_bPush = true;
              database.updataWithCollectBid(self->_bookID, userid, "1");
              self->didFinishedCollected(true);
            } else {
              // Turning the notices off is how a logged-in user uncollects.
              self->_bPush = false;
              database.updataWithCollectBid(self->_bookID, userid, "0");
              self->didFinishedCollected(false);
              self->request_postDelCollection();
            }
          }
        }
      },
      OfflineToastFailure::on(*this),
      false);
}

// Second step of uncollecting for a logged-in user, started once the server has confirmed push as
// off. The server deletes first, and the database row and the in-memory entry go only after its
// success. If it refuses, the row stays, already marked "0" by the caller.
void KPBaseReadingViewController::request_postDelCollection() {
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  const std::string userid = getUserid();
  MHXfrBookRequests::delComicCollectByUserid(
      Value(userid), Value(_bookID), Value("bookredingvc"), Value("0"), {},
      [weak, userid](Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        if (!MHXfrReply::isCodeZero(reply)) {
          const std::string message = foundation::stringValue(reply, "msg");
          if (!message.empty()) UIViewControllerKP_helper::showMessage(*self, message);
          return;
        }
        DataBase::sharedDataBase().deleteCollectUserDataWithBid(self->_bookID, userid);
        readerRemoveCollected(self->_bookID);
      },
      OfflineToastFailure::on(*this),
      false);
}

// --- History ---

void KPBaseReadingViewController::addHistory() {
  auto browser = browserVC();
  if (!browser) return;
  const std::string chapterID = browser->getCurrentChapterID();
  const std::string position = browser->getCurrentChapterIndex();
  // A history row needs all five values. If the reader is left before the book's details or the
  // first chapter have arrived, no partial row is written.
  if (_bookID.empty() || chapterID.empty() || _bookTitle.empty() || _coverUrl.empty() || position.empty()) return;
  const auto index = KPBookReadingBrowser::indexOfChapter(_dataSource, chapterID);
  // A chapter that is not found in _dataSource is treated as index 0.
  const std::size_t chapterIndex = index.value_or(0);
  // The share read counts the current chapter as read: index 4 of 20 chapters gives 5 / 20 = 0.25,
  // stored as "0.250000". An empty chapter list gives 1 and avoids a division by zero.
  const float share = _dataSource.empty()
                          ? 1.0f
                          : std::min(1.0f, static_cast<float>(chapterIndex + 1) / static_cast<float>(_dataSource.size()));
  BookDetailItem item;
  item.userid = getUserid();
  item.bookid = _bookID;
  item.carid = chapterID;
  item.proportion = foundation::StringFormat::format("%f", {static_cast<double>(share)});
  item.title = _bookTitle;
  item.page = position;
  item.thumb = _coverUrl;
  item.pPage = foundation::StringFormat::format("%lu", {browser->getCurrentChapterPageInfo().location});
  item.view_type = _view_type;
  // With an empty chapter list, index 0 fails this test, so the row is saved without a chapter
  // title instead of reading past the end.
  if (chapterIndex < _dataSource.size()) item.chapter_title = chapterEntryName(_dataSource[chapterIndex]);
  DataBase::sharedDataBase().addDataWithHistory(item, item.pPage);
}

// Records only that this chapter of this book was opened. Unlike addHistory it sets no user id,
// title or position, so it needs nothing but a browser and a book id.
void KPBaseReadingViewController::addReadHistory() {
  auto browser = browserVC();
  if (!browser || _bookID.empty()) return;
  BookDetailItem item;
  item.bookid = _bookID;
  DataBase::sharedDataBase().addDataWithReadedHistory(item, browser->getCurrentChapterID());
}

// --- Sharing ---

void KPBaseReadingViewController::socialShareHanlerWithUrl(const std::string& url) {
  // Puts the share panel up first and fills it afterwards. The picture is fetched separately, so
  // the title, link and text do not wait for it.
  auto self = std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  auto panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(selfViewBound());
  std::vector<std::string> platforms = {panel->ShareToSina(),   panel->ShareToWechatTimeline(),
                                              panel->ShareToWechatSession(), panel->ShareToQzone(),
                                              panel->ShareToQQ(),     panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(self, platforms);
  const Value entry = currentChapterEntry();
  const std::string chapterName = chapterEntryName(entry);
  const std::string text = foundation::StringFormat::format(
      "在 #Brimel漫画# 发现了一部超赞漫画 # %@ #  %@ ,快吃我安利!!  阅读请戳: %@ @Brimel_漫画",
      {_bookTitle, chapterName, url});
  std::string picture;
  // For view type "0" the shared picture is the book cover. For other types it is the current
  // chapter's thumb, which is stored relative to _cdn and therefore gets that prefix.
  if (_view_type != "0") {
    picture = NSStringUtilitys::addExtentionPicUrlWithUrlStr(_cdn + foundation::stringValue(entry, "thumb"), "s");
  } else {
    picture = _coverUrl;
  }
  // If the panel is closed before the picture arrives, the lock fails and the picture is dropped.
  std::weak_ptr<CustomSharedView> weakPanel = panel;
  net::ImageViewLoader::fetchImage(picture, [weakPanel](std::shared_ptr<const graphics::Image> image) {
    if (auto shown = weakPanel.lock()) shown->setImage(std::move(image));
  });
  panel->setTitle(foundation::StringFormat::format("%@ %@", {_bookTitle, chapterName}));
  panel->setUrl(url);
  panel->setText(text);
  std::weak_ptr<KPBaseReadingViewController> weak = self;
  // The panel keeps this block, so it holds the reader weakly; a strong reference would let the
  // panel keep the reader alive. The book id is read when the block runs.
  panel->setShareTypeBlock([weak](const std::string& platform) {
    if (auto reader = weak.lock()) UIViewControllerKP_helper::sharedSuceessPostToGetSocre(*reader, platform, reader->_bookID);
  });
}

// --- Rewards ---

std::shared_ptr<ui::Button> KPBaseReadingViewController::awardBtn() {
  if (auto button = _awardBtn.lock()) return button;
  if (foundation::integerValue(Value(_get_coin)) == 0) return nullptr;
  auto button = ui::Button::create({0, 0, kBarrageMenuSide, kBarrageMenuSide}, ui::ButtonType::custom);
  button->setImage(graphics::Image::named("icon_KPReader_award"));
  button->setAccessibilityIdentifier("readerAwardButton");
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  button->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->awardBtnHandler(static_cast<ui::Button*>(&sender));
  });
  // The view is what keeps the button alive, since _awardBtn is only a weak reference. Once the
  // button has left the view and been freed, the next call builds a new one.
  view()->addSubview(button);
  _awardBtn = button;
  return button;
}

// Checks run in order: offline shows a message, no logged-in user opens the login screen, and only
// then does the sheet appear.
void KPBaseReadingViewController::awardBtnHandler(ui::Button* /*sender*/) {
  if (UIViewControllerKP_helper::getNetWorkStaus() == net::Reachability::NotReachable) {
    UIViewControllerKP_helper::showMessage(*this, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const std::string userid = getUserid();
  if (readerUserNumber(userid) < 1) {
    pushToVC(AppScreens::shared().login());
    return;
  }
  auto self = std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  auto sheet = PropsSheet::initWithUserID(userid, orientation(), _bookID, 0, _authorName);
  sheet->setDelegate(std::weak_ptr<PropsSheetDelegate>(self));
  sheet->showInView(self);
  _propssheet = sheet;
  // The reader's own tap recogniser is off while the sheet is up, so touches do not also act on
  // the page. propsSheetWillDisappear turns it on again.
  if (_tapGes) _tapGes->setEnabled(false);
}

void KPBaseReadingViewController::needPushToChargeVC(const std::shared_ptr<ui::ViewController>& chargeScreen) {
  if (_tapGes) _tapGes->setEnabled(false);
  pushToVC(chargeScreen);
}

// Ends the pause that awardBtnHandler or needPushToChargeVC began. _tapGes may be null, so each of
// the three checks it.
void KPBaseReadingViewController::propsSheetWillDisappear(PropsSheet& /*sheet*/) {
  if (_tapGes) _tapGes->setEnabled(true);
}

// --- Pings ---

void KPBaseReadingViewController::sendReadCounter() {
  const std::string device = readerDeviceID();
  // The signature covers the same id, modelid and code that go into the address below. A change to
  // one of them must be made in both places.
  const std::string sign = QuickAsy::getSign(Value{{"id", _bookID}, {"modelid", "12"}, {"code", device}});
  const std::string url = foundation::StringFormat::format(
      "%@%@%@&id=%@&modelid=12&code=%@&sign=%@",
      {comicSiteRoot(), "api.php", "?op=rgcount", readerQueryValue(_bookID), readerQueryValue(device),
       readerQueryValue(sign)});
  // Both callbacks are null: the count is sent and forgotten, and a failure has no effect on the
  // reader.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->GET(url, Value(), nullptr, nullptr);
}

void KPBaseReadingViewController::requestReadingPoints() {
  const std::string userid = getUserid();
  // Points need a logged-in user and a book id with a positive number. An empty or non-numeric id
  // parses to 0, and nothing is sent.
  if (readerUserNumber(userid) < 1 || readerUserNumber(_bookID) < 1) return;
  const std::string sign = QuickAsy::getSign(Value{{"userid", userid}, {"bid", _bookID}, {"ui", "0"}, {"ui_id", "0"}});
  std::weak_ptr<KPBaseReadingViewController> weak =
      std::static_pointer_cast<KPBaseReadingViewController>(sharedController());
  MHXfrBookRequests::viewBookByUserid(
      Value(userid), Value(_bookID), Value(sign), Value("0"), Value("0"),
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=view_book",
      [weak](Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        const long code = foundation::intValue(reply, "code");
        // Code 13 has its own message and must be tested before the general check, which drops
        // every other nonzero code without a word.
        if (code == 13) {
          UIViewControllerKP_helper::showMessage(*self, "您未登录，阅读漫画不能增加积分");
          return;
        }
        if (!MHXfrReply::isCodeZero(reply)) return;
        const Value& task = foundation::dictValue(foundation::dictValue(reply, "data"), "get_score");
        // The message appears only when announceTaskScore returns a level; otherwise nothing more
        // is shown from here.
        if (const auto level = KPTaskSucessView::announceTaskScore(task)) {
          UIViewControllerKP_helper::showMessage(*self, KPTaskSucessView::levelUpText(*level), 1);
        }
      },
      MHXfrFailureBlock::nothingWaits(), false);
}
