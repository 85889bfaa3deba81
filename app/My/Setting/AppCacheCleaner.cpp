/*
 * Measures and empties the app's caches. The size comes from the downloaders' URL caches alone,
 * whereas clearing goes on to delete files. Clearing first empties the downloaders on the calling
 * thread, then removes the files on a background queue and reports back. File removal is a
 * recursion between emptyFolder and cacheCleanerRemoveUnlessOpen, which keeps open databases and,
 * with them, the folders that contain them.
 */
#include "app/My/Setting/AppCacheCleaner.h"

#include <array>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"
#include "app/XFR/KPImagerDownloader.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StringFormat.h"
#include "platform/net/HttpSession.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/UrlCache.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::shared_ptr<net::ImageDownloader>> cacheCleanerDownloaders() {
  return {KPImagerDownloader::defaultInstance(), KPBookReadingImageDownloader::defaultInstance(),
          net::ImageViewLoader::sharedImageDownloader()};
}

// Null when the downloader, its session or its URL cache is missing; callers skip that downloader.
std::shared_ptr<net::UrlCache> cacheCleanerUrlCacheOf(const std::shared_ptr<net::ImageDownloader>& downloader) {
  if (!downloader || !downloader->session()) return nullptr;
  return downloader->session()->configuration().urlCache;
}

// A database of this process, or the journal of one.
bool cacheCleanerIsOpenDatabase(const fs::path& file) {
  if (foundation::Database::isOpenFile(file)) return true;
  const std::string name = file.filename().string();
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string cacheCleanerTail(suffix);
    // Strips the suffix to find the database it belongs to: for "a.db-wal" it asks whether "a.db"
    // is open. The size check leaves out a file named just "-wal", which would give an empty name.
    if (name.size() > cacheCleanerTail.size() && name.compare(name.size() - cacheCleanerTail.size(), cacheCleanerTail.size(), cacheCleanerTail) == 0) {
      if (foundation::Database::isOpenFile(file.parent_path() / name.substr(0, name.size() - cacheCleanerTail.size()))) return true;
    }
  }
  return false;
}

// Whether the item was removed whole.
bool cacheCleanerRemoveUnlessOpen(const fs::path& item) {
  std::error_code error;
  // symlink_status does not follow links, so a link to a folder is removed as a link and the
  // contents of its target are left alone.
  if (fs::is_directory(fs::symlink_status(item, error))) {
    AppCacheCleaner::emptyFolder(item);
    // After the recursion a folder that still has items, such as an open database, is kept.
    if (fs::is_empty(item, error) && !error) return fs::remove(item, error);
    return false;
  }
  if (cacheCleanerIsOpenDatabase(item)) return false;
  return fs::remove(item, error);
}

}  // namespace

std::uint64_t AppCacheCleaner::cacheBytes() {
  std::uint64_t bytes = 0;
  for (const auto& downloader : cacheCleanerDownloaders()) {
    if (auto cache = cacheCleanerUrlCacheOf(downloader)) bytes += cache->currentDiskUsage();
  }
  return bytes;
}

std::string AppCacheCleaner::sizeText(std::uint64_t bytes) {
  // Divides twice by 1024: 1572864 bytes give "1.5M".
  return foundation::StringFormat::format("%.1fM", {static_cast<double>(bytes) / 1024 / 1024});
}

void AppCacheCleaner::clear(std::function<void()> finished) {
  for (const auto& downloader : cacheCleanerDownloaders()) {
    if (!downloader) continue;
    if (const auto& images = downloader->imageCache()) images->removeAllImages();
    if (auto cache = cacheCleanerUrlCacheOf(downloader)) cache->removeAllCachedResponses();
  }
  const fs::path caches = foundation::Sandbox::cachesDirectory();
  const fs::path novels = foundation::Sandbox::temporaryDirectory() / "NVNovel";
  foundation::dispatch::global(foundation::dispatch::Priority::Background)
      .async([caches, novels, finished = std::move(finished)]() mutable {
        emptyFolder(caches);
        emptyFolder(novels);
        // An empty callback is skipped; otherwise it is queued after both folders have been worked
        // through.
        if (finished) foundation::dispatch::main().async(std::move(finished));
      });
}

void AppCacheCleaner::emptyFolder(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::path> items;
  // The items are collected before any is removed, because deleting during the iteration leaves it
  // unspecified which entries are still visited. A missing folder sets the error and yields an
  // empty list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    items.push_back(it->path());
  }
  for (const fs::path& item : items) cacheCleanerRemoveUnlessOpen(item);
}
