/*
 * Sets up one shared image downloader with its own session settings, an auto-purging image cache
 * and a URL cache with memory and disk limits. defaultInstance() builds everything on its first
 * call, taking its session settings from KPURLSessionConfiguration(), which in turn creates the
 * URL cache.
 */
#include "app/XFR/KPImagerDownloader.h"

#include "platform/net/AutoPurgingImageCache.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/UrlCache.h"

namespace {

constexpr double kRequestTimeout = 60;
constexpr int kMaximumActiveDownloads = 4;

}  // namespace

std::shared_ptr<net::ImageDownloader> KPImagerDownloader::defaultInstance() {
  // Initialised once, even if several threads ask first together; later calls return the same
  // downloader.
  static const std::shared_ptr<net::ImageDownloader> shared = [] {
    net::ImageDownloader::Configuration configuration;
    configuration.session = KPURLSessionConfiguration();
    configuration.prioritization = net::ImageDownloader::Prioritization::FIFO;
    configuration.maximumActiveDownloads = kMaximumActiveDownloads;
    configuration.imageCache = net::AutoPurgingImageCache::create();
    return net::ImageDownloader::create(std::move(configuration));
  }();
  return shared;
}

std::shared_ptr<net::UrlCache> KPImagerDownloader::defaultURLCache() {
  return net::UrlCache::create(kMemoryCapacity, kDiskCapacity, kDiskPath);
}

net::SessionConfiguration KPImagerDownloader::KPURLSessionConfiguration() {
  net::SessionConfiguration configuration = net::ImageDownloader::defaultSessionConfiguration();
  configuration.httpShouldSetCookies = true;
  configuration.cookieStorage = net::CookieStorage::shared();
  configuration.httpShouldUsePipelining = false;
  // Prefers a cached response whatever its age and goes to the network only without one.
  configuration.requestCachePolicy = net::CachePolicy::ReturnCacheDataElseLoad;
  configuration.allowsCellularAccess = true;
  configuration.timeoutIntervalForRequest = kRequestTimeout;
  configuration.urlCache = defaultURLCache();
  return configuration;
}
