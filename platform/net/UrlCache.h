// Stored replies by request, in memory and in a folder on disk.
//
// Every cache object on the same folder shares one store, so two objects made
// with the same path see (and empty) the same replies. A relative path is a
// folder under the sandbox's Library/Caches. The store keeps at most
// memoryCapacity bytes of bodies in memory and diskCapacity bytes on disk,
// dropping the least recently used first; a reply larger than a twentieth of
// a capacity is not kept there. Thread safe.
//
// A store keeps the reply in memory at once and writes its file on a queue
// of the store's own, in order: until then a lookup finds the pending reply,
// and a later store, removal or emptying wins over a write not yet done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/CachedResponse.h"

namespace net {

struct Request;

class UrlCache {
 public:
  static std::shared_ptr<UrlCache> create(std::uint64_t memoryCapacity, std::uint64_t diskCapacity,
                                          const std::filesystem::path& diskPath);

  std::uint64_t memoryCapacity() const { return _memoryCapacity; }
  std::uint64_t diskCapacity() const { return _diskCapacity; }
  const std::filesystem::path& diskPath() const;

  std::optional<CachedResponse> cachedResponse(const Request& request) const;
  void storeCachedResponse(const CachedResponse& cached, const Request& request);
  void removeCachedResponse(const Request& request);
  void removeAllCachedResponses();

  // Returns once the stores made before have reached the disk.
  void waitForPendingWrites() const;

  // Bytes of the store's files on disk once the pending writes are done.
  std::uint64_t currentDiskUsage() const;
  std::uint64_t currentMemoryUsage() const;

  // The key a request is stored under: method and URL.
  static std::string cacheKey(const Request& request);

  // HTTP rules: whether a reply may be stored, and whether a stored one is
  // still fresh at a time (max-age, else Expires; "no-cache" never is).
  static bool isStorable(const Request& request, const Response& response);
  static bool isFresh(const CachedResponse& cached, double now);

  struct Store;

 private:
  UrlCache(std::shared_ptr<Store> store, std::uint64_t memoryCapacity, std::uint64_t diskCapacity);
  std::shared_ptr<Store> _store;
  std::uint64_t _memoryCapacity;
  std::uint64_t _diskCapacity;
};

}  // namespace net
