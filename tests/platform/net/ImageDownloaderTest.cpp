/*
 * Runs a real ImageDownloader against the scripted server of NetFixture and checks which replies
 * reach the callbacks, in what order and from which cache. A request is answered from the memory
 * image cache, or joins a transfer already going for the same URL, or takes a free place, or
 * queues until one frees. Routes marked hold() keep their replies back, so a test can look at the
 * counts mid-transfer and then let replies go. Callbacks arrive through the event loop, so the
 * tests turn it with runUntil or drain before reading a Result. The last test exercises
 * AutoPurgingImageCache alone, without a server.
 */
#include "platform/net/ImageDownloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NetFixture.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/AutoPurgingImageCache.h"
#include "platform/net/DataTask.h"
#include "platform/net/HttpSession.h"
#include "platform/net/UrlCache.h"
#include "testing/PeakMemory.h"
#include "tools/devserver/StandInCovers.h"

namespace net {
namespace {

using graphics::Image;

// Encodes a genuine PNG of one colour, so the downloader's own decoding runs on it. The tests tell
// pictures apart by pixel size or colour, and colour 0 is plain black.
std::string pngBytes(int width, int height, std::uint32_t rgb) {
  auto image = Image::solidColor(graphics::Color::hex(rgb), {static_cast<double>(width), static_cast<double>(height)});
  auto data = image->pngData();
  return std::string(data->begin(), data->end());
}

// What one fetch came to. Success fills image and failure fills error; done is set by both, so a
// test can wait for an answer without knowing which kind it will be, and can tell "not answered
// yet" from "failed".
struct Result {
  std::shared_ptr<const Image> image;
  std::optional<NetError> error;
  bool done = false;
};

class ImageDownloaderTest : public NetFixture {
 protected:
  // Changes only the number of simultaneous downloads and the request timeout. A limit of 1 makes
  // queueing easy to force, since the second request then has to wait.
  std::shared_ptr<ImageDownloader> makeDownloader(int maximumActive = 4, double timeout = 60) {
    auto configuration = ImageDownloader::defaultConfiguration();
    configuration.maximumActiveDownloads = maximumActive;
    configuration.session.timeoutIntervalForRequest = timeout;
    return ImageDownloader::create(configuration);
  }
  // The callbacks hold result by reference, so it must outlive the answer, including the answer to
  // a cancelled request. The returned receipt is null when no transfer was needed, as on a memory
  // cache hit.
  std::shared_ptr<ImageDownloadReceipt> fetch(const std::shared_ptr<ImageDownloader>& downloader,
                                              const std::string& path, Result& result) {
    return downloader->downloadImage(
        Request(server.url(path)),
        [&result](const Request&, const Response&, std::shared_ptr<const Image> image) {
          result.image = std::move(image);
          result.done = true;
        },
        [&result](const Request&, const Response&, const NetError& error) {
          result.error = error;
          result.done = true;
        });
  }
};

TEST_F(ImageDownloaderTest, RunsAtMostFourDownloadsFirstInFirstOut) {
  // The reply's colour comes from the last character of the path: /img/5 gives 5 * 0x112233 =
  // 0x55aaff. Holding the route keeps the first transfers open while the counts are read.
  auto& images = server.route("/img/*").hold().handle([](const testsupport::RecordedRequest& request) {
    return ScriptedReply::bytes(pngBytes(4, 4, 0x112233 * static_cast<std::uint32_t>(request.path.back() - '0')),
                                "image/png");
  });
  auto downloader = makeDownloader();
  Result results[6];
  for (int i = 0; i < 6; ++i) fetch(downloader, "/img/" + std::to_string(i), results[i]);
  // Places are handed out inside downloadImage, before the loop turns: of 6 requests 4 are active
  // and 6 - 4 = 2 wait.
  EXPECT_EQ(downloader->activeCount(), 4u);
  EXPECT_EQ(downloader->queuedCount(), 2u);

  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 4; }));
  // A set, because four requests sent together may reach the server in any order; only which four
  // came is checked.
  std::set<std::string> first;
  for (const auto& request : server.requests()) first.insert(request.path);
  EXPECT_EQ(first, (std::set<std::string>{"/img/0", "/img/1", "/img/2", "/img/3"}));

  // Letting a single reply go frees a single place, so exactly one queued request follows and
  // lastRequest() shows which. Releasing two at once would leave the order of /img/4 and /img/5
  // unproven.
  server.release({}, 1);
  ASSERT_TRUE(runUntil([&] { return server.requestCount() == 5; }));
  EXPECT_EQ(server.lastRequest().path, "/img/4");
  server.release({}, 1);
  ASSERT_TRUE(runUntil([&] { return server.requestCount() == 6; }));
  EXPECT_EQ(server.lastRequest().path, "/img/5");

  images.hold(false);
  server.release();
  ASSERT_TRUE(runUntil([&] { return std::all_of(std::begin(results), std::end(results), [](const Result& r) { return r.done; }); }));
  for (const auto& result : results) {
    ASSERT_TRUE(result.image) << (result.error ? result.error->description() : "");
    EXPECT_EQ(result.image->pixelWidth(), 4);
  }
  // The highest number the server saw at once over the whole run, so it also covers the moments
  // when a finished download handed on its place.
  EXPECT_EQ(server.maxInFlight(), 4u);
  EXPECT_EQ(downloader->activeCount(), 0u);
  EXPECT_EQ(server.lastRequest().header("Accept"), "image/*");
}

TEST_F(ImageDownloaderTest, AMemoryCacheHitAnswersOnTheNextTurnWithoutAReceipt) {
  server.reply("/cover.png", ScriptedReply::bytes(pngBytes(8, 6, 0xff0000), "image/png"));
  auto downloader = makeDownloader();
  Result first;
  // The first fetch goes to the network and has a receipt, whose byte counts must agree once the
  // transfer is complete.
  auto receipt = fetch(downloader, "/cover.png", first);
  ASSERT_TRUE(receipt);
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  ASSERT_TRUE(first.image);
  EXPECT_EQ(receipt->bytesReceived(), receipt->bytesExpected());
  EXPECT_GT(receipt->bytesReceived(), 0);

  Result second;
  // Null says there is no transfer to cancel. The callback still waits for the loop, so a caller
  // never has its success block run inside its own call to downloadImage; done is therefore false
  // until drain().
  EXPECT_EQ(fetch(downloader, "/cover.png", second), nullptr);
  EXPECT_FALSE(second.done);
  drain();
  EXPECT_TRUE(second.done);
  // Compares pointers: the hit hands out the very image that was decoded first, not an equal copy.
  EXPECT_EQ(second.image, first.image);
  EXPECT_EQ(server.requestCount("/cover.png"), 1u);
  EXPECT_EQ(downloader->imageCache()->image(Request(server.url("/cover.png"))), first.image);

  // Reloading ignores the memory cache.
  Request reload(server.url("/cover.png"));
  // The policy belongs to the request, so one caller can force a transfer while the cached picture
  // stays usable for others. The receipt is non-null again and the server's count goes from 1 to
  // 2.
  reload.cachePolicy = CachePolicy::ReloadIgnoringLocalCacheData;
  Result third;
  EXPECT_NE(downloader->downloadImage(reload, [&](const Request&, const Response&, auto) { third.done = true; }, nullptr),
            nullptr);
  ASSERT_TRUE(runUntil([&] { return third.done; }));
  EXPECT_EQ(server.requestCount("/cover.png"), 2u);
}

TEST_F(ImageDownloaderTest, RequestsForTheSameURLShareOneTransfer) {
  server.route("/avatar.png").hold().reply(ScriptedReply::bytes(pngBytes(2, 2, 0x00ff00), "image/png"));
  auto downloader = makeDownloader();
  Result a, b, c;
  auto first = fetch(downloader, "/avatar.png", a);
  auto second = fetch(downloader, "/avatar.png", b);
  auto third = fetch(downloader, "/avatar.png", c);
  // Three requests join one task, yet each has a receipt ID of its own. That ID is what lets one
  // requester leave without ending the transfer for the others.
  EXPECT_EQ(first->task(), second->task());
  EXPECT_NE(first->receiptID(), second->receiptID());
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));

  // Cancelling one receipt of three answers only b. The task has to go on, because a and c still
  // wait for it.
  second->cancel();
  drain();
  ASSERT_TRUE(b.done);
  ASSERT_TRUE(b.error.has_value());
  EXPECT_EQ(b.error->code, NetErrorCode::Cancelled);

  server.release();
  ASSERT_TRUE(runUntil([&] { return a.done && c.done; }));
  EXPECT_TRUE(a.image);
  // The shared reply is decoded into one image that both remaining requesters receive.
  EXPECT_EQ(a.image, c.image);
  EXPECT_EQ(server.requestCount("/avatar.png"), 1u);
}

TEST_F(ImageDownloaderTest, AConfiguredDecoderMakesThePictureThatIsCachedAndDelivered) {
  server.route("/page.png").reply(ScriptedReply::bytes(pngBytes(8, 6, 0x3366cc), "image/png"));
  auto configuration = ImageDownloader::defaultConfiguration();
  // The scale is handed to the decoder as its second argument. The 8 x 6 reply is resized to 4 x 3
  // pixels at scale 2, so a result of any other size would show that the decoder was bypassed.
  configuration.imageScale = 2;
  int decoded = 0;
  configuration.decoder = [&decoded](std::string_view bytes, double scale) {
    ++decoded;
    auto image = Image::decode(bytes, scale);
    // Bytes that do not decode give a null image, which is passed on and not dereferenced.
    return image ? image->resizedTo(4, 3, scale) : nullptr;
  };
  auto downloader = ImageDownloader::create(configuration);
  Result first, again;
  fetch(downloader, "/page.png", first);
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  ASSERT_TRUE(first.image);
  EXPECT_EQ(first.image->pixelWidth(), 4);
  EXPECT_EQ(first.image->pixelHeight(), 3);
  EXPECT_DOUBLE_EQ(first.image->scale(), 2);
  EXPECT_EQ(decoded, 1);

  // The memory cache answers with the decoder's picture.
  EXPECT_FALSE(fetch(downloader, "/page.png", again));
  // The count of decoder calls stays at 1 after this second answer, so the cache holds the
  // finished picture and not the bytes.
  ASSERT_TRUE(runUntil([&] { return again.done; }));
  EXPECT_EQ(again.image, first.image);
  EXPECT_EQ(decoded, 1);
}

TEST_F(ImageDownloaderTest, ACancelledQueuedDownloadIsNeverSent) {
  server.route("/a.png").hold().reply(ScriptedReply::bytes(pngBytes(2, 2, 1), "image/png"));
  server.reply("/b.png", ScriptedReply::bytes(pngBytes(2, 2, 2), "image/png"));
  server.reply("/c.png", ScriptedReply::bytes(pngBytes(2, 2, 3), "image/png"));
  // With one place, /a.png occupies it while held, and /b.png and /c.png must queue behind it.
  auto downloader = makeDownloader(1);
  Result a, b, c;
  fetch(downloader, "/a.png", a);
  auto queued = fetch(downloader, "/b.png", b);
  fetch(downloader, "/c.png", c);
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  // Cancelled while /a.png still has the place. When that is released, the queue has to pass over
  // /b.png and start /c.png; a queue that stopped at the cancelled entry would leave c unanswered.
  queued->cancel();
  server.release();
  ASSERT_TRUE(runUntil([&] { return a.done && b.done && c.done; }));
  EXPECT_TRUE(a.image);
  EXPECT_EQ(b.error->code, NetErrorCode::Cancelled);
  EXPECT_TRUE(c.image);
  EXPECT_EQ(server.requestCount("/b.png"), 0u);
  EXPECT_EQ(server.maxInFlight(), 1u);
}

// A screen that goes away cancels its pictures; the next screen's pictures
// must not wait for those cancellations to come back on the loop, which a
// replaced loop never runs.
TEST_F(ImageDownloaderTest, ACancelledRunningDownloadGivesItsPlaceToTheNextAtOnce) {
  server.route("/a.png").hold().reply(ScriptedReply::bytes(pngBytes(2, 2, 1), "image/png"));
  server.reply("/b.png", ScriptedReply::bytes(pngBytes(2, 2, 2), "image/png"));
  auto downloader = makeDownloader(1);
  Result a, b;
  auto running = fetch(downloader, "/a.png", a);
  // Waits until the request has reached the server, so that cancel() meets a running transfer and
  // not a queued one.
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  running->cancel();
  // Read straight after cancel() with no turn of the loop: the place is given back within the
  // call, while the Cancelled error for a is delivered later.
  EXPECT_EQ(downloader->activeCount(), 0u);
  fetch(downloader, "/b.png", b);
  EXPECT_EQ(downloader->activeCount(), 1u);
  EXPECT_EQ(downloader->queuedCount(), 0u) << "the next download starts without a turn of the loop";

  ASSERT_TRUE(runUntil([&] { return a.done && b.done; }));
  EXPECT_EQ(a.error->code, NetErrorCode::Cancelled);
  EXPECT_TRUE(b.image);
  EXPECT_EQ(downloader->activeCount(), 0u);
  server.release();
}

TEST_F(ImageDownloaderTest, HeldDownloadsWaitThenStartInOrderAtMostFourAtATime) {
  auto& images = server.route("/img/*").hold().handle([](const testsupport::RecordedRequest&) {
    return ScriptedReply::bytes(pngBytes(2, 2, 0x445566), "image/png");
  });
  auto downloader = makeDownloader();
  // Must come before the fetches; otherwise the first four would start at once, as in the first
  // test.
  downloader->setStartsHeld(true);
  Result results[6];
  std::shared_ptr<ImageDownloadReceipt> receipts[6];
  for (int i = 0; i < 6; ++i) receipts[i] = fetch(downloader, "/img/" + std::to_string(i), results[i]);
  // A held download can still be cancelled, and is then never sent.
  receipts[1]->cancel();
  EXPECT_EQ(downloader->activeCount(), 0u);
  // Six were queued and one was cancelled, leaving 5. None is active although four places are
  // free.
  EXPECT_EQ(downloader->queuedCount(), 5u);
  ASSERT_TRUE(runUntil([&] { return results[1].done; }));
  EXPECT_EQ(server.requestCount(), 0u);

  // Lifting the hold fills the places within this call, so activeCount() is already 4 on the next
  // line. With /img/1 gone, the fourth place goes to /img/4 and only /img/5 still waits.
  downloader->setStartsHeld(false);
  EXPECT_EQ(downloader->activeCount(), 4u);
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 4; }));
  std::set<std::string> first;
  for (const auto& request : server.requests()) first.insert(request.path);
  EXPECT_EQ(first, (std::set<std::string>{"/img/0", "/img/2", "/img/3", "/img/4"}));

  // Holding has to stop before the release: /img/5 is sent only when a place frees, and would
  // otherwise be held in its turn and never answer.
  images.hold(false);
  server.release();
  ASSERT_TRUE(runUntil([&] { return std::all_of(std::begin(results), std::end(results), [](const Result& r) { return r.done; }); }));
  for (int i : {0, 2, 3, 4, 5}) EXPECT_TRUE(results[i].image) << i;
  EXPECT_EQ(server.requestCount("/img/1"), 0u);
}

TEST_F(ImageDownloaderTest, RefusesWhatIsNotAPicture) {
  struct Case {
    const char* path;
    ScriptedReply reply;
    NetErrorCode expected;
  };
  // Each case fails at a different check: /html by its content type, /garbage by bytes that are no
  // picture despite an acceptable type, and /missing by its status 404 alone, since its body is a
  // valid PNG.
  const Case cases[] = {
      {"/html", ScriptedReply::html("<h1>busy</h1>"), NetErrorCode::UnacceptableContentType},
      {"/garbage", ScriptedReply::bytes("not a png at all", "image/png"), NetErrorCode::CannotDecodeContent},
      {"/missing", ScriptedReply::bytes(pngBytes(1, 1, 0), "image/png", 404), NetErrorCode::BadServerResponse},
  };
  auto downloader = makeDownloader();
  for (const auto& c : cases) {
    server.reply(c.path, c.reply);
    Result result;
    fetch(downloader, c.path, result);
    ASSERT_TRUE(runUntil([&] { return result.done; })) << c.path;
    ASSERT_TRUE(result.error.has_value()) << c.path;
    EXPECT_EQ(result.error->code, c.expected) << c.path;
    // A refused reply must not leave an entry in the memory cache, or the next request would be
    // answered from it.
    EXPECT_FALSE(downloader->imageCache()->image(Request(server.url(c.path))));
  }
  // An empty URL has nothing to send, so there is no receipt, but the failure block still gets
  // BadURL through the loop. The null success block is allowed.
  Result empty;
  EXPECT_EQ(downloader->downloadImage(Request(""), nullptr, [&](const Request&, const Response&, const NetError& e) {
    empty.error = e;
    empty.done = true;
  }), nullptr);
  drain();
  ASSERT_TRUE(empty.done);
  EXPECT_EQ(empty.error->code, NetErrorCode::BadURL);
}

// A reply that does not decode leaves the URL cache: kept, it would fail
// again on every later start without the server being asked.
TEST_F(ImageDownloaderTest, APictureThatDoesNotDecodeLeavesTheUrlCache) {
  // The max-age makes this reply one the URL cache may keep for an hour, so its absence afterwards
  // comes from the failed decode and not from the caching headers.
  server.reply("/broken.png",
               ScriptedReply::bytes("not a png at all", "image/png").withHeader("Cache-Control", "max-age=3600"));
  auto downloader = makeDownloader();
  Result first;
  fetch(downloader, "/broken.png", first);
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  ASSERT_TRUE(first.error);
  EXPECT_EQ(first.error->code, NetErrorCode::CannotDecodeContent);
  EXPECT_FALSE(downloader->session()->configuration().urlCache->cachedResponse(Request(server.url("/broken.png"))));

  // The next start (a new downloader over the same store) asks the server again.
  auto next = makeDownloader();
  Result second;
  fetch(next, "/broken.png", second);
  ASSERT_TRUE(runUntil([&] { return second.done; }));
  // Two requests for two fetches: the second downloader was not served the broken bytes from the
  // store.
  EXPECT_EQ(server.requestCount("/broken.png"), 2u);
}

// Pictures are decoded for the pixels they are shown over, keeping their
// proportions and their size in points: the stand-in's sparse cover (16 KB
// declaring 11585 x 11585) and an honest 2000 x 2800 one, shown at 220 x 300.
// A picture kept for that size does not answer for a larger one.
TEST_F(ImageDownloaderTest, PicturesAreDecodedForTheSizeTheyAreShownAt) {
  // Stored pixels first, then the pixels expected at 220 x 300. The picture is reduced until it
  // just covers that size, so the larger ratio decides: for 2000 x 2800, 220/2000 = 0.11 beats
  // 300/2800 = 0.107 and gives 220 x 308. The square one needs 300 for the height, so it becomes
  // 300 x 300.
  const struct {
    const char* path;
    const devserver::FixturePictures::Picture& picture;
    int storedWidth, storedHeight;
    int width, height;
  } cases[] = {
      {"/sparse.png", devserver::StandInCovers::sparse(), 11585, 11585, 300, 300},
      {"/large.jpg", devserver::StandInCovers::large(), 2000, 2800, 220, 308},
  };
  auto downloader = makeDownloader();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.reply(c.path, ScriptedReply::bytes(c.picture.bytes, c.picture.contentType));
    const Request request(server.url(c.path));
    Result result;
    // Created right before the download, so the growth it reports belongs to this case's fetch and
    // decode.
    const testsupport::PeakMemory peak;
    downloader->downloadImage(
        request,
        [&result](const Request&, const Response&, std::shared_ptr<const Image> image) {
          result.image = std::move(image);
          result.done = true;
        },
        [&result](const Request&, const Response&, const NetError& error) {
          result.error = error;
          result.done = true;
        },
        {}, foundation::Size{220, 300});
    ASSERT_TRUE(runUntil([&] { return result.done; }));
    ASSERT_TRUE(result.image);
    EXPECT_EQ(result.image->pixelWidth(), c.width);
    EXPECT_EQ(result.image->pixelHeight(), c.height);
    // The size in points still matches the stored picture although far fewer pixels are kept, so
    // layout based on it does not change. The tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(result.image->size().width, c.storedWidth, 1);
    EXPECT_NEAR(result.image->size().height, c.storedHeight, 1.5);
    // Growth is checked only where it can be measured. Decoding the sparse cover in full would
    // take 11585 * 11585 * 4 bytes, about 512 MB, against the 48 MB allowed here.
    if (const auto growth = peak.growth()) {
      EXPECT_LT(*growth, std::size_t{48} << 20);
    }
    // The lookup takes the size to be shown: the kept picture answers for 220 x 300, but has too
    // few pixels for 1100 x 1500, so that gives null and the caller has to load again.
    EXPECT_EQ(downloader->cachedImage(request, {220, 300}), result.image);
    EXPECT_FALSE(downloader->cachedImage(request, {1100, 1500}));
  }
}

TEST_F(ImageDownloaderTest, APageThatDoesNotAnswerWithinTenSecondsFails) {
  server.reply("/page.jpg", ScriptedReply::bytes("x", "image/jpeg").neverAnswering());
  auto downloader = makeDownloader(4, 10);
  Result result;
  fetch(downloader, "/page.jpg", result);
  // The request must be under way before time is advanced, so that the ten seconds are counted
  // against it.
  ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1; }));
  advance(9.9);
  EXPECT_FALSE(result.done);
  // 9.9 + 0.2 = 10.1 seconds passes the limit of 10. The failure is delivered during advance()
  // itself, so no further wait is needed.
  advance(0.2);
  ASSERT_TRUE(result.done);
  EXPECT_EQ(result.error->code, NetErrorCode::TimedOut);
}

TEST_F(ImageDownloaderTest, ClearingTheCachesDownloadsAgain) {
  server.reply("/p.png", ScriptedReply::bytes(pngBytes(3, 3, 0x123456), "image/png").withHeader("Cache-Control", "max-age=3600"));
  auto downloader = makeDownloader();
  Result first;
  fetch(downloader, "/p.png", first);
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  // Empties only the memory cache. The next fetch then gets a receipt, as it has to go through the
  // session, but the URL cache answers it.
  downloader->imageCache()->removeAllImages();
  Result second;
  ASSERT_TRUE(fetch(downloader, "/p.png", second));
  ASSERT_TRUE(runUntil([&] { return second.done; }));
  EXPECT_TRUE(second.image);
  EXPECT_EQ(server.requestCount("/p.png"), 1u);  // the URL cache still had it

  // Both caches must be emptied to reach the server again; clearing either one alone leaves a copy
  // that can answer.
  downloader->imageCache()->removeAllImages();
  downloader->session()->configuration().urlCache->removeAllCachedResponses();
  EXPECT_EQ(downloader->session()->configuration().urlCache->currentDiskUsage(), 0u);
  Result third;
  fetch(downloader, "/p.png", third);
  ASSERT_TRUE(runUntil([&] { return third.done; }));
  EXPECT_EQ(server.requestCount("/p.png"), 2u);
}

TEST_F(ImageDownloaderTest, APictureDownloadedAgainIsDrawnFromItsFilteredCopyWithoutDecoding) {
  server.reply("/p.png", ScriptedReply::bytes(pngBytes(8, 8, 0x3366cc), "image/png").withHeader("Cache-Control", "max-age=3600"));
  auto downloader = makeDownloader();
  // Drawn scaled, as a list draws its pictures: the filtered copy is kept.
  auto drawn = [](const Image& picture) {
    // An 8 pixel picture drawn 13.5 wide from a fractional origin cannot be copied pixel for
    // pixel, so the drawing has to filter it.
    auto bitmap = graphics::BitmapContext::begin({20, 20}, false, 2);
    bitmap->context().drawImage(picture, graphics::Rect(2.25, 3, 13.5, 13.5));
    return bitmap->image();
  };
  Result first;
  fetch(downloader, "/p.png", first);
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  ASSERT_TRUE(first.image);
  const auto firstDrawing = drawn(*first.image);
  // Drops the test's reference and the cache's, so the second fetch has to make a new image and
  // cannot return the first.
  first.image.reset();
  downloader->imageCache()->removeAllImages();

  // The counter is shared by the whole process, so the test compares it with this starting value
  // and not with zero.
  const std::size_t decoded = graphics::ImageCodec::decodeCount();
  Result second;
  fetch(downloader, "/p.png", second);
  ASSERT_TRUE(runUntil([&] { return second.done; }));
  ASSERT_TRUE(second.image);
  const auto secondDrawing = drawn(*second.image);
  // Compared before colorAt asks for the pixels themselves, so the count covers just the second
  // fetch and the second drawing.
  EXPECT_EQ(graphics::ImageCodec::decodeCount(), decoded);
  EXPECT_TRUE(std::ranges::equal(secondDrawing->pixels(), firstDrawing->pixels()));
  // Its pixels are still there when something asks for them.
  EXPECT_EQ(second.image->colorAt(4, 4).premultipliedARGB(), graphics::Color::hex(0x3366cc).premultipliedARGB());
}

// Two limits are at work: going over 1000 bytes starts a purge, which drops the least recently
// used pictures until 800 or less remain. With 400 bytes each, the third picture makes 1200, and
// dropping one is enough.
TEST(AutoPurgingImageCacheTest, PurgesTheLeastRecentlyUsedDownToThePreferredSize) {
  auto picture = [] { return Image::solidColor(graphics::Color::black(), {10, 10}); };  // 400 bytes
  auto cache = AutoPurgingImageCache::create(1000, 800);
  cache->addImage(picture(), "a");
  cache->addImage(picture(), "b");
  EXPECT_EQ(cache->memoryUsage(), 800u);
  // Looking a picture up also marks it as used. Without this line a would be the oldest and would
  // be purged in place of b.
  EXPECT_TRUE(cache->image("a"));  // a is now more recent than b
  cache->addImage(picture(), "c");  // 1200 > 1000: purge to 800
  EXPECT_EQ(cache->memoryUsage(), 800u);
  EXPECT_TRUE(cache->image("a"));
  EXPECT_FALSE(cache->image("b"));
  EXPECT_TRUE(cache->image("c"));

  Request request("http://img/x.png");
  // The identifier is part of the key, so a picture stored under it is not found by the request
  // alone. This add also reaches 1200 bytes and purges a, which was looked up before c.
  cache->addImage(picture(), request, "@100x100");
  EXPECT_TRUE(cache->image(request, "@100x100"));
  EXPECT_FALSE(cache->image(request));
  EXPECT_TRUE(cache->removeImage(request, "@100x100"));
  EXPECT_TRUE(cache->removeAllImages());
  EXPECT_EQ(cache->memoryUsage(), 0u);
  // By default a few screens of pixels: ten of a 375 x 667 screen at 2x,
  // six left after a purge.
  auto sized = AutoPurgingImageCache::create();
  // One screen is 750 * 1334 * 4 = 4,002,000 bytes, so the limits are 40,020,000 bytes and
  // 24,012,000 after a purge.
  EXPECT_EQ(sized->memoryCapacity(), 10u * 750 * 1334 * 4);
  EXPECT_EQ(sized->preferredMemoryUsageAfterPurge(), 6u * 750 * 1334 * 4);
}

}  // namespace
}  // namespace net
