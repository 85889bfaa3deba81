// Collecting and uncollecting a comic from a screen: the logged-out local
// collection (at most 100 books) or the user's collection on the server,
// then "bookCollectionStatusChanged" with {"bookID", "collected": "1"/"0"}
// and, after an addition, the notification-permission prompt when one is due.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"

class KPCollectManager {
 public:
  static constexpr const char* kCollectionStatusChangedNotification = "bookCollectionStatusChanged";
  static constexpr std::size_t kLocalCollectionLimit = 100;
  static constexpr const char* kLimitText = "已到达收藏上限";
  static constexpr const char* kCollectFailedText = "收藏失败";
  static constexpr const char* kUncollectFailedText = "取消收藏失败";

  // isCollect: YES when the book is collected now and is to be removed.
  // collectionInfo supplies "title", "thumb", "updatetime" and "view_type".
  static void collectOrCancelCollectWithHandleVC(const std::shared_ptr<ui::ViewController>& screen,
                                                 const std::string& bookID, bool isCollect,
                                                 const foundation::Value& collectionInfo);
  // YES when the book is in the user's collection (the local one when
  // logged out).
  static bool haveBookCollected(const std::string& bookID);
};
