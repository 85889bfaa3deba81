/*
 * Builds one image downloader on first use and shares it, and supplies the decoder that limits
 * pages to the screen's pixel width. defaultInstance gathers the session settings, a new purging
 * image cache and the decoder into one configuration, with KPURLSessionConfiguration attaching the
 * cache from defaultURLCache. One mutex guards the shared pointer in both defaultInstance and
 * resetForTesting. pageFromFile runs the same kind of decoder on a file from disk and leaves the
 * downloader alone.
 */
#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>
#include <set>
#include <string>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/Image.h"
#include "platform/net/AutoPurgingImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/Screen.h"

namespace {

// A static inside a function is built on the first call, so the mutex and the slot below do not
// depend on the initialisation order of other source files.
std::mutex& readingDownloaderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<net::ImageDownloader>& readingDownloaderSlot() {
  static std::shared_ptr<net::ImageDownloader> instance;
  return instance;
}

}  // namespace

int KPBookReadingImageDownloader::displayPixelWidth() {
  const ui::Screen& screen = ui::Screen::mainScreen();
  // Points times scale, rounded: 375 points at scale 2 give 750 pixels. The result is at least 1,
  // even for a screen without width.
  return std::max(1, static_cast<int>(std::lround(screen.bounds().size.width * screen.scale())));
}

net::ImageDownloader::Decoder KPBookReadingImageDownloader::pageDecoder(int pixelWidth) {
  // The width is captured by value, so a decoder keeps the width it was made with. The shared
  // downloader therefore stays at the width measured when it was created, while pageFromFile
  // measures again on each call.
  return [pixelWidth](std::string_view bytes, double scale) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return graphics::Image::decodeForDisplay(data, pixelWidth, 0, scale);
  };
}

std::shared_ptr<const graphics::Image> KPBookReadingImageDownloader::pageFromFile(const std::filesystem::path& path) {
  const auto bytes = foundation::FileManager::readFile(path);
  if (!bytes) return nullptr;
  return pageDecoder(displayPixelWidth())(*bytes, 1);
}

std::shared_ptr<net::ImageDownloader> KPBookReadingImageDownloader::defaultInstance() {
  // Held through the whole creation, so two threads asking first at the same time still get one
  // downloader.
  std::lock_guard lock(readingDownloaderMutex());
  auto& instance = readingDownloaderSlot();
  if (!instance) {
    net::ImageDownloader::Configuration configuration;
    configuration.session = KPURLSessionConfiguration();
    configuration.prioritization = net::ImageDownloader::Prioritization::FIFO;
    configuration.maximumActiveDownloads = kMaximumActiveDownloads;
    configuration.imageCache = net::AutoPurgingImageCache::create();
    configuration.decoder = pageDecoder(displayPixelWidth());
    instance = net::ImageDownloader::create(std::move(configuration));
  }
  return instance;
}

std::shared_ptr<net::UrlCache> KPBookReadingImageDownloader::defaultURLCache() {
  return net::UrlCache::create(kMemoryCapacity, kDiskCapacity, kDiskPath);
}

net::SessionConfiguration KPBookReadingImageDownloader::KPURLSessionConfiguration() {
  net::SessionConfiguration configuration = net::SessionConfiguration::defaultConfiguration();
  configuration.httpShouldSetCookies = true;
  configuration.httpShouldUsePipelining = false;
  configuration.requestCachePolicy = net::CachePolicy::UseProtocolCachePolicy;
  configuration.allowsCellularAccess = true;
  configuration.timeoutIntervalForRequest = kTimeoutInterval;
  configuration.urlCache = defaultURLCache();
  configuration.acceptableContentTypes = std::set<std::string>{"image/*"};
  return configuration;
}

void KPBookReadingImageDownloader::resetForTesting() {
  std::lock_guard lock(readingDownloaderMutex());
  // This empties the slot only; a caller that still holds the old pointer keeps that downloader
  // alive.
  readingDownloaderSlot().reset();
}
