// Collecting and uncollecting a comic from a screen: the logged-out local
// collection (at most 100 books) or the user's collection on the server,
// mirrored in the comic collection table and the collection manager's list.
// Every change posts "bookCollectionStatusChanged" with {"bookID",
// "collected": "1"/"0"}; after a collect the book's update notices are
// switched on with a push-switch request, and the notification-permission
// prompt is offered when one is due.
//
// Not shared: each call makes its own manager, kept alive by its request.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"

class KPCollectManager : public std::enable_shared_from_this<KPCollectManager> {
 public:
  static constexpr const char* kCollectionStatusChangedNotification = "bookCollectionStatusChanged";
  static constexpr std::size_t kLocalCollectionLimit = 100;
  static constexpr const char* kLimitText = "已到达收藏上限";
  static constexpr const char* kCollectFailedText = "收藏失败";
  static constexpr const char* kUncollectFailedText = "取消收藏失败";
  static constexpr const char* kAddType = "add";
  static constexpr const char* kRemoveType = "remove";

  // Logged in: the user's collection table holds the book; logged out: the
  // local list does.
  static bool haveBookCollected(const std::string& bookID);
  // isCollect: the book is collected now and is to be removed (logged in;
  // logged out the local list is toggled). collectionInfo supplies "title",
  // "thumb", "updatetime" and "view_type" for the local list.
  static void collectOrCancelCollectWithHandleVC(const std::shared_ptr<ui::ViewController>& screen,
                                                 const std::string& bookID, bool isCollect,
                                                 const foundation::Value& collectionInfo);
  static std::shared_ptr<KPCollectManager> collectManager();

  // The collect ("add") or uncollect ("remove") request and its reply.
  void postCollectDataWithString(const std::string& url, const std::string& type);
  // The push switch ("1" on, "0" off) for bookID.
  void addOrDeletePushAlert(const std::string& push);

  std::shared_ptr<ui::ViewController> handleVC() const { return _handleVC.lock(); }
  void setHandleVC(const std::shared_ptr<ui::ViewController>& screen) { _handleVC = screen; }
  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }
  const foundation::Value& collectionInfo() const { return _collectionInfo; }
  void setCollectionInfo(foundation::Value info) { _collectionInfo = std::move(info); }

  // The one-element book-id list of the push switch: a pretty-printed JSON
  // array of text.
  static std::string bookIdListText(const std::vector<std::string>& bookIds);

 private:
  KPCollectManager() = default;
  void changeLocalCollection();
  void applyCollectReply(const foundation::Value& reply, const std::string& userid);
  void applyUncollectReply(const foundation::Value& reply, const std::string& userid);
  void offerPushPermission();
  void toast(const std::string& text);

  std::weak_ptr<ui::ViewController> _handleVC;
  std::string _bookID;
  foundation::Value _collectionInfo;
};
