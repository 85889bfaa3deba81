// Stands where a kill would land: just before a write renames its finished
// file or folder into place (FileManager's rename watcher). While alive,
// atKill runs on the writer's thread with the rename's source and
// destination, before the rename; a test copies or reads the disk there to
// see what the app would find after a kill at that moment.
#pragma once

#include <utility>

#include "platform/foundation/FileManager.h"

namespace testsupport {

class KillPoint {
 public:
  explicit KillPoint(foundation::FileManager::RenameWatcher atKill) {
    foundation::FileManager::setRenameWatcherForTesting(std::move(atKill));
  }
  ~KillPoint() { foundation::FileManager::setRenameWatcherForTesting(nullptr); }

  KillPoint(const KillPoint&) = delete;
  KillPoint& operator=(const KillPoint&) = delete;
};

}  // namespace testsupport
