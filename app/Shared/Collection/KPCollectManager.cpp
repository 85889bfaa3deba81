/*
 * Carries out one collect or uncollect call for one book. collectOrCancelCollectWithHandleVC stops
 * with a message when offline, toggles the local table when the user id is not positive, and
 * otherwise posts an add or delete request. The reply to that request updates the user table and
 * MyCollectInfoMgr's list, announces the change and sends the push switch, whose own reply may
 * write the same row again. The screen is held weakly throughout, so a reply that outlives it
 * still updates the data but shows nothing.
 */
#include "app/Shared/Collection/KPCollectManager.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ViewController.h"

using foundation::Value;

namespace {

std::string collectFrontDeviceId() {
  return foundation::UserDefaults::standardUserDefaults().stringForKey("key_My_UUID");
}

void announceCollectChange(const std::string& bookID, bool collected) {
  foundation::NotificationCenter::defaultCenter().post(
      KPCollectManager::kCollectionStatusChangedNotification, nullptr,
      Value{{"bookID", bookID}, {"collected", collected ? "1" : "0"}});
}

// A row made from a reply's "data" for the user, update notices on.
std::shared_ptr<BookCaseItem> collectFrontItem(const Value& data, const std::string& userid) {
  auto item = std::make_shared<BookCaseItem>();
  item->setValuesForKeysWithDictionary(data);
  // These two come after the dictionary, so the row keeps the requesting user's id and "1"
  // whatever the reply holds under the same keys.
  item->setValueForKey("userid", Value(userid));
  item->setValueForKey("bpush", Value("1"));
  return item;
}

}  // namespace

std::string KPCollectManager::bookIdListText(const std::vector<std::string>& bookIds) {
  Value list = Value::array();
  for (const auto& bookId : bookIds) list.push_back(bookId);
  return foundation::writeJSON(list, foundation::JSONStyle::Pretty);
}

bool KPCollectManager::haveBookCollected(const std::string& bookID) {
  auto& dataBase = DataBase::sharedDataBase();
  if (UserManager::sharedManager().userModel()) {
    const std::string userid = UserManager::userid();
    const Value row = dataBase.selectDataWithItemBid(bookID, userid);
    // The row's own ids are compared with the ones asked for, so a row that carries another id
    // counts as not collected.
    return foundation::stringValue(row, "bookid") == bookID && foundation::stringValue(row, "userid") == userid;
  }
  return foundation::stringValue(dataBase.selectDataWithItemBid(bookID), "bookid") == bookID;
}

std::shared_ptr<KPCollectManager> KPCollectManager::collectManager() {
  // The constructor is private, which make_shared cannot reach. The result must live in a
  // shared_ptr because the request methods call shared_from_this.
  return std::shared_ptr<KPCollectManager>(new KPCollectManager());
}

void KPCollectManager::collectOrCancelCollectWithHandleVC(const std::shared_ptr<ui::ViewController>& screen,
                                                          const std::string& bookID, bool isCollect,
                                                          const Value& collectionInfo) {
  // A fresh manager for each call keeps the book id and info of a pending request from being
  // overwritten by the next call.
  auto manager = collectManager();
  manager->setHandleVC(screen);
  manager->setBookID(bookID);
  manager->setCollectionInfo(collectionInfo);
  // Tested before the login, so the local toggle is refused offline as well.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    manager->toast(UIViewControllerKP_helper::kOfflineText);
    return;
  }
  // An id that does not read as a positive number counts as logged out. isCollect plays no part on
  // this path: the local table decides between adding and removing.
  if (foundation::intValue(Value(UserManager::userid())) <= 0) {
    manager->changeLocalCollection();
    return;
  }
  const std::string base = MHXfrSettings::shared().comicBase();
  if (isCollect) {
    manager->postCollectDataWithString(base + "del_collect.php?", kRemoveType);
  } else {
    manager->postCollectDataWithString(base + "add_collect.php?", kAddType);
  }
}

// Logged out: a listed book is removed even when the list is full; a new
// book is refused at the limit.
void KPCollectManager::changeLocalCollection() {
  auto& dataBase = DataBase::sharedDataBase();
  if (foundation::stringValue(dataBase.selectDataWithItemBid(_bookID), "bookid") == _bookID) {
    dataBase.deleteCollectLocalDataWithBid(_bookID);
    announceCollectChange(_bookID, false);
    return;
  }
  // With 99 rows the book becomes the 100th; with 100 rows it is refused and nothing is announced.
  if (dataBase.selectAllDataWithLocalTable().size() >= kLocalCollectionLimit) {
    toast(kLimitText);
    return;
  }
  BookCaseItem item;
  item.setValueForKey("bid", Value(_bookID));
  // Only these four keys are taken from the collection info. One that is missing is set to a null
  // value instead of being skipped.
  for (const char* key : {"title", "thumb", "updatetime", "view_type"}) {
    const Value* value = foundation::find(_collectionInfo, key);
    item.setValueForKey(key, value ? *value : Value());
  }
  dataBase.addCollectLoaclDataWithItem(item);
  // Announced after the write, so an observer that reads the local table again finds the new
  // state.
  announceCollectChange(_bookID, true);
  offerPushPermission();
}

// The type alone picks the reply handler and the failure text; the url is not looked at, so the
// two must name the same operation. Any type other than "add" is handled as a removal.
void KPCollectManager::postCollectDataWithString(const std::string& url, const std::string& type) {
  // Read once and captured, so the reply's table rows go to the user who sent the request even if
  // the login changes meanwhile.
  const std::string userid = UserManager::userid();
  const Value parameters{{"userid", userid}, {"bid", _bookID}, {"device", collectFrontDeviceId()}};
  const bool adding = type == kAddType;
  // This captured pointer is what keeps the manager alive until the reply; the caller drops its
  // own as soon as the request is sent.
  auto self = shared_from_this();
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      url, parameters,
      [self, adding, userid](const std::shared_ptr<net::Task>&, const std::string& data) {
        const Value reply = MHXfrReply::object(data);
        if (adding) {
          self->applyCollectReply(reply, userid);
        } else {
          self->applyUncollectReply(reply, userid);
        }
      },
      [self, adding](const std::shared_ptr<net::Task>&, const net::NetError&) {
        self->toast(adding ? kCollectFailedText : kUncollectFailedText);
      });
}

void KPCollectManager::applyCollectReply(const Value& reply, const std::string& userid) {
  if (MHXfrReply::isCodeZero(reply)) {
    auto item = collectFrontItem(foundation::dictValue(reply, "data"), userid);
    // A reply without a usable id falls back to the requested one, as the row could not be found
    // by its book id later.
    if (item->bid.empty() || item->bid == "(null)") item->bid = _bookID;
    auto& dataBase = DataBase::sharedDataBase();
    // Deleting first makes collecting a book that is already listed replace its row instead of
    // adding a second one.
    dataBase.deleteCollectUserDataWithBid(_bookID, userid);
    dataBase.addCollectUserDataWithItem(*item);
    MyCollectInfoMgr::shareInstance().addMhCollectArray(item, true);
    announceCollectChange(_bookID, true);
    // Sent once the row is stored, because the reply to the switch may update that row's push
    // value.
    addOrDeletePushAlert("1");
  } else {
    toast(foundation::stringValue(reply, "msg"));
  }
  // Reached after a refused collect too; only a failed request skips the offer.
  offerPushPermission();
}

void KPCollectManager::applyUncollectReply(const Value& reply, const std::string& userid) {
  // A refusal leaves the row, the list and the push switch as they were.
  if (!MHXfrReply::isCodeZero(reply)) {
    toast(foundation::stringValue(reply, "msg"));
    return;
  }
  // Observers still find the book in the manager's list.
  announceCollectChange(_bookID, false);
  DataBase::sharedDataBase().deleteCollectUserDataWithBid(_bookID, userid);
  addOrDeletePushAlert("0");
  MyCollectInfoMgr::shareInstance().delMhCollectArrayByBookid(_bookID);
}

void KPCollectManager::addOrDeletePushAlert(const std::string& push) {
  const std::string userid = UserManager::userid();
  const Value parameters{{"userid", userid},
                         {"push", push},
                         {"auto", "1"},
                         {"list", bookIdListText({_bookID})},
                         {"device", collectFrontDeviceId()}};
  auto self = shared_from_this();
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      MHXfrSettings::shared().comicBase() + "change_book_push.php", parameters,
      [self, userid](const std::shared_ptr<net::Task>&, const std::string& data) {
        const Value reply = MHXfrReply::object(data);
        if (!MHXfrReply::isCodeZero(reply)) {
          if (foundation::hasKey(reply, "msg")) self->toast(foundation::stringValue(reply, "msg"));
          return;
        }
        const Value& replyData = foundation::dictValue(reply, "data");
        auto& dataBase = DataBase::sharedDataBase();
        // A positive "insert" means that the reply's data is used as a book row, which is stored
        // and put at the front of the list.
        if (foundation::intValue(replyData, "insert") > 0) {
          auto item = collectFrontItem(replyData, userid);
          if (item->bid.empty() || item->bid == "(null)") item->bid = self->_bookID;
          // One row per book and user: the collect reply may have stored it.
          dataBase.deleteCollectUserDataWithBid(item->bid, userid);
          dataBase.addCollectUserDataWithItem(*item);
          MyCollectInfoMgr::shareInstance().addMhCollectArray(item, true);
        }
        // Must follow the insert, which stores a row with notices on. For example, "insert" 1 with
        // "push" 0 first stores "1" and then passes "0" to the update. Without a "push" key the
        // stored value stays.
        if (foundation::hasKey(replyData, "push")) {
          dataBase.updataWithCollectBid(self->_bookID, userid,
                                       foundation::intValue(replyData, "push") == 1 ? "1" : "0");
        }
      },
      [](const std::shared_ptr<net::Task>&, const net::NetError&) {});
}

void KPCollectManager::offerPushPermission() {
  auto screen = handleVC();
  // The prompt needs a live screen to appear on, so it is skipped when the screen has gone, even
  // if it is due.
  if (!screen || !AppScreens::shared().permitPushDue()) return;
  AppScreens::shared().showPermitPush(screen, 1, nullptr, nullptr);
}

void KPCollectManager::toast(const std::string& text) {
  if (auto screen = handleVC()) UIViewControllerKP_helper::showMessage(*screen, text);
}
