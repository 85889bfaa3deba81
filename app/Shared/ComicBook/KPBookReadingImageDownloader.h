// The downloader of the comic readers' page images: the page on screen and
// the neighbouring pages the browser prefetches. Four downloads at once,
// first in first out, 10 s per request, with a URL cache of its own in the
// caches folder (20 MiB in memory, 150 MiB on disk) apart from the app's
// general picture downloader. Pages are decoded at most as wide as the
// screen's pixels, keeping their proportions, so showing one scales little.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/net/ImageDownloader.h"
#include "platform/net/SessionConfiguration.h"

namespace net {
class UrlCache;
}  // namespace net

class KPBookReadingImageDownloader {
 public:
  static constexpr int kMaximumActiveDownloads = 4;
  static constexpr double kTimeoutInterval = 10;
  static constexpr std::uint64_t kMemoryCapacity = 20 * 1024 * 1024;
  static constexpr std::uint64_t kDiskCapacity = 150 * 1024 * 1024;
  static constexpr const char* kDiskPath = "com.brimel.bookReading.imagedownloader";

  // The shared downloader, made on first use (on the main loop of that moment).
  static std::shared_ptr<net::ImageDownloader> defaultInstance();
  // A new cache object on the reader's store; every object shares the store.
  static std::shared_ptr<net::UrlCache> defaultURLCache();
  static net::SessionConfiguration KPURLSessionConfiguration();
  // The screen's width in pixels, and a decoder of pages at most that wide.
  static int displayPixelWidth();
  static net::ImageDownloader::Decoder pageDecoder(int pixelWidth);
  // A downloaded page's file decoded as pages from the network are;
  // nullptr when it does not read or decode.
  static std::shared_ptr<const graphics::Image> pageFromFile(const std::filesystem::path& path);

  // Drops the shared instance, so the next use makes a new one (tests get a
  // downloader of their own main loop).
  static void resetForTesting();
};
