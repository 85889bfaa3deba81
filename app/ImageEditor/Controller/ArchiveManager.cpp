/*
 * Stores drafts as folders, reads them back as models and tidies up after interrupted writes.
 * writeDraft queues writeDraftNow, which fills a hidden sibling folder and lets putInPlace
 * exchange it for the draft; the start-up sweep relies on the same hidden names to tell what a
 * kill left behind. Queued writes and the sweep share one serial queue. Listing and deleting run
 * on the caller's thread, so a caller that must see the result of a queued write calls
 * waitForWrites first.
 */
#include "app/ImageEditor/Controller/ArchiveManager.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "app/General/Categorys/NSDateUility.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCacheArchiveCountKey = "key_CacheArchiveCount";
constexpr const char* kBeingWritten = ".new";
// The sweep restores hidden entries with this ending when their draft is missing; other hidden
// entries in the root are deleted.
constexpr const char* kSetAside = ".old";
// Where drafts were once written before being moved into place.
constexpr const char* kOldStagingFolder = "ArchiveWrite";

bool endsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A page without a cover counts as success, but a cover that cannot be encoded fails the whole
// draft. The file name is fixed, so if several pages carry a cover the last one stays.
bool writeCover(const fs::path& folder, const std::shared_ptr<const graphics::Image>& cover) {
  if (!cover) return true;
  const auto png = cover->pngData();
  if (!png) return false;
  return foundation::FileManager::writeAtomically(
      folder / "cover.png", std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
}

bool isHidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// The hidden item beside a draft folder for its next version or its previous one.
fs::path besideDraft(const fs::path& folder, const char* suffix) {
  // "Archive/1234.5" with ".new" gives "Archive/.1234.5.new". Staying in the same parent keeps
  // both on one file system, so the draft can be replaced by renaming, and the leading dot hides
  // the folder from the listing.
  return folder.parent_path() / ("." + folder.filename().string() + suffix);
}

void removeIfPresent(const fs::path& path) {
  if (foundation::FileManager::exists(path)) foundation::FileManager::removeItem(path);
}

// Uses the same name test as the listing, so a listed draft passes it. Hidden files are passed
// over, because a cover whose writing was cut short does not count.
bool hasCover(const fs::path& folder) {
  const auto files = foundation::FileManager::contentsOfDirectory(folder);
  return files && std::any_of(files->begin(), files->end(),
                              [](const std::string& file) { return !isHidden(file) && endsWith(file, "png"); });
}

// Puts the written folder in the draft's place. Where the file system can
// swap them the draft is never missing, and the previous version ends up at
// written; elsewhere it waits beside the draft until the new one is in, and
// the start-up sweep brings it back when a kill lands in between.
bool putInPlace(const fs::path& written, const fs::path& folder) {
  if (!foundation::FileManager::exists(folder)) return foundation::FileManager::moveItem(written, folder);
  // After a successful exchange the old version sits at written, where writeDraftNow's last step
  // removes it.
  if (foundation::FileManager::exchangeItems(written, folder)) return true;
  const fs::path previous = besideDraft(folder, kSetAside);
  // An older set-aside version must be out of the way before the current draft can take its name.
  removeIfPresent(previous);
  if (!foundation::FileManager::moveItem(folder, previous)) return false;
  if (!foundation::FileManager::moveItem(written, folder)) {
    // Puts the old version back, so that false means the draft is still the previous one.
    foundation::FileManager::moveItem(previous, folder);
    return false;
  }
  // Only now is the old version dispensable. A kill just before this leaves both, and the sweep
  // then drops the old one because the draft exists.
  foundation::FileManager::removeItem(previous);
  return true;
}

}  // namespace

struct ArchiveManager::Impl {
  // Being serial, it also keeps two writes of one draft from filling the same ".new" folder at
  // once.
  foundation::dispatch::Queue saves =
      foundation::dispatch::makeSerialQueue("ArchiveManager.saves", foundation::dispatch::Priority::High);
};

ArchiveManager& ArchiveManager::shareInstance() {
  // Never destroyed, so work still queued at exit does not meet a dead manager.
  static auto* manager = new ArchiveManager();
  return *manager;
}

ArchiveManager::ArchiveManager() : _impl(std::make_shared<Impl>()) {}

fs::path ArchiveManager::archiveRoot() { return foundation::Sandbox::documentsDirectory() / "Archive"; }

std::vector<std::shared_ptr<ArchiveModel>> ArchiveManager::searchArchiveFileList() const {
  std::vector<std::shared_ptr<ArchiveModel>> drafts;
  const fs::path root = archiveRoot();
  auto entries = foundation::FileManager::contentsOfDirectory(root);
  if (!entries) return drafts;
  // The order is by text, which equals order by time as long as the names have equally many digits
  // before the dot.
  std::sort(entries->begin(), entries->end());
  for (const std::string& entry : *entries) {
    const fs::path folder = root / entry;
    if (isHidden(entry) || !foundation::FileManager::isDirectory(folder)) continue;
    auto draft = std::make_shared<ArchiveModel>();
    draft->filePath = (root / entry).string();
    // "1234.56" gives "1234"; with no dot, find returns npos and the whole name is taken. strtod
    // yields 0 for a name that does not start with a number.
    const std::string seconds = entry.substr(0, entry.find('.'));
    draft->date = NSDateUility::getDateStringWithOutHour(std::strtod(seconds.c_str(), nullptr));
    auto files = foundation::FileManager::contentsOfDirectory(folder);
    if (!files) continue;
    std::sort(files->begin(), files->end());
    for (const std::string& file : *files) {
      if (isHidden(file)) continue;
      if (endsWith(file, "png")) {
        draft->cover = graphics::Image::fromFile(folder / file);
      } else if (endsWith(file, "sg") || endsWith(file, "sb")) {
        // A page file that cannot be read is left out; the rest of the draft stays.
        if (auto page = foundation::KeyedArchive::unarchiveFromFile<EditViewCacheModel>(folder / file)) {
          draft->models.push_back(std::move(page));
        }
      } else if (endsWith(file, "idx")) {
        draft->archiveIndex = foundation::FileManager::readFile(folder / file);
      }
    }
    if (draft->cover) drafts.push_back(std::move(draft));
  }
  return drafts;
}

// Does nothing when the path is already gone.
void ArchiveManager::deleteFileByPaths(const std::string& path) const {
  if (foundation::FileManager::exists(path)) foundation::FileManager::removeItem(path);
}

// With 3 stored and a step of -1, 2 is stored and returned; a step of 0 just reads the count.
std::int64_t ArchiveManager::cacheArchiveCountChangeVithDigital(std::int64_t step) const {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  const std::int64_t sum = defaults.integerForKey(kCacheArchiveCountKey) + step;
  defaults.setObject(kCacheArchiveCountKey, foundation::Value(sum));
  return sum;
}

bool ArchiveManager::writeDraftNow(const fs::path& path, const std::vector<DraftPageRecord>& pages) {
  // A path ending in a slash has an empty file name, from which besideDraft could not build the
  // hidden name. For "Archive/1234.5/" parent_path gives "Archive/1234.5".
  const fs::path folder = path.has_filename() ? path : path.parent_path();
  const fs::path written = besideDraft(folder, kBeingWritten);
  // Pages left from an interrupted write would otherwise end up in the new draft.
  removeIfPresent(written);
  bool ok = foundation::FileManager::createDirectory(written);
  for (const auto& page : pages) {
    if (!ok) break;
    // The first failure, a null model included, ends the loop and keeps the draft from being
    // replaced.
    ok = page.model && foundation::KeyedArchive::archiveToFile(*page.model, written / page.fileName) &&
         writeCover(written, page.cover);
  }
  if (ok) {
    // Set before the exchange, so the folder already carries the mark when it becomes the draft.
    foundation::FileManager::setExcludedFromBackup(written, true);
    ok = putInPlace(written, folder);
  }
  // Clears a partial folder after a failure, or the previous version after an exchange; after a
  // plain move nothing is left here.
  removeIfPresent(written);
  return ok;
}

void ArchiveManager::writeDraft(const std::string& folder, std::vector<DraftPageRecord> pages,
                                std::function<void(bool written)> done) {
  // The block owns its copies of the folder name and pages, so the caller may let go of its own at
  // once. An empty done is allowed.
  _impl->saves.async([folder, pages = std::move(pages), done = std::move(done)] {
    const bool written = writeDraftNow(folder, pages);
    foundation::dispatch::main().async([done, written] {
      if (done) done(written);
    });
  });
}

// Sharing the queue keeps the sweep from deleting a ".new" folder that a write is still filling.
void ArchiveManager::removeUnfinishedWrites() { _impl->saves.async([] { removeUnfinishedWritesNow(); }); }

void ArchiveManager::removeUnfinishedWritesNow() {
  std::error_code error;
  // The error_code form does not throw, and a folder that is not there is no error.
  fs::remove_all(foundation::Sandbox::temporaryDirectory() / kOldStagingFolder, error);
  const fs::path root = archiveRoot();
  const auto entries = foundation::FileManager::contentsOfDirectory(root);
  if (!entries) return;
  for (const std::string& entry : *entries) {
    const fs::path path = root / entry;
    if (isHidden(entry)) {
      // A previous version set aside comes back when the new one never got in.
      if (endsWith(entry, kSetAside)) {
        // Strips the dot and the suffix: ".1234.5.old" has 11 characters, so 11 - 1 - 4 = 6 are
        // taken from position 1, giving "1234.5".
        const fs::path draft = root / entry.substr(1, entry.size() - 1 - std::string(kSetAside).size());
        if (!foundation::FileManager::exists(draft) && foundation::FileManager::moveItem(path, draft)) continue;
      }
      foundation::FileManager::removeItem(path);
      continue;
    }
    // Plain visible files in the root are left alone.
    if (!foundation::FileManager::isDirectory(path)) continue;
    if (!hasCover(path)) {
      foundation::FileManager::removeItem(path);
      continue;
    }
    // Temporary files of single writes cut short inside a draft.
    if (const auto files = foundation::FileManager::contentsOfDirectory(path)) {
      for (const std::string& file : *files) {
        if (isHidden(file)) foundation::FileManager::removeItem(path / file);
      }
    }
  }
}

void ArchiveManager::waitForWrites() {
  // The empty block runs after everything queued earlier, and sync returns once it has run.
  // Calling this from the save queue itself would wait forever. The done callbacks go to the main
  // queue and may still be pending on return.
  _impl->saves.sync([] {});
}
