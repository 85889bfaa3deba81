/*
 * Checks the session settings, the URL cache and the shared instance that KPImagerDownloader hands
 * out through static calls. Each test creates a TemporarySandbox first and keeps it until its end,
 * so the downloader calls that follow run while it exists.
 */
#include "app/XFR/KPImagerDownloader.h"

#include <gtest/gtest.h>

#include "platform/foundation/Sandbox.h"
#include "platform/net/CachedResponse.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/Request.h"
#include "platform/net/SessionConfiguration.h"
#include "platform/net/UrlCache.h"
#include "testing/TemporarySandbox.h"

namespace {

TEST(KPImagerDownloaderTest, SessionSettings) {
  testsupport::TemporarySandbox sandbox;
  const net::SessionConfiguration configuration = KPImagerDownloader::KPURLSessionConfiguration();
  EXPECT_EQ(configuration.timeoutIntervalForRequest, 60);
  EXPECT_EQ(configuration.requestCachePolicy, net::CachePolicy::ReturnCacheDataElseLoad);
  EXPECT_FALSE(configuration.httpShouldUsePipelining);
  EXPECT_TRUE(configuration.httpShouldSetCookies);
  ASSERT_TRUE(configuration.urlCache);
  // This is 20 * 1024 * 1024 bytes in memory; the disk figure on the next line is 150 * 1024 *
  // 1024.
  EXPECT_EQ(configuration.urlCache->memoryCapacity(), 20971520u);
  EXPECT_EQ(configuration.urlCache->diskCapacity(), 157286400u);
  EXPECT_EQ(configuration.urlCache->diskPath().filename(), "com.brimel.general.imagedownloader");
}

TEST(KPImagerDownloaderTest, EveryUrlCacheObjectSharesOneStore) {
  testsupport::TemporarySandbox sandbox;
  auto first = KPImagerDownloader::defaultURLCache();
  auto second = KPImagerDownloader::defaultURLCache();
  // The two caches are distinct objects, so an entry stored through first and found through second
  // must come from a store behind both.
  EXPECT_NE(first, second);
  const net::Request request("http://img.test/a.jpg");
  net::CachedResponse cached;
  cached.response.statusCode = 200;
  cached.data = "picture";
  first->storeCachedResponse(cached, request);
  ASSERT_TRUE(second->cachedResponse(request));
  // Removal has to show through the other object too, not just storing.
  second->removeAllCachedResponses();
  EXPECT_FALSE(first->cachedResponse(request));
}

TEST(KPImagerDownloaderTest, TheSharedDownloaderRunsFourAtOnceInOrder) {
  testsupport::TemporarySandbox sandbox;
  auto downloader = KPImagerDownloader::defaultInstance();
  EXPECT_EQ(downloader, KPImagerDownloader::defaultInstance());
  EXPECT_EQ(downloader->maximumActiveDownloads(), 4);
  EXPECT_EQ(downloader->prioritization(), net::ImageDownloader::Prioritization::FIFO);
}

}  // namespace
