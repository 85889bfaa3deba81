#include "platform/net/UrlCache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>

#include <curl/curl.h>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"
#include "platform/net/Request.h"

namespace net {

namespace {

constexpr std::string_view kMagic = "BRIMEL-URLCACHE 1\n";
constexpr const char* kExtension = ".cache";

std::uint64_t entrySize(const CachedResponse& cached) {
  std::uint64_t size = cached.data.size() + cached.response.url.size() + 64;
  for (const auto& [name, value] : cached.response.headers) size += name.size() + value.size() + 4;
  return size;
}

// An entry's file: the magic line, a line of JSON about the reply, the body.
// The head (all but the body) is small and made where the reply is stored,
// so the entry's size is known before its file is written.
std::string encodeHead(const std::string& key, const CachedResponse& cached) {
  foundation::Value header = foundation::Value::object();
  header["key"] = key;
  header["url"] = cached.response.url;
  header["status"] = cached.response.statusCode;
  header["length"] = cached.response.expectedContentLength;
  header["storedAt"] = cached.storedAt;
  header["size"] = cached.data.size();
  foundation::Value headers = foundation::Value::array();
  for (const auto& [name, value] : cached.response.headers) headers.push_back({name, value});
  header["headers"] = std::move(headers);
  std::string bytes(kMagic);
  bytes += foundation::writeJSON(header);
  bytes += '\n';
  return bytes;
}

std::optional<CachedResponse> decodeEntry(const std::string& key, const std::string& bytes) {
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) return std::nullopt;
  std::size_t lineEnd = bytes.find('\n', kMagic.size());
  if (lineEnd == std::string::npos) return std::nullopt;
  auto header = foundation::parseJSON(std::string_view(bytes).substr(kMagic.size(), lineEnd - kMagic.size()));
  if (!header || !header->is_object() || foundation::stringValue(*header, "key") != key) return std::nullopt;
  CachedResponse cached;
  cached.response.url = foundation::stringValue(*header, "url");
  cached.response.statusCode = foundation::intValue(*header, "status");
  cached.response.expectedContentLength = foundation::integerValue(*header, "length");
  cached.storedAt = foundation::doubleValue(*header, "storedAt");
  for (const auto& field : foundation::arrayValue(*header, "headers")) {
    cached.response.headers.add(foundation::stringValue(foundation::at(field, 0)),
                                foundation::stringValue(foundation::at(field, 1)));
  }
  cached.data = bytes.substr(lineEnd + 1);
  // Entries are written without waiting for the disk, so one cut short by a
  // crash must read as a miss.
  if (foundation::hasKey(*header, "size") &&
      foundation::integerValue(*header, "size") != static_cast<std::int64_t>(cached.data.size())) {
    return std::nullopt;
  }
  return cached;
}

// The most bytes encodeHead can make: each byte of text escaped to six, the
// names and numbers at their longest.
std::uint64_t headBound(const std::string& key, const CachedResponse& cached) {
  std::uint64_t text = key.size() + cached.response.url.size();
  std::uint64_t structure = kMagic.size() + 256;
  for (const auto& [name, value] : cached.response.headers) {
    text += name.size() + value.size();
    structure += 8;
  }
  return structure + 6 * text;
}

// Replaces the file whole through the shared atomic write (its temporary
// ".NAME.XXXXXX" is what the start-up sweep removes after a kill) without
// flushing it to the disk first: a cache entry may be lost, never half read.
bool writeCacheEntryFile(const std::filesystem::path& path, std::string_view bytes) {
  return foundation::FileManager::writeAtomically(path, bytes, 0600, foundation::FileManager::Durability::cached);
}

// A directive of a Cache-Control value ("max-age=60, no-cache"): its
// argument, "" for a directive without one, nullopt when absent.
std::optional<std::string> cacheDirective(const std::string& header, std::string_view name) {
  std::size_t pos = 0;
  while (pos < header.size()) {
    std::size_t comma = header.find(',', pos);
    std::string item = header.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    std::size_t b = 0, e = item.size();
    while (b < e && std::isspace(static_cast<unsigned char>(item[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(item[e - 1]))) --e;
    item = item.substr(b, e - b);
    std::size_t eq = item.find('=');
    std::string directive = item.substr(0, eq);
    std::transform(directive.begin(), directive.end(), directive.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (directive == name) {
      if (eq == std::string::npos) return std::string();
      std::string argument = item.substr(eq + 1);
      if (argument.size() >= 2 && argument.front() == '"') argument = argument.substr(1, argument.size() - 2);
      return argument;
    }
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return std::nullopt;
}

}  // namespace

struct UrlCache::Store {
  std::filesystem::path folder;
  mutable std::mutex mutex;

  // Disk writes run in order on a queue of their own, off the caller's
  // thread. Until its write has run, an entry is found here; a later store,
  // removal or emptying of the same file replaces or drops it, and the
  // write of an entry no longer here does nothing.
  foundation::dispatch::Queue writes = foundation::dispatch::makeSerialQueue("UrlCache.writes");
  struct PendingWrite {
    std::shared_ptr<const CachedResponse> cached;
    std::uint64_t ticket = 0;
    std::uint64_t lastUse = 0;  // the file's place in the order of use
  };
  std::unordered_map<std::string, PendingWrite> pending;  // by file name
  std::uint64_t tickets = 0;

  struct MemoryEntry {
    std::shared_ptr<const CachedResponse> cached;  // shared with a pending write
    std::uint64_t size = 0;
    std::list<std::string>::iterator position;
  };
  std::list<std::string> memoryOrder;  // most recent first
  std::unordered_map<std::string, MemoryEntry> memory;
  std::uint64_t memoryUsage = 0;

  struct DiskEntry {
    std::uint64_t size = 0;
    std::uint64_t lastUse = 0;
  };
  bool indexed = false;
  std::map<std::string, DiskEntry> disk;  // by file name
  std::uint64_t diskUsage = 0;
  std::uint64_t useCounter = 0;

  static std::string fileName(const std::string& key) {
    return foundation::Crypto::md5Hex(key) + kExtension;
  }

  // Reads the folder once: sizes, and the order of use from modification times.
  void index() {
    if (indexed) return;
    indexed = true;
    disk.clear();
    diskUsage = 0;
    foundation::FileManager::createDirectory(folder);
    auto names = foundation::FileManager::contentsOfDirectory(folder);
    if (!names) return;
    std::vector<std::pair<foundation::FileManager::Date, std::string>> byDate;
    for (const auto& name : *names) {
      if (name.size() <= 6 || name.compare(name.size() - 6, 6, kExtension) != 0) continue;
      auto date = foundation::FileManager::modificationDate(folder / name);
      byDate.emplace_back(date.value_or(foundation::FileManager::Date{}), name);
    }
    std::sort(byDate.begin(), byDate.end());
    for (const auto& [date, name] : byDate) {
      std::uint64_t size = foundation::FileManager::fileSize(folder / name).value_or(0);
      disk[name] = DiskEntry{size, ++useCounter};
      diskUsage += size;
    }
  }

  void touchMemory(MemoryEntry& entry) {
    memoryOrder.splice(memoryOrder.begin(), memoryOrder, entry.position);
  }

  void removeMemory(const std::string& key) {
    auto it = memory.find(key);
    if (it == memory.end()) return;
    memoryUsage -= it->second.size;
    memoryOrder.erase(it->second.position);
    memory.erase(it);
  }

  void storeMemory(const std::string& key, const std::shared_ptr<const CachedResponse>& cached,
                   std::uint64_t capacity) {
    removeMemory(key);
    std::uint64_t size = entrySize(*cached);
    if (capacity == 0 || size > capacity / 20) return;
    memoryOrder.push_front(key);
    memory[key] = MemoryEntry{cached, size, memoryOrder.begin()};
    memoryUsage += size;
    while (memoryUsage > capacity && !memoryOrder.empty()) removeMemory(memoryOrder.back());
  }

  void removeDisk(const std::string& name) {
    foundation::FileManager::removeItem(folder / name);
    auto it = disk.find(name);
    if (it == disk.end()) return;
    diskUsage -= std::min(diskUsage, it->second.size);
    disk.erase(it);
  }

  // Writes bytes encoded for the file name, unless a later change of that
  // file has replaced the pending write with ticket.
  void writeDisk(const std::string& name, std::uint64_t ticket, const std::string& bytes, std::uint64_t capacity) {
    auto it = pending.find(name);
    if (it == pending.end() || it->second.ticket != ticket) return;
    const std::uint64_t lastUse = it->second.lastUse;
    pending.erase(it);
    index();
    removeDisk(name);
    if (!foundation::FileManager::createDirectory(folder)) return;
    if (!writeCacheEntryFile(folder / name, bytes)) return;
    disk[name] = DiskEntry{bytes.size(), lastUse};
    diskUsage += bytes.size();
    while (diskUsage > capacity && disk.size() > 1) {
      auto oldest = std::min_element(disk.begin(), disk.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      });
      if (oldest->first == name) break;
      removeDisk(oldest->first);
    }
  }

  std::optional<CachedResponse> lookup(const std::string& key, std::uint64_t memoryCapacity) {
    auto it = memory.find(key);
    if (it != memory.end()) {
      touchMemory(it->second);
      return *it->second.cached;
    }
    std::string name = fileName(key);
    if (auto waiting = pending.find(name); waiting != pending.end()) {
      waiting->second.lastUse = ++useCounter;
      storeMemory(key, waiting->second.cached, memoryCapacity);
      return *waiting->second.cached;
    }
    index();
    auto entry = disk.find(name);
    if (entry == disk.end()) return std::nullopt;
    auto bytes = foundation::FileManager::readFile(folder / name);
    std::optional<CachedResponse> cached;
    if (bytes) cached = decodeEntry(key, *bytes);
    if (!cached) {
      removeDisk(name);
      return std::nullopt;
    }
    entry->second.lastUse = ++useCounter;
    storeMemory(key, std::make_shared<const CachedResponse>(*cached), memoryCapacity);
    return cached;
  }

  void clear() {
    pending.clear();
    memory.clear();
    memoryOrder.clear();
    memoryUsage = 0;
    foundation::FileManager::emptyDirectory(folder);
    disk.clear();
    diskUsage = 0;
    indexed = false;
  }
};

namespace {

std::shared_ptr<UrlCache::Store> storeFor(const std::filesystem::path& folder) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<UrlCache::Store>> stores;
  std::lock_guard lock(mutex);
  std::string key = folder.lexically_normal().string();
  if (auto existing = stores[key].lock()) return existing;
  auto store = std::make_shared<UrlCache::Store>();
  store->folder = folder.lexically_normal();
  stores[key] = store;
  // Forget folders whose stores are gone.
  for (auto it = stores.begin(); it != stores.end();) {
    it = it->second.expired() ? stores.erase(it) : std::next(it);
  }
  return store;
}

}  // namespace

UrlCache::UrlCache(std::shared_ptr<Store> store, std::uint64_t memoryCapacity, std::uint64_t diskCapacity)
    : _store(std::move(store)), _memoryCapacity(memoryCapacity), _diskCapacity(diskCapacity) {}

std::shared_ptr<UrlCache> UrlCache::create(std::uint64_t memoryCapacity, std::uint64_t diskCapacity,
                                           const std::filesystem::path& diskPath) {
  std::filesystem::path folder =
      diskPath.is_absolute() ? diskPath : foundation::Sandbox::cachesDirectory() / diskPath;
  return std::shared_ptr<UrlCache>(new UrlCache(storeFor(folder), memoryCapacity, diskCapacity));
}

const std::filesystem::path& UrlCache::diskPath() const { return _store->folder; }

std::string UrlCache::cacheKey(const Request& request) { return request.method + " " + request.url; }

std::optional<CachedResponse> UrlCache::cachedResponse(const Request& request) const {
  std::lock_guard lock(_store->mutex);
  return _store->lookup(cacheKey(request), _memoryCapacity);
}

void UrlCache::storeCachedResponse(const CachedResponse& cached, const Request& request) {
  std::string key = cacheKey(request);
  std::string name = Store::fileName(key);
  const std::uint64_t limit = _diskCapacity / 20;
  // The head is made on the queue unless the entry may be too large for the
  // disk; then its size decides here.
  std::string head;
  if (cached.data.size() + headBound(key, cached) > limit) head = encodeHead(key, cached);
  const bool kept = _diskCapacity > 0 && head.size() + cached.data.size() <= limit;
  auto shared = std::make_shared<const CachedResponse>(cached);
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(_store->mutex);
    _store->storeMemory(key, shared, _memoryCapacity);
    _store->index();  // the files found there count as used before this one
    if (!kept) {
      // Too large for the disk: the older entry goes, as a removal.
      _store->pending.erase(name);
      _store->removeDisk(name);
      return;
    }
    ticket = ++_store->tickets;
    _store->pending[name] = Store::PendingWrite{shared, ticket, ++_store->useCounter};
  }
  _store->writes.async([store = _store, key = std::move(key), name = std::move(name), head = std::move(head),
                        shared, ticket, capacity = _diskCapacity]() mutable {
    bool current = false;
    {
      std::lock_guard lock(store->mutex);
      auto it = store->pending.find(name);
      current = it != store->pending.end() && it->second.ticket == ticket;
    }
    if (current) {
      const std::string bytes = (head.empty() ? encodeHead(key, *shared) : head) + shared->data;
      std::lock_guard lock(store->mutex);
      store->writeDisk(name, ticket, bytes, capacity);
    }
    // Let go of the store before the queue counts the write done: a store
    // nobody else holds is gone by then.
    shared.reset();
    store.reset();
  });
}

void UrlCache::removeCachedResponse(const Request& request) {
  std::string key = cacheKey(request);
  std::string name = Store::fileName(key);
  std::lock_guard lock(_store->mutex);
  _store->removeMemory(key);
  _store->pending.erase(name);
  _store->index();
  _store->removeDisk(name);
}

void UrlCache::waitForPendingWrites() const {
  _store->writes.sync([] {});
}

void UrlCache::removeAllCachedResponses() {
  std::lock_guard lock(_store->mutex);
  _store->clear();
}

std::uint64_t UrlCache::currentDiskUsage() const {
  waitForPendingWrites();
  std::lock_guard lock(_store->mutex);
  return foundation::FileManager::folderSize(_store->folder).value_or(0);
}

std::uint64_t UrlCache::currentMemoryUsage() const {
  std::lock_guard lock(_store->mutex);
  return _store->memoryUsage;
}

bool UrlCache::isStorable(const Request& request, const Response& response) {
  if (request.method != "GET" || response.statusCode != 200) return false;
  if (cacheDirective(request.header("Cache-Control"), "no-store")) return false;
  if (cacheDirective(response.header("Cache-Control"), "no-store")) return false;
  return true;
}

bool UrlCache::isFresh(const CachedResponse& cached, double now) {
  std::string control = cached.response.header("Cache-Control");
  if (cacheDirective(control, "no-cache")) return false;
  if (auto maxAge = cacheDirective(control, "max-age")) {
    char* end = nullptr;
    double seconds = std::strtod(maxAge->c_str(), &end);
    if (end == maxAge->c_str()) return false;
    return now - cached.storedAt < seconds;
  }
  std::string expires = cached.response.header("Expires");
  if (!expires.empty()) {
    time_t when = curl_getdate(expires.c_str(), nullptr);
    return when >= 0 && now < static_cast<double>(when);
  }
  return false;
}

}  // namespace net
