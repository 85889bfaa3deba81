// The readers' page image downloader against a local server whose pictures
// wait until the test lets them answer.
#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/UrlCache.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

// At 8 by 12 pixels the picture is narrower than the screen, so the downloader delivers it without
// scaling.
std::string smallJpeg() {
  auto image = graphics::Image::solidColor(graphics::Color::rgb255(200, 40, 40), {8, 12});
  auto bytes = graphics::ImageCodec::encode(*image, graphics::ImageFormat::jpeg, 0.8);
  return std::string(bytes->begin(), bytes->end());
}

class KPBookReadingImageDownloaderTest : public MainLoopFixture {
 protected:
  // The downloader and its caches are shared by the whole process, so they are reset before and
  // after each test. Otherwise a page cached or queued by one test would change the request counts
  // of the next. Members are built before this body runs, so the sandbox is already in place.
  KPBookReadingImageDownloaderTest() { KPBookReadingImageDownloader::resetForTesting(); }
  ~KPBookReadingImageDownloaderTest() override { KPBookReadingImageDownloader::resetForTesting(); }

  // The same page number gives the same request, which is what lets a second download of a page be
  // answered from a cache.
  net::Request pageRequest(int page) const {
    net::Request request;
    request.url = server.url("/page/" + std::to_string(page) + ".jpg");
    request.setHeader("Accept", "image/*");
    return request;
  }
  // Each outcome adds the page number to one of the two lists. Downloading page 1 three times
  // leaves three entries in `finished`, so the tests can count deliveries apart from server
  // requests.
  void download(int page) {
    KPBookReadingImageDownloader::defaultInstance()->downloadImage(
        pageRequest(page), [this, page](const net::Request&, const net::Response&, auto) { finished.push_back(page); },
        [this, page](const net::Request&, const net::Response&, const net::NetError&) { failed.push_back(page); });
  }
  // Paths in the order the server received them.
  std::vector<std::string> arrivedPaths() const {
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) paths.push_back(request.path);
    return paths;
  }

  // Declared first and so destroyed last: the folders stay until the server and the lists are
  // gone.
  testsupport::TemporarySandbox sandbox;
  testsupport::LocalServer server;
  std::vector<int> finished;
  std::vector<int> failed;
};

TEST_F(KPBookReadingImageDownloaderTest, FourRunAtOnceAndTheRestWaitInTurn) {
  // The replies are held back, so a started download keeps its slot until the test releases it.
  server.route("/page/*").reply(testsupport::ScriptedReply::bytes(smallJpeg(), "image/jpeg")).hold();
  for (int page = 1; page <= 6; ++page) download(page);
  // Six pages are asked for and four reach the server. The other two have to sit in the queue,
  // which the counts below confirm.
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 4; }));
  auto downloader = KPBookReadingImageDownloader::defaultInstance();
  EXPECT_EQ(downloader->activeCount(), 4u);
  EXPECT_EQ(downloader->queuedCount(), 2u);
  // The first four run side by side, so they may arrive in any order.
  auto firstFour = arrivedPaths();
  std::sort(firstFour.begin(), firstFour.end());
  EXPECT_EQ(firstFour, (std::vector<std::string>{"/page/1.jpg", "/page/2.jpg", "/page/3.jpg", "/page/4.jpg"}));

  // One answer let go frees one slot, and the longest waiting page takes it: first page 5, then
  // page 6 after the second release.
  server.release("", 1);
  ASSERT_TRUE(runUntil([&] { return server.requestCount() == 5; }));
  EXPECT_EQ(server.requests().back().path, "/page/5.jpg");
  server.release("", 1);
  ASSERT_TRUE(runUntil([&] { return server.requestCount() == 6; }));
  EXPECT_EQ(server.requests().back().path, "/page/6.jpg");
  // The highest number at any moment of the run, so it also covers the moments when a slot changed
  // hands.
  EXPECT_EQ(server.maxInFlight(), 4u);

  server.release();
  ASSERT_TRUE(runUntil([&] { return finished.size() == 6; }));
  EXPECT_TRUE(failed.empty());
}

TEST_F(KPBookReadingImageDownloaderTest, APageThatDoesNotAnswerInTenSecondsFails) {
  server.route("/page/*").reply(testsupport::ScriptedReply::bytes(smallJpeg(), "image/jpeg").neverAnswering());
  download(1);
  // The request has to be at the server before the clock moves, so that the time passing counts as
  // waiting for an answer.
  ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
  // Stops half a second before the limit, where nothing may have failed. One more second goes past
  // it.
  advance(KPBookReadingImageDownloader::kTimeoutInterval - 0.5);
  EXPECT_TRUE(failed.empty());
  advance(1);
  ASSERT_TRUE(runUntil([&] { return !failed.empty(); }));
  EXPECT_EQ(failed, (std::vector<int>{1}));
}

TEST_F(KPBookReadingImageDownloaderTest, PagesWiderThanTheScreenArriveDecodedAtItsWidth) {
  // The width is asked for rather than fixed, so the test holds on any screen. With 750 pixels the
  // page would be 1500 by 2250 and should arrive as 750 by 1125.
  const int screenWidth = KPBookReadingImageDownloader::displayPixelWidth();
  const int wide = screenWidth * 2;
  auto page = graphics::Image::solidColor(graphics::Color::rgb255(40, 90, 200),
                                          {static_cast<double>(wide), static_cast<double>(wide) * 3 / 2});
  auto bytes = graphics::ImageCodec::encode(*page, graphics::ImageFormat::jpeg, 0.8);
  server.route("/page/1.jpg")
      .reply(testsupport::ScriptedReply::bytes(std::string(bytes->begin(), bytes->end()), "image/jpeg"));
  server.route("/page/2.jpg").reply(testsupport::ScriptedReply::bytes(smallJpeg(), "image/jpeg"));
  // Three places, so that page numbers 1 and 2 serve as indexes directly. Place 0 stays empty.
  std::vector<std::shared_ptr<const graphics::Image>> images(3);
  for (int number : {1, 2}) {
    // No failure handler is given. A failed page would leave its place empty and the wait below
    // would run out.
    KPBookReadingImageDownloader::defaultInstance()->downloadImage(
        pageRequest(number),
        [&images, number](const net::Request&, const net::Response&, auto image) { images[number] = image; },
        nullptr);
  }
  ASSERT_TRUE(runUntil([&] { return images[1] && images[2]; }));
  EXPECT_EQ(images[1]->pixelWidth(), screenWidth);
  EXPECT_EQ(images[1]->pixelHeight(), screenWidth * 3 / 2);
  const graphics::Color middle = images[1]->colorAt(screenWidth / 2, screenWidth / 2);
  // JPEG loss and scaling shift the colour a little. A tolerance of 0.04 allows about 10 steps out
  // of 255.
  EXPECT_NEAR(middle.red, 40 / 255.0, 0.04);
  EXPECT_NEAR(middle.blue, 200 / 255.0, 0.04);
  // A narrower page is kept as it is.
  EXPECT_EQ(images[2]->pixelWidth(), 8);
  EXPECT_EQ(images[2]->pixelHeight(), 12);
}

TEST_F(KPBookReadingImageDownloaderTest, ItsURLCacheLivesInTheCachesFolder) {
  auto cache = KPBookReadingImageDownloader::defaultURLCache();
  // 20 MB in memory (20 × 1024 × 1024), and 150 MB on disk in the next line.
  EXPECT_EQ(cache->memoryCapacity(), 20971520u);
  EXPECT_EQ(cache->diskCapacity(), 157286400u);
  EXPECT_EQ(cache->diskPath().filename(), "com.brimel.bookReading.imagedownloader");
  EXPECT_EQ(cache->diskPath().parent_path(), foundation::Sandbox::cachesDirectory());
  const auto configuration = KPBookReadingImageDownloader::KPURLSessionConfiguration();
  EXPECT_EQ(configuration.timeoutIntervalForRequest, 10);
  EXPECT_EQ(KPBookReadingImageDownloader::defaultInstance()->maximumActiveDownloads(), 4);
  EXPECT_EQ(KPBookReadingImageDownloader::defaultInstance()->prioritization(),
            net::ImageDownloader::Prioritization::FIFO);
}

TEST_F(KPBookReadingImageDownloaderTest, AfterTheCachesAreClearedAPageIsFetchedAgain) {
  // The header lets the answer be reused for a day, so the URL cache may keep it.
  server.route("/page/*").reply(testsupport::ScriptedReply::bytes(smallJpeg(), "image/jpeg")
                                    .withHeader("Cache-Control", "max-age=86400"));
  download(1);
  ASSERT_TRUE(runUntil([&] { return finished.size() == 1; }));
  download(1);
  ASSERT_TRUE(runUntil([&] { return finished.size() == 2; }));
  // Two deliveries but one request: the second came from a cache.
  EXPECT_EQ(server.requestCount(), 1u);

  auto downloader = KPBookReadingImageDownloader::defaultInstance();
  // Both caches have to go. The image cache holds decoded pictures and the URL cache holds server
  // answers, and either one left filled could serve the page without a new request.
  downloader->imageCache()->removeAllImages();
  KPBookReadingImageDownloader::defaultURLCache()->removeAllCachedResponses();
  download(1);
  ASSERT_TRUE(runUntil([&] { return finished.size() == 3; }));
  EXPECT_EQ(server.requestCount(), 2u);
}

}  // namespace
