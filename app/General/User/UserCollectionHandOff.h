// What the user manager needs of the collection manager: the two collection
// loads, and the answer to the merge question shown after a login from the
// logged-out state (the alert's delegate: index 0 "以后再说", 1 "是").
//
// The collection manager implements it and registers itself with
// UserManager::setCollectionHandOff when it is made.
#pragma once

#include "platform/ui/AlertView.h"

class UserCollectionHandOff : public ui::AlertViewDelegate {
 public:
  virtual void downloadUserComicCollectionData() = 0;
  virtual void downloadUserNVCollectionData() = 0;
};
