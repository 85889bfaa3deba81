// Feeds any bytes as a file of the pictures' disk cache (a URL cache entry:
// its header line, then the body) found under the name of a request, and
// asks the cache for that request as the picture downloaders do. An entry
// that does not read whole is a miss and leaves the disk; one that reads
// gives the bytes after its header line as the body (of the size the header
// states, when it states one), and stored again it reads back the same.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/net/Request.h"
#include "platform/net/UrlCache.h"

namespace {

// Large enough that any entry a fuzzer makes is kept (a twentieth of it).
constexpr std::uint64_t kDiskCapacity = std::uint64_t{1} << 30;

bool sameEntry(const net::CachedResponse& left, const net::CachedResponse& right) {
  if (left.data != right.data || left.storedAt != right.storedAt || left.response.url != right.response.url ||
      left.response.statusCode != right.response.statusCode ||
      left.response.expectedContentLength != right.response.expectedContentLength) {
    return false;
  }
  const auto& a = left.response.headers;
  const auto& b = right.response.headers;
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

void fuzz::urlCacheEntry(std::string_view bytes) {
  const std::filesystem::path folder = FuzzScratchFolder::path() / "urlCacheEntry";
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  const net::Request request("http://fuzz.test/cover.png");
  const std::filesystem::path entry =
      folder / (foundation::Crypto::md5Hex(net::UrlCache::cacheKey(request)) + ".cache");
  if (!foundation::FileManager::writeAtomically(entry, bytes, 0600, foundation::FileManager::Durability::cached)) {
    std::abort();
  }

  // A cache made now reads the folder as a start does; nothing in memory.
  auto cache = net::UrlCache::create(0, kDiskCapacity, folder);
  const auto cached = cache->cachedResponse(request);
  if (!cached) {
    if (foundation::FileManager::exists(entry)) std::abort();
    return;
  }
  if (!bytes.ends_with(cached->data)) std::abort();
  net::UrlCache::isFresh(*cached, cached->storedAt);

  cache->storeCachedResponse(*cached, request);
  cache->waitForPendingWrites();
  cache.reset();
  auto again = net::UrlCache::create(0, kDiskCapacity, folder);
  const auto reread = again->cachedResponse(request);
  if (!reread || !sameEntry(*reread, *cached)) std::abort();
}
