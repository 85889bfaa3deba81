/*
 * Toggles a book's place in the collection, along one of two paths chosen by the user id. Logged
 * out, the local table alone decides and is changed at once. Logged in, the server is asked first,
 * and the user's table follows when the reply carries code 0. Both paths end in
 * announceCollectChange after a successful change, so listeners that read haveBookCollected on the
 * notification find the table already updated.
 */
#include "app/GlobalInfo/KPCollectManager.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/My/PermitPushViewController.h"
#include "app/My/UserManager.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

namespace {

// Builds the row for either table; the caller's userid tells them apart, with "0" for the local
// one. The view type goes through text first, so it is handed over as text whatever form the
// dictionary held.
BookCaseItem collectItemFor(const std::string& bookID, const std::string& userid, const foundation::Value& info) {
  BookCaseItem item;
  item.bid = bookID;
  item.userid = userid;
  item.title = foundation::stringValue(info, "title");
  item.thumb = foundation::stringValue(info, "thumb");
  item.updatetime = foundation::stringValue(info, "updatetime");
  item.setView_type(foundation::Value(foundation::stringValue(info, "view_type")));
  item.bpush = "1";
  return item;
}

// The screen may be null, as when it closed while the request was running: the notification still
// goes out and just the prompt is skipped.
void announceCollectChange(const std::shared_ptr<ui::ViewController>& screen, const std::string& bookID,
                           bool collected) {
  foundation::NotificationCenter::defaultCenter().post(
      KPCollectManager::kCollectionStatusChangedNotification, nullptr,
      foundation::Value{{"bookID", bookID}, {"collected", collected ? "1" : "0"}});
  if (collected && screen && PermitPushViewController::PermitPushViewShouldShow()) {
    PermitPushViewController::showPermitPushViewOnVC(screen, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                     nullptr, nullptr);
  }
}

// Decides by the table, not by the caller's isCollect, so a stale button state cannot add a book
// twice. The screen must not be null, since the limit message dereferences it.
void changeLocalCollection(const std::shared_ptr<ui::ViewController>& screen, const std::string& bookID,
                           const foundation::Value& info) {
  auto& dataBase = DataBase::sharedDataBase();
  if (foundation::stringValue(dataBase.selectDataWithItemBid(bookID), "bookid") == bookID) {
    dataBase.deleteCollectLocalDataWithBid(bookID);
    announceCollectChange(screen, bookID, false);
    return;
  }
  // Checked after the removal branch, so a full collection can still shrink. With 99 books the
  // next one is added as the 100th; with 100 it is refused and nothing is announced.
  if (dataBase.selectAllDataWithLocalTable().size() >= KPCollectManager::kLocalCollectionLimit) {
    UIViewControllerKP_helper::showMessage(*screen, KPCollectManager::kLimitText);
    return;
  }
  dataBase.addCollectLoaclDataWithItem(collectItemFor(bookID, "0", info));
  announceCollectChange(screen, bookID, true);
}

void storeUserCollectChange(const std::string& bookID, const std::string& userid, bool collected,
                            const foundation::Value& info) {
  auto& dataBase = DataBase::sharedDataBase();
  if (collected) {
    dataBase.addCollectUserDataWithItem(collectItemFor(bookID, userid, info));
  } else {
    dataBase.deleteCollectUserDataWithBid(bookID, userid);
  }
}

}  // namespace

void KPCollectManager::collectOrCancelCollectWithHandleVC(const std::shared_ptr<ui::ViewController>& screen,
                                                          const std::string& bookID, bool isCollect,
                                                          const foundation::Value& collectionInfo) {
  if (!screen || bookID.empty()) return;
  // Comes before the login test, so the local collection is also left unchanged while offline.
  if (UIViewControllerKP_helper::getNetWorkStaus() == 0) {
    UIViewControllerKP_helper::showMessage(*screen, UIViewControllerKP_helper::kOfflineText);
    return;
  }
  const std::string userid = UserManager::userid();
  if (foundation::intValue(foundation::Value(userid)) < 1) {
    changeLocalCollection(screen, bookID, collectionInfo);
    return;
  }
  std::weak_ptr<ui::ViewController> weakScreen = screen;
  const bool adding = !isCollect;
  // The screen is held weakly so that a pending request does not keep a closed one alive. The ids
  // and the book's details are copied because the reply can arrive after the caller's references
  // have ended, and the change must be stored for the user who asked.
  auto onReply = [weakScreen, bookID, userid, adding, collectionInfo](foundation::Value& reply) {
    if (foundation::intValue(reply, "code") == 0) {
      storeUserCollectChange(bookID, userid, adding, collectionInfo);
      announceCollectChange(weakScreen.lock(), bookID, adding);
    } else if (auto screen = weakScreen.lock()) {
      UIViewControllerKP_helper::showMessage(*screen, foundation::stringValue(reply, "msg"));
    }
  };
  // Neither the table nor the listeners are touched here, so the book keeps its former state.
  auto onFailure = [weakScreen, adding](const net::NetError&) {
    if (auto screen = weakScreen.lock()) {
      UIViewControllerKP_helper::showMessage(*screen, adding ? kCollectFailedText : kUncollectFailedText);
    }
  };
  if (adding) {
    MHXfrNetworkAPI::addComicCollectByUserid(foundation::Value(userid), foundation::Value(bookID), foundation::Value(),
                                             foundation::Value(), "", onReply, onFailure, false);
  } else {
    MHXfrNetworkAPI::delComicCollectByUserid(foundation::Value(userid), foundation::Value(bookID), foundation::Value(),
                                             foundation::Value(), "", onReply, onFailure, false);
  }
}

// A row counts when its id equals the one asked for, which is why an empty id is turned away
// first. The user id picks the same table that the collecting code above writes to.
bool KPCollectManager::haveBookCollected(const std::string& bookID) {
  if (bookID.empty()) return false;
  const std::string userid = UserManager::userid();
  auto& dataBase = DataBase::sharedDataBase();
  if (foundation::intValue(foundation::Value(userid)) < 1) {
    return foundation::stringValue(dataBase.selectDataWithItemBid(bookID), "bookid") == bookID;
  }
  return foundation::stringValue(dataBase.selectDataWithItemBid(bookID, userid), "bookid") == bookID;
}
