// The user's comic collection as last loaded from the server, held in memory
// for the screens that mark updated books. The bookcase completes the loads.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Observable.h"

class BookCaseItem;

class MyCollectInfoMgr {
 public:
  static MyCollectInfoMgr& shareInstance();
  // Forgets the list and the flag (tests).
  static void resetForTesting();

  const std::vector<std::shared_ptr<BookCaseItem>>& MhCollectInfoArray() const { return _MhCollectInfoArray; }
  void setMhCollectInfoArray(std::vector<std::shared_ptr<BookCaseItem>> items) {
    _MhCollectInfoArray = std::move(items);
  }

  // Logged in and some collected comic has an update not opened yet; stored
  // in isMHUpdate and returned.
  bool isComicCollectionUpdate();
  // Observed by the tab bar's update mark.
  foundation::Observable<bool>& isMHUpdate() { return _isMHUpdate; }

 private:
  MyCollectInfoMgr() = default;

  std::vector<std::shared_ptr<BookCaseItem>> _MhCollectInfoArray;
  foundation::Observable<bool> _isMHUpdate{false};
};
