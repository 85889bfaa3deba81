// The app's image downloader: 4 downloads at once in order of request, a
// 60-second time-out, stored replies preferred to loading, a URL cache of
// 20 MiB in memory and 150 MiB on disk in Library/Caches/
// com.brimel.general.imagedownloader, and the default memory image cache.
#pragma once

#include <cstdint>
#include <memory>

namespace net {
class ImageDownloader;
class UrlCache;
struct SessionConfiguration;
}  // namespace net

class KPImagerDownloader {
 public:
  static constexpr std::uint64_t kMemoryCapacity = 20971520;
  static constexpr std::uint64_t kDiskCapacity = 157286400;
  static constexpr const char* kDiskPath = "com.brimel.general.imagedownloader";

  // Made on first use.
  static std::shared_ptr<net::ImageDownloader> defaultInstance();
  // A new cache object on the one disk store.
  static std::shared_ptr<net::UrlCache> defaultURLCache();
  static net::SessionConfiguration KPURLSessionConfiguration();
};
