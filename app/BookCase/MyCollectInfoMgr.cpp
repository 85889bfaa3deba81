/*
 * Keeps one lazily built manager in a static slot and works out on request whether the comic list
 * holds an update.
 */
#include "app/BookCase/MyCollectInfoMgr.h"

#include <algorithm>

#include "app/My/UserManager.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/Value.h"

namespace {

std::unique_ptr<MyCollectInfoMgr>& collectInfoMgrSlot() {
  static std::unique_ptr<MyCollectInfoMgr> shared;
  return shared;
}

}  // namespace

MyCollectInfoMgr& MyCollectInfoMgr::shareInstance() {
  auto& slot = collectInfoMgrSlot();
  if (!slot) slot.reset(new MyCollectInfoMgr());
  return *slot;
}

void MyCollectInfoMgr::resetForTesting() { collectInfoMgrSlot().reset(); }

bool MyCollectInfoMgr::isComicCollectionUpdate() {
  // Replacing the list leaves the flag as it was until this runs again. A user id of 0 or below,
  // or an empty list, stores false; null items are skipped.
  const bool loggedIn = foundation::intValue(foundation::Value(UserManager::userid())) > 0;
  const bool updated =
      loggedIn && std::any_of(_MhCollectInfoArray.begin(), _MhCollectInfoArray.end(),
                              [](const std::shared_ptr<BookCaseItem>& item) { return item && item->updatestate(); });
  _isMHUpdate.set(updated);
  return updated;
}
