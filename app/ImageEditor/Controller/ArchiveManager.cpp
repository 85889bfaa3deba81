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

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool writeCover(const fs::path& folder, const std::shared_ptr<const graphics::Image>& cover) {
  if (!cover) return true;
  const auto png = cover->pngData();
  if (!png) return false;
  return foundation::FileManager::writeAtomically(
      folder / "cover.png", std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
}

// A free name next to path for a folder being written or set aside.
fs::path stagingPath(const fs::path& folder, const std::string& what) {
  const fs::path staging = foundation::Sandbox::temporaryDirectory() / "ArchiveWrite";
  std::error_code error;
  fs::create_directories(staging, error);
  for (int attempt = 0;; ++attempt) {
    fs::path candidate = staging / (folder.filename().string() + "." + what + std::to_string(attempt));
    if (!fs::exists(candidate, error)) return candidate;
  }
}

}  // namespace

struct ArchiveManager::Impl {
  foundation::dispatch::Queue saves =
      foundation::dispatch::makeSerialQueue("ArchiveManager.saves", foundation::dispatch::Priority::High);
};

ArchiveManager& ArchiveManager::shareInstance() {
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
  std::sort(entries->begin(), entries->end());
  for (const std::string& entry : *entries) {
    const fs::path folder = root / entry;
    if (!foundation::FileManager::isDirectory(folder)) continue;
    auto draft = std::make_shared<ArchiveModel>();
    draft->filePath = (root / entry).string();
    const std::string seconds = entry.substr(0, entry.find('.'));
    draft->date = NSDateUility::getDateStringWithOutHour(std::strtod(seconds.c_str(), nullptr));
    auto files = foundation::FileManager::contentsOfDirectory(folder);
    if (!files) continue;
    std::sort(files->begin(), files->end());
    for (const std::string& file : *files) {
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

void ArchiveManager::deleteFileByPaths(const std::string& path) const {
  if (foundation::FileManager::exists(path)) foundation::FileManager::removeItem(path);
}

std::int64_t ArchiveManager::cacheArchiveCountChangeVithDigital(std::int64_t step) const {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  const std::int64_t sum = defaults.integerForKey(kCacheArchiveCountKey) + step;
  defaults.setObject(kCacheArchiveCountKey, foundation::Value(sum));
  return sum;
}

bool ArchiveManager::writeDraftNow(const fs::path& folder, const std::vector<DraftPageRecord>& pages) {
  const fs::path written = stagingPath(folder, "new");
  std::error_code error;
  bool ok = fs::create_directories(written, error);
  for (const auto& page : pages) {
    if (!ok) break;
    ok = page.model && foundation::KeyedArchive::archiveToFile(*page.model, written / page.fileName) &&
         writeCover(written, page.cover);
  }
  if (ok) {
    foundation::FileManager::setExcludedFromBackup(written, true);
    // The old version is set aside before the new one takes its place, and
    // comes back when the move fails.
    const fs::path old = stagingPath(folder, "old");
    const bool hadOld = fs::exists(folder, error);
    fs::create_directories(folder.parent_path(), error);
    if (hadOld && !foundation::FileManager::moveItem(folder, old)) {
      ok = false;
    } else if (!foundation::FileManager::moveItem(written, folder)) {
      if (hadOld) foundation::FileManager::moveItem(old, folder);
      ok = false;
    } else if (hadOld) {
      foundation::FileManager::removeItem(old);
    }
  }
  if (fs::exists(written, error)) foundation::FileManager::removeItem(written);
  return ok;
}

void ArchiveManager::writeDraft(const std::string& folder, std::vector<DraftPageRecord> pages,
                                std::function<void(bool written)> done) {
  _impl->saves.async([folder, pages = std::move(pages), done = std::move(done)] {
    const bool written = writeDraftNow(folder, pages);
    foundation::dispatch::main().async([done, written] {
      if (done) done(written);
    });
  });
}

void ArchiveManager::waitForWrites() {
  _impl->saves.sync([] {});
}
