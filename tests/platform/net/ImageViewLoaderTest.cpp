#include "platform/net/ImageViewLoader.h"

#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageTarget.h"

namespace net {
namespace {

using graphics::Image;

std::string pngBytes(int width) {
  auto data = Image::solidColor(graphics::Color::black(), {static_cast<double>(width), 1})->pngData();
  return std::string(data->begin(), data->end());
}

class TestImageView : public ImageTarget {
 public:
  void setImage(std::shared_ptr<const Image> image) override { shown.push_back(std::move(image)); }
  int lastWidth() const { return shown.empty() || !shown.back() ? -1 : shown.back()->pixelWidth(); }
  std::vector<std::shared_ptr<const Image>> shown;
};

class ImageViewLoaderTest : public NetFixture {
 protected:
  void SetUp() override {
    downloader = ImageDownloader::create(ImageDownloader::defaultConfiguration());
    ImageViewLoader::setSharedImageDownloader(downloader);
    for (int width = 1; width <= 5; ++width) {
      server.reply("/w" + std::to_string(width), ScriptedReply::bytes(pngBytes(width), "image/png"));
    }
  }
  void TearDown() override { ImageViewLoader::setSharedImageDownloader(nullptr); }

  std::shared_ptr<ImageDownloader> downloader;
  std::shared_ptr<const Image> placeholder = Image::solidColor(graphics::Color::whiteColor(), {9, 9});
  std::shared_ptr<TestImageView> view = std::make_shared<TestImageView>();
};

TEST_F(ImageViewLoaderTest, ShowsThePlaceholderThenThePicture) {
  ImageViewLoader::setImageWithURL(view, server.url("/w3"), placeholder);
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0], placeholder);
  EXPECT_EQ(ImageViewLoader::activeURL(*view), server.url("/w3"));
  ASSERT_TRUE(runUntil([&] { return view->shown.size() == 2; }));
  EXPECT_EQ(view->lastWidth(), 3);
  EXPECT_EQ(ImageViewLoader::activeURL(*view), "");

  // Cached now: shown at once, no placeholder in between.
  auto other = std::make_shared<TestImageView>();
  ImageViewLoader::setImageWithURL(other, server.url("/w3"), placeholder);
  ASSERT_EQ(other->shown.size(), 1u);
  EXPECT_EQ(other->lastWidth(), 3);
  EXPECT_EQ(server.requestCount("/w3"), 1u);
}

TEST_F(ImageViewLoaderTest, IgnoresALateReplyForAURLTheViewNoLongerWants) {
  server.route("/slow").hold().reply(ScriptedReply::bytes(pngBytes(7), "image/png"));
  // Another requester keeps the slow transfer going after the view moves on.
  bool otherGotIt = false;
  downloader->downloadImage(Request(server.url("/slow")),
                            [&](const Request&, const Response&, auto) { otherGotIt = true; }, nullptr);
  ImageViewLoader::setImageWithURL(view, server.url("/slow"), placeholder);
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 1; }));

  ImageViewLoader::setImageWithURL(view, server.url("/w2"), nullptr);
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 2; }));
  server.release("/slow");
  ASSERT_TRUE(runUntil([&] { return otherGotIt; }));
  drain();
  EXPECT_EQ(view->lastWidth(), 2);
  for (const auto& image : view->shown) EXPECT_NE(image->pixelWidth(), 7);
}

TEST_F(ImageViewLoaderTest, ANewLoadCancelsThePreviousOne) {
  server.route("/never").reply(ScriptedReply::bytes("", "image/png").neverAnswering());
  ImageViewLoader::setImageWithURL(view, server.url("/never"));
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/never") == 1; }));
  auto running = downloader->session()->tasks();
  ASSERT_EQ(running.size(), 1u);

  ImageViewLoader::setImageWithURL(view, server.url("/w1"));
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 1; }));
  EXPECT_EQ(running[0]->state(), Task::State::Completed);
  EXPECT_EQ(running[0]->error()->code, NetErrorCode::Cancelled);
}

TEST_F(ImageViewLoaderTest, APictureShownWithoutLoadingEndsTheLoadAndIsRecorded) {
  server.route("/never").reply(ScriptedReply::bytes("", "image/png").neverAnswering());
  ImageViewLoader::setImageWithURL(view, server.url("/never"), placeholder);
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/never") == 1; }));
  auto running = downloader->session()->tasks();
  ASSERT_EQ(running.size(), 1u);

  // The caller had the picture at hand (a cache of its own).
  ImageViewLoader::noteShownWithoutLoading(*view, "cache:/w5");
  view->setImage(Image::solidColor(graphics::Color::black(), {5, 1}));
  EXPECT_EQ(view->lastLoad().url, "cache:/w5");
  EXPECT_EQ(view->lastLoad().state, ImageTarget::LoadRecord::State::arrived);
  EXPECT_EQ(ImageViewLoader::activeURL(*view), "");
  ASSERT_TRUE(runUntil([&] { return running[0]->state() == Task::State::Completed; }));
  EXPECT_EQ(running[0]->error()->code, NetErrorCode::Cancelled);
  EXPECT_EQ(view->lastWidth(), 5);
}

TEST_F(ImageViewLoaderTest, LoadingTheURLAlreadyOnItsWayDoesNothing) {
  ImageViewLoader::setImageWithURL(view, server.url("/w4"), placeholder);
  ImageViewLoader::setImageWithURL(view, server.url("/w4"), placeholder);
  EXPECT_EQ(view->shown.size(), 1u);
  ASSERT_TRUE(runUntil([&] { return view->lastWidth() == 4; }));
  EXPECT_EQ(server.requestCount("/w4"), 1u);
}

TEST_F(ImageViewLoaderTest, CallbacksReplaceSettingTheImage) {
  std::shared_ptr<const Image> received;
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
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, NetErrorCode::BadURL);
  EXPECT_EQ(view->shown.back(), placeholder);
}

TEST_F(ImageViewLoaderTest, AViewThatGoesAwayCancelsItsLoad) {
  server.route("/slow").hold().reply(ScriptedReply::bytes(pngBytes(3), "image/png"));
  ImageViewLoader::setImageWithURL(view, server.url("/slow"));
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow") == 1; }));
  auto task = downloader->session()->tasks().at(0);
  view.reset();
  drain();
  EXPECT_EQ(task->state(), Task::State::Completed);
  EXPECT_EQ(task->error()->code, NetErrorCode::Cancelled);
}

}  // namespace
}  // namespace net
