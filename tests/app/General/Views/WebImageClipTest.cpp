/*
 * Checks how downloaded and bundled pictures are clipped, cached and put into views, and how the
 * avatar, the level header and the countdown button draw. The fixture serves generated pictures
 * from a local server and gives the loader a fresh downloader. Its load helper starts a request on
 * a view, and waitForPicture runs the main loop until the placeholder has gone, so a download test
 * loads, waits and then measures. Pixel widths tell the clipped pictures apart: 200 for the big
 * one, 100 for the small one.
 */
#include "app/General/Categorys/UIImageViewWebImageClip.h"

#include <gtest/gtest.h>

#include "app/General/Views/AvatarView.h"
#include "app/General/Views/DrawCircleProgressButton.h"
#include "app/General/Views/LevelHeaderView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/LocalServer.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using Clip = UIImageViewWebImageClip;
using testsupport::ScriptedReply;
using ui::testing::advance;

std::string png(double width, double height) {
  auto data = graphics::Image::solidColor(graphics::Color::hex(0x3366cc), {width, height})->pngData();
  return std::string(data->begin(), data->end());
}

class WebImageClipTest : public AppWindowFixture {
 protected:
  WebImageClipTest() {
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    server.reply("/big.png", ScriptedReply::bytes(png(600, 800), "image/png"));
    server.reply("/small.png", ScriptedReply::bytes(png(50, 50), "image/png"));
    server.route("/slow.png").hold().reply(ScriptedReply::bytes(png(300, 300), "image/png"));
    server.reply("/missing.png", ScriptedReply::empty(404));
  }
  // This body runs before the members and the base class are destroyed, so the process-wide loader
  // lets go of the test's downloader while the server and the main loop still exist.
  ~WebImageClipTest() override { net::ImageViewLoader::setSharedImageDownloader(nullptr); }

  std::shared_ptr<ui::ImageView> cell() {
    auto view = ui::ImageView::create(ui::Rect{0, 0, 100, 100});
    rootController->view()->addSubview(view);
    return view;
  }
  // The clipping arguments are the same for every call, so two views given the same path ask for
  // the same clipped picture and the second can be served from memory.
  void load(const std::shared_ptr<ui::ImageView>& view, const std::string& path, Clip::Success success = nullptr) {
    Clip::setImageWithURLStr(*view, server.url(path), placeholder, 10, 1, graphics::Color::hex(0xd5d4d7), {100, 100},
                             std::move(success), [this](const net::Request*, const net::Response*,
                                                        const net::NetError*) { ++failures; });
  }
  // Compares by identity with the placeholder. A view that already shows another picture passes at
  // once, so call this while the view still shows the placeholder.
  bool waitForPicture(const std::shared_ptr<ui::ImageView>& view) {
    return runUntil([&] { return view->image() && view->image() != placeholder; });
  }

  testsupport::LocalServer server;
  std::shared_ptr<const graphics::Image> placeholder = graphics::Image::named("icon_mine_avatar");
  int failures = 0;
};

TEST_F(WebImageClipTest, ABigPictureIsDrawnAtTheSizeItShowsAndServedFromMemoryAfterwards) {
  auto first = cell();
  int successes = 0;
  load(first, "/big.png", [&](const net::Request*, const net::Response*, std::shared_ptr<const graphics::Image>) {
    ++successes;
  });
  EXPECT_EQ(first->image(), placeholder);
  ASSERT_TRUE(waitForPicture(first));
  // Decoded for the 100-point view at the screen's 2x, then clipped square.
  EXPECT_EQ(first->image()->pixelWidth(), 200);
  EXPECT_EQ(first->image()->pixelHeight(), 200);
  // Rounded corners are cut out of the picture itself.
  EXPECT_TRUE(first->image()->colorAt(0, 0).isClear());
  EXPECT_FALSE(first->image()->colorAt(100, 100).isClear());
  EXPECT_NE(first->layer()->animationForKey(Clip::kFadeKey), nullptr);
  EXPECT_EQ(server.lastRequest("/big.png").header("Accept"), "image/*");
  drain();
  // Once with the download, once when shown.
  EXPECT_EQ(successes, 2);

  auto second = cell();
  load(second, "/big.png");
  // No loop runs between load and this check: the very same image object is in place when load
  // returns.
  EXPECT_EQ(second->image(), first->image());
  EXPECT_EQ(second->layer()->animationForKey(Clip::kFadeKey), nullptr);
  EXPECT_EQ(server.requestCount("/big.png"), 1u);
}

TEST_F(WebImageClipTest, ASmallPictureIsDrawnAtTheReferenceSize) {
  auto view = cell();
  load(view, "/small.png");
  ASSERT_TRUE(waitForPicture(view));
  // A 50-pixel picture is enlarged to the 100-point reference size at one pixel per point, not to
  // the 200 pixels of the big one.
  EXPECT_EQ(view->image()->pixelWidth(), 100);
  EXPECT_EQ(view->image()->pixelHeight(), 100);
}

TEST_F(WebImageClipTest, AReusedCellShowsOnlyItsLatestPicture) {
  // The first picture's background work waits here until the test runs it.
  const auto fixtureExecutor = foundation::dispatch::globalExecutor();
  const auto held = std::make_shared<foundation::dispatch::ManualExecutor>();
  foundation::dispatch::setGlobalExecutorForTesting(held);
  auto view = cell();
  load(view, "/big.png");
  ASSERT_TRUE(runUntil([&] { return held->pendingCount() > 0; }));  // the reply's decoding
  // This runs one stage only: it decodes the reply, and the drain then lets the main loop take the
  // result and queue the drawing, which stays held.
  held->runAll();
  drain();
  ASSERT_GT(held->pendingCount(), 0u);  // the picture's drawing

  // Given a second URL, the cell shows that picture; the first one, drawn
  // only afterwards, does not replace it.
  foundation::dispatch::setGlobalExecutorForTesting(fixtureExecutor);
  // The executor is put back first, so this picture's work can run while the first one's drawing
  // stays behind on the held one.
  load(view, "/small.png");
  ASSERT_TRUE(waitForPicture(view));
  EXPECT_EQ(view->image()->pixelWidth(), 100);
  held->runAll();
  drain();
  EXPECT_EQ(view->image()->pixelWidth(), 100);
  EXPECT_EQ(Clip::webImageClipUrlStr(*view), server.url("/small.png"));
  // The first picture was still cached for the next view that asks.
  auto other = cell();
  load(other, "/big.png");
  ASSERT_TRUE(waitForPicture(other));
  EXPECT_EQ(other->image()->pixelWidth(), 200);
  EXPECT_EQ(server.requestCount("/big.png"), 1u);

  // A load replaced before its reply came shows nothing of it either. A second
  // view asks for the same picture and shows it once the reply is in.
  auto third = cell();
  // The witness proves that the held reply did arrive. Without it, a third view still at 100
  // pixels could simply mean that nothing had come yet.
  auto witness = cell();
  load(witness, "/slow.png");
  load(third, "/slow.png");
  // Two views wait for this path but one request is held, so they share the download. Replacing
  // the third view's load must therefore not cancel it for the witness.
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/slow.png") == 1; }));
  load(third, "/small.png");
  EXPECT_EQ(third->image()->pixelWidth(), 100);
  // Shown from the clipped pictures at once, the view's record names the
  // picture it shows, not the load it gave up.
  EXPECT_EQ(third->lastLoad().url, server.url("/small.png"));
  EXPECT_EQ(third->lastLoad().state, net::ImageTarget::LoadRecord::State::arrived);
  EXPECT_EQ(net::ImageViewLoader::activeURL(*third), "");
  server.release("/slow.png");
  ASSERT_TRUE(waitForPicture(witness));
  drain();
  EXPECT_EQ(witness->image()->pixelWidth(), 200);  // 300 pixels shown in 200
  EXPECT_EQ(third->image()->pixelWidth(), 100);
  EXPECT_EQ(third->lastLoad().url, server.url("/small.png"));
}

TEST_F(WebImageClipTest, AFailedDownloadLeavesThePlaceholderAndReportsNothing) {
  auto view = cell();
  load(view, "/missing.png");
  // Shows that a load is under way, since otherwise the wait below would end at once and prove
  // nothing.
  EXPECT_FALSE(net::ImageViewLoader::activeURL(*view).empty());
  // The load is over when the view no longer waits for it.
  ASSERT_TRUE(runUntil([&] { return net::ImageViewLoader::activeURL(*view).empty(); }));
  drain();
  EXPECT_EQ(server.requestCount("/missing.png"), 1u);
  EXPECT_EQ(view->image(), placeholder);
  // A 404 does not reach the failure block, and the single request above shows that nothing was
  // retried.
  EXPECT_EQ(failures, 0);
}

TEST_F(WebImageClipTest, FitFactorsAndColourTexts) {
  auto picture = [](double w, double h) { return graphics::Image::solidColor(graphics::Color::black(), {w, h}); };
  // The factor is the smaller of the two side ratios and not less than 1. Here 600/100 = 6 is
  // taken over 800/100 = 8, and below 50/100 = 0.5 is raised to 1.
  EXPECT_DOUBLE_EQ(Clip::caculateFitSizeWithImage(*picture(600, 800), {100, 100}), 6);
  EXPECT_DOUBLE_EQ(Clip::caculateFitSizeWithImage(*picture(50, 50), {100, 100}), 1);
  EXPECT_DOUBLE_EQ(Clip::caculateFitSizeWithImage(*picture(250, 250), {100, 100}), 2.5);
  EXPECT_DOUBLE_EQ(Clip::caculateFitSizeWithImage(*picture(333, 500), {100, 100}), 3.33);

  EXPECT_EQ(Clip::changeUIColorToRGB(graphics::Color::rgb255(5, 200, 255)), "#05C8FF");
  EXPECT_EQ(Clip::ToHex(5), "05");
  EXPECT_EQ(Clip::ToHex(255), "FF");
  // Parts are joined by && and numbers have six decimals. The missing value between 0.5 and 20 is
  // written as (null), so it still holds its place in the key.
  EXPECT_EQ(Clip::cacheKey(std::nullopt, {40, 40}, 0.5, std::nullopt, 20),
            "KPCacheIdentifier&&{40, 40}&&0.500000&&(null)&&20.000000");
}

TEST_F(WebImageClipTest, BundlePlaceholdersAreClippedAndCached) {
  auto clipped = Clip::placeHolderImageWithName("icon_mine_avatar", 10, 0, std::nullopt, {40, 40}, std::nullopt);
  ASSERT_NE(clipped, nullptr);
  EXPECT_EQ(clipped->size(), ui::Size(40, 40));
  EXPECT_EQ(Clip::placeHolderImageWithName("icon_mine_avatar", 10, 0, std::nullopt, {40, 40}, std::nullopt), clipped);
  EXPECT_EQ(Clip::placeHolderImageWithName("no_such_picture", 10, 0, std::nullopt, {40, 40}, std::nullopt), nullptr);
}

TEST_F(WebImageClipTest, LevelHeaderPlacesAvatarAndBadge) {
  auto header = LevelHeaderView::create({0, 0, 40, 52});
  rootController->view()->addSubview(header);
  header->showUIByDataDic({{"levelImage", "icon_returnb"}});
  EXPECT_EQ(header->headIV()->frame(), ui::Rect(0, 0, 40, 40));
  // The 30-point badge is centred, (40 - 30) / 2 = 5, and ends at the header's bottom, 35 + 17 =
  // 52. It overlaps the avatar by 5 points, so the order of the subviews matters.
  EXPECT_EQ(header->levelIV()->frame(), ui::Rect(5, 35, 30, 17));
  EXPECT_EQ(header->headIV()->image(), graphics::Image::named("icon_mine_avatar"));
  EXPECT_EQ(header->levelIV()->image(), graphics::Image::named("icon_returnb"));
  // The avatar is on top of nothing: the badge sits above it.
  EXPECT_EQ(header->subviews().back(), header->levelIV());

  header->showUIByDataDic({{"headURL", server.url("/small.png")}});
  // Data without a level picture clears the old badge, so a reused header does not keep it.
  EXPECT_EQ(header->levelIV()->image(), nullptr);
  ASSERT_TRUE(runUntil([&] { return header->headIV()->image() != graphics::Image::named("icon_mine_avatar"); }));
  // Here the picture keeps its own 50 pixels, unlike the small picture's loads above, and its
  // corners are still cut away.
  EXPECT_EQ(header->headIV()->image()->pixelWidth(), 50);
  EXPECT_TRUE(header->headIV()->image()->colorAt(1, 1).isClear());
}

TEST_F(WebImageClipTest, AvatarShowsItsPictureInsideTheRing) {
  auto avatar = AvatarView::create({0, 0, 65, 65});
  EXPECT_DOUBLE_EQ(avatar->layer()->borderWidth(), 2);
  EXPECT_EQ(avatar->layer()->borderColor(), graphics::Color::rgba(1, 1, 1, 0.5));
  EXPECT_DOUBLE_EQ(avatar->layer()->cornerRadius(), 32.5);
  // The inner layer leaves room for the 2-point ring on both sides: 65 - 4 = 61, with a radius of
  // 30.5 and its centre at 32.5.
  EXPECT_EQ(avatar->innerLayer()->bounds(), ui::Rect(0, 0, 61, 61));
  EXPECT_EQ(avatar->innerLayer()->position(), ui::Point(32.5, 32.5));
  EXPECT_DOUBLE_EQ(avatar->innerLayer()->cornerRadius(), 30.5);

  auto picture = graphics::Image::named("icon_mine_avatar");
  avatar->setImage(picture);
  EXPECT_EQ(avatar->innerLayer()->contents(), picture);
  EXPECT_EQ(avatar->image(), nullptr);
  avatar->setImage(nullptr);
  EXPECT_EQ(avatar->innerLayer()->contents(), nullptr);
}

TEST_F(WebImageClipTest, AvatarDrawsItsPictureInsideTheRingWhereverItStands) {
  // At the origin, and where the My page header and the personal home page
  // make it (at its final place).
  const ui::Rect frames[] = {{0, 0, 65, 65}, {10, 120, 65, 65}, {10, 140, 80, 80}};
  const graphics::Color red = graphics::Color::hex(0xcc2233);
  // Frames away from the origin reveal a layer placed in the parent's coordinates, a mistake that
  // would not show at 0,0.
  for (const ui::Rect& frame : frames) {
    auto header = ui::View::create({0, 0, 200, 240});
    header->setBackgroundColor(graphics::Color::black());
    auto avatar = AvatarView::create(frame);
    header->addSubview(avatar);
    avatar->setImage(graphics::Image::solidColor(red, {8, 8}));

    auto picture = ui::testing::snapshot(header, 1);
    ASSERT_NE(picture, nullptr);
    // Takes a point relative to the avatar. The snapshot has scale 1, so a page point is a pixel
    // once the fraction is dropped.
    auto at = [&](double dx, double dy) {
      return picture->colorAt(static_cast<int>(frame.x() + dx), static_cast<int>(frame.y() + dy));
    };
    const double side = frame.width();
    const std::string where = "avatar at " + std::to_string(frame.x()) + "," + std::to_string(frame.y());
    // The centre, 6 points from the left edge and 6 from the bottom: all three lie past the
    // 2-point ring.
    for (const ui::Point inside : {ui::Point{side / 2, side / 2}, ui::Point{6, side / 2}, ui::Point{side / 2, side - 6}}) {
      const graphics::Color shown = at(inside.x, inside.y);
      EXPECT_NEAR(shown.red, red.red, 0.02) << where;
      EXPECT_NEAR(shown.green, red.green, 0.02) << where;
      EXPECT_NEAR(shown.blue, red.blue, 0.02) << where;
    }
    // The ring is half-transparent white over the page; the corners show the page.
    const graphics::Color ring = at(0.5, side / 2);
    EXPECT_NEAR(ring.red, 0.5, 0.1) << where;
    EXPECT_NEAR(ring.blue, 0.5, 0.1) << where;
    EXPECT_EQ(at(1, 1), graphics::Color::black()) << where;
  }
}

TEST_F(WebImageClipTest, CountdownRingEmptiesOnceAndRunsItsBlock) {
  auto button = DrawCircleProgressButton::create({0, 0, 40, 40});
  rootController->view()->addSubview(button);
  EXPECT_DOUBLE_EQ(button->trackLayer()->lineWidth(), 3);
  EXPECT_EQ(button->trackLayer()->strokeColor(), graphics::Color::rgba(0, 0, 0, 0.4));
  const ui::Rect ring = button->trackLayer()->path()->bounds();
  EXPECT_NEAR(ring.midX(), 20, 1e-6);
  EXPECT_NEAR(ring.width(), 40, 1e-6);
  EXPECT_EQ(button->discLayer()->fillColor(), graphics::Color::rgba(0, 0, 0, 0.72));
  EXPECT_NEAR(button->discLayer()->path()->bounds().width(), 37, 1e-6);

  int ran = 0;
  // A width of zero falls back to 3 when the ring starts.
  button->setLineWidth(0);
  button->startAnimationDuration(3, [&] { ++ran; });
  EXPECT_DOUBLE_EQ(button->progressLayer()->lineWidth(), 3);
  EXPECT_EQ(button->progressLayer()->strokeColor(), graphics::Color::hex(0xf5c32d));
  advance(1.5);
  auto start = button->progressLayer()->presentationValue("strokeStart");
  ASSERT_TRUE(start.has_value());
  EXPECT_NEAR(std::get<double>(*start), 0.5, 0.01);
  EXPECT_EQ(ran, 0);
  // A second start replaces the block but neither restarts nor prolongs the ring.
  int second = 0;
  button->startAnimationDuration(10, [&] { ++second; });
  // 1.5 and 1.51 seconds make 3.01, just past the first duration of 3. The block given last runs
  // and the first does not, and the further 10 seconds show that it does not run again.
  advance(1.51);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(second, 1);
  advance(10);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(std::get<double>(*button->progressLayer()->presentationValue("strokeStart")), 1, 1e-9);
}

}  // namespace
