/*
 * Drives ImageViewLoader's static functions with fake image views that record what they are told
 * to show, over a real downloader and the scripted server. A load shows the placeholder, asks the
 * shared downloader for the picture, and then either shows it or hands it to the caller's block.
 * Each view has an active URL and a load record, which the tests follow as loads are replaced,
 * cancelled, postponed or ended by a picture the owner sets. SetUp must install the shared
 * downloader before any load, and TearDown removes it again.
 */
#include "platform/net/ImageViewLoader.h"

#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageTarget.h"

namespace net {
namespace {

using graphics::Image;

// The width identifies a picture: every one is a single pixel high, and the tests read lastWidth()
// to see which arrived.
std::string pngBytes(int width) {
  auto data = Image::solidColor(graphics::Color::black(), {static_cast<double>(width), 1})->pngData();
  return std::string(data->begin(), data->end());
}

// Keeps every picture shown, in order, so a test can detect an extra placeholder or a late picture
// as well as check the final one.
class TestImageView : public ImageTarget {
 public:
  void showImage(std::shared_ptr<const Image> image) override { shown.push_back(std::move(image)); }
  // Gives -1 both when nothing was shown and when the last picture was null, so waiting for a
  // width is harmless before the first picture.
  int lastWidth() const { return shown.empty() || !shown.back() ? -1 : shown.back()->pixelWidth(); }
  std::vector<std::shared_ptr<const Image>> shown;
};

// An image view in no window.
class UnseenImageView : public TestImageView {
 public:
  bool waitsToBeSeen() const override { return !seen; }
  // A plain flag: setting it tells the loader nothing, so a test has to call startWaitingLoad
  // afterwards.
  bool seen = false;
};

class ImageViewLoaderTest : public NetFixture {
 protected:
  // The test keeps its own pointer to the downloader to inspect tasks. The routes /w1 to /w5
  // answer with pictures 1 to 5 pixels wide.
  void SetUp() override {
    downloader = ImageDownloader::create(ImageDownloader::defaultConfiguration());
    ImageViewLoader::setSharedImageDownloader(downloader);
    for (int width = 1; width <= 5; ++width) {
      server.reply("/w" + std::to_string(width), ScriptedReply::bytes(pngBytes(width), "image/png"));
    }
  }
  // The shared downloader is static and would otherwise carry over into the next test with this
  // one's caches.
  void TearDown() override { ImageViewLoader::setSharedImageDownloader(nullptr); }

  std::shared_ptr<ImageDownloader> downloader;
  // Nine pixels wide, a width no reply in these tests uses, so it cannot be mistaken for a loaded
  // picture.
  std::shared_ptr<const Image> placeholder = Image::solidColor(graphics::Color::whiteColor(), {9, 9});
  std::shared_ptr<TestImageView> view = std::make_shared<TestImageView>();
};

TEST_F(ImageViewLoaderTest, ShowsThePlaceholderThenThePicture) {
  ImageViewLoader::setImageWithURL(view, server.url("/w3"), placeholder);
  // The placeholder is shown within the call itself, before any turn of the loop. The URL stays
  // active until the picture arrives and is then cleared.
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0], placeholder);
  EXPECT_EQ(ImageViewLoader::activeURL(*view), server.url("/w3"));
  ASSERT_TRUE(runUntil([&] { return view->shown.size() == 2; }));
  EXPECT_EQ(view->lastWidth(), 3);
  EXPECT_EQ(ImageViewLoader::activeURL(*view), "");

  // Cached now: shown at once, no placeholder in between.
  auto other = std::make_shared<TestImageView>();
  // A cached picture is shown inside the call, with no wait for the loop, so a view that is filled
  // again does not flash its placeholder.
  ImageViewLoader::setImageWithURL(other, server.url("/w3"), placeholder);
  ASSERT_EQ(other->shown.size(), 1u);
  EXPECT_EQ(other->lastWidth(), 3);
  EXPECT_EQ(server.requestCount("/w3"), 1u);
}

// A target that cannot be seen fetches nothing: its placeholder shows, and
// the latest URL it was given loads once it can be seen. The owner's picture
// meanwhile ends the waiting load.
TEST_F(ImageViewLoaderTest, ATargetThatCannotBeSeenLoadsOnceItCan) {
  auto unseen = std::make_shared<UnseenImageView>();
  ImageViewLoader::setImageWithURL(unseen, server.url("/w2"), placeholder);
  ImageViewLoader::setImageWithURL(unseen, server.url("/w3"), placeholder);
  // Still unseen, so this must start nothing. The record already says loading, though no request
  // has been sent.
  ImageViewLoader::startWaitingLoad(unseen);
  drain();
  EXPECT_EQ(server.requestCount("/w2"), 0u);
  EXPECT_EQ(server.requestCount("/w3"), 0u);
  ASSERT_FALSE(unseen->shown.empty());
  EXPECT_EQ(unseen->shown.back(), placeholder);
  EXPECT_EQ(unseen->lastLoad().state, ImageTarget::LoadRecord::State::loading);

  unseen->seen = true;
  // Only the last URL was kept waiting: /w3 is fetched now, and /w2 is never requested at all.
  ImageViewLoader::startWaitingLoad(unseen);
  ASSERT_TRUE(runUntil([&] { return unseen->lastWidth() == 3; }));
  EXPECT_EQ(server.requestCount("/w2"), 0u);
  EXPECT_EQ(server.requestCount("/w3"), 1u);
  EXPECT_EQ(unseen->lastLoad().state, ImageTarget::LoadRecord::State::arrived);

  auto owned = std::make_shared<UnseenImageView>();
  ImageViewLoader::setImageWithURL(owned, server.url("/w4"), placeholder);
  const auto own = Image::solidColor(graphics::Color::black(), {4, 4});
  // Setting a picture drops the waiting load, so the later startWaitingLoad finds nothing to start
  // and /w4 is never requested.
  owned->setImage(own);
  owned->seen = true;
  ImageViewLoader::startWaitingLoad(owned);
  drain();
  EXPECT_EQ(server.requestCount("/w4"), 0u);
  EXPECT_EQ(owned->shown.back(), own);
}

TEST_F(ImageViewLoaderTest, IgnoresALateReplyForAURLTheViewNoLongerWants) {
  // Width 7 belongs to no other route, so a single late showing can be found in the list.
  server.route("/slow").hold().reply(ScriptedReply::bytes(pngBytes(7), "image/png"));
  // Another requester keeps the slow transfer going after the view moves on.
  bool otherGotIt = false;
  downloader->downloadImage(Request(server.url("/slow")),
                            [&](const Request&, const Response&, auto) { otherGotIt = true; }, nullptr);
  ImageViewLoader::setImageWithURL(view, server.url("/slow"), placeholder);
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 1; }));

  // The view moves on while /slow is held. No placeholder is given, and the loop at the end
  // dereferences each entry, so it also relies on null never having been shown.
  ImageViewLoader::setImageWithURL(view, server.url("/w2"), nullptr);
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 2; }));
  server.release("/slow");
  ASSERT_TRUE(runUntil([&] { return otherGotIt; }));
  // The other requester has its picture; draining gives any leftover callback for the view its
  // chance to run before the check.
  drain();
  EXPECT_EQ(view->lastWidth(), 2);
  for (const auto& image : view->shown) EXPECT_NE(image->pixelWidth(), 7);
}

TEST_F(ImageViewLoaderTest, ANewLoadCancelsThePreviousOne) {
  server.route("/never").reply(ScriptedReply::bytes("", "image/png").neverAnswering());
  ImageViewLoader::setImageWithURL(view, server.url("/never"));
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/never") == 1; }));
  // Keeps the task itself, so its state can still be read after the loader has let go of it.
  auto running = downloader->session()->tasks();
  ASSERT_EQ(running.size(), 1u);

  ImageViewLoader::setImageWithURL(view, server.url("/w1"));
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 1; }));
  // A cancelled task also ends as Completed; only its error tells it from one that succeeded.
  EXPECT_EQ(running[0]->state(), Task::State::Completed);
  EXPECT_EQ(running[0]->error()->code, NetErrorCode::Cancelled);
}

// A picture the owner sets ends the load: one on its way never shows over
// it, and the record of one that came goes, so nothing reads the owner's
// picture as a placeholder left up. A success block setting the picture
// shows the load's own.
TEST_F(ImageViewLoaderTest, APictureTheOwnerSetsEndsTheLoad) {
  const auto own = Image::solidColor(graphics::Color::black(), {6, 1});
  server.route("/slow").hold().reply(ScriptedReply::bytes(pngBytes(7), "image/png"));
  ImageViewLoader::setImageWithURL(view, server.url("/slow"), placeholder);
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 1; }));
  // The load ends within this call: the active URL is cleared and the record returns to none
  // before the held reply is released.
  view->setImage(own);
  EXPECT_EQ(ImageViewLoader::activeURL(*view), "");
  EXPECT_EQ(view->lastLoad().state, ImageTarget::LoadRecord::State::none);
  server.release("/slow");
  drain();
  EXPECT_EQ(view->lastWidth(), 6) << "the late picture does not replace the owner's";

  ImageViewLoader::setImageWithURL(view, server.url("/w2"), placeholder);
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 2; }));
  EXPECT_EQ(view->lastLoad().state, ImageTarget::LoadRecord::State::arrived);
  // Even with the load finished, a picture set by the owner clears the record, so arrived always
  // refers to the picture now showing.
  view->setImage(placeholder);
  EXPECT_EQ(view->lastLoad().state, ImageTarget::LoadRecord::State::none);

  // The same setImage call made from inside the success block counts as the load showing its own
  // result, so the record stays arrived and is not cleared.
  ImageViewLoader::setImageWithRequest(
      view, Request(server.url("/w3")), placeholder,
      [&](const Request&, const Response&, std::shared_ptr<const Image> image) { view->setImage(image); }, nullptr);
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 3; }));
  EXPECT_EQ(view->lastLoad().state, ImageTarget::LoadRecord::State::arrived);
}

TEST_F(ImageViewLoaderTest, APictureShownWithoutLoadingEndsTheLoadAndIsRecorded) {
  server.route("/never").reply(ScriptedReply::bytes("", "image/png").neverAnswering());
  ImageViewLoader::setImageWithURL(view, server.url("/never"), placeholder);
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/never") == 1; }));
  auto running = downloader->session()->tasks();
  ASSERT_EQ(running.size(), 1u);

  // The caller had the picture at hand (a cache of its own).
  view->setImage(Image::solidColor(graphics::Color::black(), {5, 1}));
  // Has to follow setImage, which resets the record to none; called first, the note would be
  // wiped. The string is only recorded, so it need not be a URL that can be fetched.
  ImageViewLoader::noteShownWithoutLoading(*view, "cache:/w5");
  EXPECT_EQ(view->lastLoad().url, "cache:/w5");
  EXPECT_EQ(view->lastLoad().state, ImageTarget::LoadRecord::State::arrived);
  EXPECT_EQ(ImageViewLoader::activeURL(*view), "");
  // The cancelled task reaches its final state through the loop, so the test waits for it here.
  ASSERT_TRUE(runUntil([&] { return running[0]->state() == Task::State::Completed; }));
  EXPECT_EQ(running[0]->error()->code, NetErrorCode::Cancelled);
  EXPECT_EQ(view->lastWidth(), 5);
}

TEST_F(ImageViewLoaderTest, LoadingTheURLAlreadyOnItsWayDoesNothing) {
  ImageViewLoader::setImageWithURL(view, server.url("/w4"), placeholder);
  // The same URL is already on its way, so the call neither restarts the transfer nor shows the
  // placeholder a second time.
  ImageViewLoader::setImageWithURL(view, server.url("/w4"), placeholder);
  EXPECT_EQ(view->shown.size(), 1u);
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 4; }));
  EXPECT_EQ(server.requestCount("/w4"), 1u);
}

TEST_F(ImageViewLoaderTest, CallbacksReplaceSettingTheImage) {
  std::shared_ptr<const Image> received;
  // With a success block the loader leaves the picture to the caller and never calls showImage for
  // it, so the list stays at one entry.
  ImageViewLoader::setImageWithRequest(view, Request(server.url("/w5")), placeholder,
                                       [&](const Request&, const Response& response, std::shared_ptr<const Image> image) {
                                         EXPECT_EQ(response.statusCode, 200);
                                         received = image;
                                       },
                                       nullptr);
  ASSERT_TRUE(runUntil([&] { return received != nullptr; }));
  EXPECT_EQ(view->shown.size(), 1u);  // the placeholder only

  std::optional<NetError> failure;
  server.reply("/bad", ScriptedReply::html("no"));
  // A null placeholder leaves the view as it was, and so does the failure. The null success block
  // does not matter, as the reply is refused for its type.
  ImageViewLoader::setImageWithRequest(view, Request(server.url("/bad")), nullptr, nullptr,
                                       [&](const Request&, const Response&, const NetError& error) { failure = error; });
  ASSERT_TRUE(runUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(failure->code, NetErrorCode::UnacceptableContentType);
  EXPECT_EQ(view->shown.size(), 1u);  // the placeholder stays
}

TEST_F(ImageViewLoaderTest, AnEmptyURLShowsThePlaceholderAndFails) {
  std::optional<NetError> failure;
  ImageViewLoader::setImageWithRequest(view, Request(""), placeholder, nullptr,
                                       [&](const Request&, const Response&, const NetError& error) { failure = error; });
  // Checked without turning the loop: the loader reports an empty URL inside the call, after
  // showing the placeholder.
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, NetErrorCode::BadURL);
  EXPECT_EQ(view->shown.back(), placeholder);
}

TEST_F(ImageViewLoaderTest, AViewThatGoesAwayCancelsItsLoad) {
  server.route("/slow").hold().reply(ScriptedReply::bytes(pngBytes(3), "image/png"));
  ImageViewLoader::setImageWithURL(view, server.url("/slow"));
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 1; }));
  auto task = downloader->session()->tasks().at(0);
  // This was the last reference, so the view is destroyed here. The loader must not own its views,
  // or the load would keep this one alive and never be cancelled.
  view.reset();
  drain();
  EXPECT_EQ(task->state(), Task::State::Completed);
  EXPECT_EQ(task->error()->code, NetErrorCode::Cancelled);
}

// A view whose size a test lays out.
class SizedImageView : public TestImageView {
 public:
  foundation::Size displayPixelSize() const override { return pixels; }
  // Read by the loader through displayPixelSize(). Changing it sends no notice, so a test calls
  // displaySizeDidChange where the loader has to react.
  foundation::Size pixels;
};

// A cover of 1200 x 1600 pixels shown at 220 x 300: a view with no size when
// its load starts is decoded for the size it is laid out at before the reply
// comes, not for the screen. Another view with no size yet takes the picture
// kept; laid out larger than it, it loads one for its own size.
TEST_F(ImageViewLoaderTest, APictureIsDecodedForTheSizeItsViewIsLaidOutAt) {
  const auto cover = Image::solidColor(graphics::Color::black(), {1200, 1600})->pngData().value();
  server.route("/cover").hold().reply(ScriptedReply::bytes(std::string(cover.begin(), cover.end()), "image/png"));
  auto first = std::make_shared<SizedImageView>();
  ImageViewLoader::setImageWithURL(first, server.url("/cover"), placeholder);
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/cover") == 1; }));
  // Set after the request was sent and before the reply is released, so the loader has to read the
  // size when the reply comes.
  first->pixels = {220, 300};
  server.release("/cover");
  ASSERT_TRUE(runUntil([&] { return first->shown.size() == 2; }));
  // To cover 220 x 300, the larger of 220/1200 = 0.183 and 300/1600 = 0.1875 is taken, giving 225
  // x 300 pixels.
  EXPECT_EQ(first->lastWidth(), 225);
  EXPECT_EQ(first->shown.back()->pixelHeight(), 300);
  EXPECT_EQ(first->shown.back()->size(), (foundation::Size{1200, 1600}));

  auto second = std::make_shared<SizedImageView>();
  ImageViewLoader::setImageWithURL(second, server.url("/cover"), placeholder);
  ASSERT_EQ(second->shown.size(), 1u);
  EXPECT_EQ(second->shown.back(), first->shown.back());
  // Laid out at the size the picture has pixels for, it keeps it.
  second->pixels = {200, 250};
  // Covering 200 x 250 takes about 200 x 267 pixels, and the 225 x 300 picture has enough, so
  // nothing is loaded.
  ImageViewLoader::displaySizeDidChange(second, second->shown.back());
  drain();
  EXPECT_EQ(second->shown.size(), 1u);
  // Larger, it loads the picture again for its size; the old one shows meanwhile.
  second->pixels = {600, 800};
  // 600 x 800 needs more than the 225 x 300 pixels at hand, so a new load starts without putting
  // the placeholder back.
  ImageViewLoader::displaySizeDidChange(second, second->shown.back());
  EXPECT_EQ(second->shown.size(), 1u);
  // The bytes may come from the server, where the route still holds them, or from a cache without
  // a request. The wait accepts both.
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/cover") == 1 || second->shown.size() == 2; }));
  server.release("/cover");
  ASSERT_TRUE(runUntil([&] { return second->shown.size() == 2; }));
  EXPECT_EQ(second->lastWidth(), 600);
  // The larger picture goes to the second view only; the first keeps the one decoded for its own
  // size.
  EXPECT_EQ(first->lastWidth(), 225);
}

}  // namespace
}  // namespace net
