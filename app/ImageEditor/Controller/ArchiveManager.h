// The drafts box on disk: one folder per draft under Documents/Archive,
// named by its creation time, holding "cover.png" and one keyed archive per
// page ("0.sg", "1.sb", ...).
//
// A draft is written whole into a hidden folder beside it (".<name>.new")
// and then swapped into place in one step, so a draft folder always holds a
// complete draft: a failed or interrupted write leaves the previous version
// as it was. What a write cut short by a kill leaves behind is removed at
// the next start (removeUnfinishedWrites). Writes run one at a time on one
// background queue, in the order asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ImageEditor/Model/ArchiveModel.h"
#include "app/ImageEditor/Model/DraftPageRecord.h"

class ArchiveManager {
 public:
  static constexpr int kMaxDraftCount = 12;

  static ArchiveManager& shareInstance();

  static std::filesystem::path archiveRoot();

  // The drafts, oldest first; a folder without a cover is not listed.
  std::vector<std::shared_ptr<ArchiveModel>> searchArchiveFileList() const;
  // Removes the file or folder at path with everything in it.
  void deleteFileByPaths(const std::string& path) const;
  // Adds step to "key_CacheArchiveCount" and returns the sum.
  std::int64_t cacheArchiveCountChangeVithDigital(std::int64_t step) const;

  // Replaces the draft at folder with these pages, on the save queue; done
  // runs on the main queue with whether the draft was written.
  void writeDraft(const std::string& folder, std::vector<DraftPageRecord> pages,
                  std::function<void(bool written)> done);
  // The same, on the calling thread.
  static bool writeDraftNow(const std::filesystem::path& folder, const std::vector<DraftPageRecord>& pages);

  // On the save queue: removes the hidden folders and temporary files of
  // writes cut short, and the folders that never got a draft (no cover).
  // Called once at start, before any draft is written.
  void removeUnfinishedWrites();
  // The same, on the calling thread.
  static void removeUnfinishedWritesNow();

  // Runs on the save queue once every write asked for before has finished.
  void waitForWrites();

 private:
  ArchiveManager();
  struct Impl;
  std::shared_ptr<Impl> _impl;
};
