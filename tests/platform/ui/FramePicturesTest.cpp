// The screen's frames never filter a picture to its drawn size themselves:
// a picture not prepared yet is handed to the preparation workers, its place
// left empty (or, for a picture already on screen, drawn with a cheap
// scaling), and the frame after its painting lands draws that place again,
// as a frame drawn afresh shows it. What an opaque view covers is readied
// under it. A view fading over the page is drawn into its translucent group
// once its pictures are there, then composited with each new alpha. The kept pictures stay within a few screens of pixels
// and go on a memory warning.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <cairo/cairo.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PreparationQueue.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/net/AutoPurgingImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Rect;

// Columns one pixel wide, every fourth in a shade of its own, the others
// white: the good filter averages four into grey at a quarter of the size, a
// cheap scaling reads two white ones. (At 2x, 100 points take 200 pixels.)
std::shared_ptr<const graphics::Image> stripes(int side, std::uint8_t shade) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::uint32_t value = x % 4 == 0 ? shade : 255;
      pixels[static_cast<std::size_t>(y * side + x)] = 0xff000000u | value << 16 | value << 8 | value;
    }
  }
  return graphics::Image::fromPixels(side, side, std::move(pixels));
}

std::string describe(const Rect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

class FramePicturesTest : public ControllerTestFixture {
 protected:
  FramePicturesTest() {
    graphics::RenderCaches::clear();
    root = ui::ViewController::create();
    window = ui::testing::makeWindow(root);
  }
  ~FramePicturesTest() override { graphics::RenderCaches::clear(); }

  std::shared_ptr<ui::ImageView> show(std::shared_ptr<const graphics::Image> picture, const Rect& frame) {
    auto view = ui::ImageView::create(frame);
    view->setImage(std::move(picture));
    root->view()->addSubview(view);
    return view;
  }

  static graphics::ScaledImageCache& cache() { return graphics::ScaledImageCache::shared(); }
  static graphics::PreparationQueue& preparation() { return graphics::PreparationQueue::shared(); }

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::Window> window;
};

TEST_F(FramePicturesTest, APictureIsPreparedOffTheMainThreadAndSwappedIn) {
  auto& compositor = ui::WindowCompositor::shared();
  ASSERT_TRUE(compositor.drawFrame(2));
  show(stripes(800, 0), Rect(40, 120, 100, 100));
  const std::size_t filtered = cache().insertionCount();

  const graphics::BitmapContext* frame = compositor.drawFrame(2);
  ASSERT_TRUE(frame);
  EXPECT_EQ(cache().insertionCount(), filtered) << "the frame filtered the picture itself";
  EXPECT_EQ(preparation().preparingCount(), 1u);
  EXPECT_GT(executor().pendingCount(), 0u) << "the filtering waits for a worker";
  const auto fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(ui::testing::comparePictures(*frame->image(), *fresh).identical()) << "the place shows empty first";

  // The worker filters, the main queue keeps its painting.
  drain();
  EXPECT_EQ(cache().insertionCount(), filtered + 1);
  EXPECT_EQ(preparation().preparingCount(), 0u);

  // The next frame draws the picture's place again, and only that.
  frame = compositor.drawFrame(2);
  ASSERT_TRUE(frame);
  const Rect drawn = compositor.lastDrawnArea();
  EXPECT_TRUE(drawn.contains(Rect(40, 120, 100, 100))) << describe(drawn);
  EXPECT_LT(drawn.width() * drawn.height(), 120.0 * 120.0) << describe(drawn);
  const auto difference = ui::testing::comparePictures(*frame->image(), *fresh);
  EXPECT_TRUE(difference.identical()) << difference.description();
  EXPECT_EQ(cache().insertionCount(), filtered + 1);
}

// A picture no frame showed yet costs its first frame nothing: its place
// shows what is under it (the view's background) until its painting lands.
// A picture on screen that changes size is drawn with a cheap scaling
// meanwhile, so it never blinks.
TEST_F(FramePicturesTest, APictureNotShownYetWaitsInItsPlaceAndOneOnScreenKeepsAStandIn) {
  auto& compositor = ui::WindowCompositor::shared();
  ASSERT_TRUE(compositor.drawFrame(2));
  const auto picture = stripes(800, 0);
  auto view = show(nullptr, Rect(40, 120, 100, 100));
  view->setBackgroundColor(graphics::Color{0.2, 0.4, 0.8, 1});
  // The screen with the view's background where the picture goes.
  const auto withoutPicture = [&] {
    view->setImage(nullptr);
    auto shot = ui::testing::renderScreenAfresh(2);
    view->setImage(picture);
    return shot;
  };

  const auto empty = withoutPicture();
  ASSERT_TRUE(empty);
  const graphics::BitmapContext* frame = compositor.drawFrame(2);
  ASSERT_TRUE(frame);
  EXPECT_EQ(preparation().preparingCount(), 1u);
  auto difference = ui::testing::comparePictures(*frame->image(), *empty);
  EXPECT_TRUE(difference.identical()) << "the picture was drawn before its painting landed: "
                                      << difference.description();
  drain();
  frame = compositor.drawFrame(2);
  ASSERT_TRUE(frame);
  auto fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(fresh);
  difference = ui::testing::comparePictures(*frame->image(), *fresh);
  EXPECT_TRUE(difference.identical()) << difference.description();

  view->setFrame(Rect(40, 120, 150, 150));
  const auto grownEmpty = withoutPicture();
  fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(grownEmpty && fresh);
  frame = compositor.drawFrame(2);
  ASSERT_TRUE(frame);
  EXPECT_EQ(preparation().preparingCount(), 1u);
  EXPECT_FALSE(ui::testing::comparePictures(*frame->image(), *grownEmpty).identical())
      << "the picture on screen blinked out while it grew";
  EXPECT_FALSE(ui::testing::comparePictures(*frame->image(), *fresh).identical()) << "no stand-in showed";
  drain();
  frame = compositor.drawFrame(2);
  ASSERT_TRUE(frame);
  difference = ui::testing::comparePictures(*frame->image(), *fresh);
  EXPECT_TRUE(difference.identical()) << difference.description();
}

// A bundle picture is decoded when first drawn: by the workers, never by
// the frame, which leaves its place empty meanwhile. Scaled, the workers
// filter it too; shown pixel for pixel, they only decode it.
TEST_F(FramePicturesTest, ABundlePictureIsDecodedByTheWorkersNotByTheFrame) {
  struct Case {
    const char* file;
    const char* name;
    int side;  // pixels; drawn into 100 points at 2x
  };
  const std::vector<Case> cases = {{"scaled.png", "scaled", 800}, {"asItIs@2x.png", "asItIs", 200}};
  testsupport::TemporarySandbox sandbox;
  const std::filesystem::path resources = sandbox.path("Resources");
  std::filesystem::create_directories(resources);
  for (const Case& c : cases) ASSERT_TRUE(stripes(c.side, 0)->writePNG(resources / c.file));
  foundation::Bundle::setResourceDirectory(resources);
  graphics::Image::clearNamedCache();
  auto& compositor = ui::WindowCompositor::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(compositor.drawFrame(2));
    const auto picture = graphics::Image::named(c.name);
    ASSERT_FALSE(picture->hasPixels());
    auto view = show(picture, Rect(40, 120, 100, 100));

    ASSERT_TRUE(compositor.drawFrame(2));
    EXPECT_FALSE(picture->hasPixels()) << "the frame decoded the bundle picture";
    EXPECT_EQ(preparation().preparingCount(), 1u);
    drain();
    EXPECT_TRUE(picture->hasPixels());
    const graphics::BitmapContext* frame = compositor.drawFrame(2);
    ASSERT_TRUE(frame);
    const auto fresh = ui::testing::renderScreenAfresh(2);
    ASSERT_TRUE(fresh);
    const auto difference = ui::testing::comparePictures(*frame->image(), *fresh);
    EXPECT_TRUE(difference.identical()) << difference.description();
    view->removeFromSuperview();
  }
  foundation::Bundle::setResourceDirectory({});
  graphics::Image::clearNamedCache();
}

TEST_F(FramePicturesTest, APictureOfTheScreenShowsEveryPicturePrepared) {
  auto& compositor = ui::WindowCompositor::shared();
  show(stripes(400, 0), Rect(40, 120, 100, 100));
  ASSERT_TRUE(compositor.drawFrame(2));
  ASSERT_EQ(preparation().preparingCount(), 1u);
  show(stripes(300, 60), Rect(180, 300, 150, 75));
  // The cheap copy of the first and the second picture: both filtered now.
  const auto shot = compositor.renderFrame(2);
  const auto fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(shot && fresh);
  const auto difference = ui::testing::comparePictures(*shot, *fresh);
  EXPECT_TRUE(difference.identical()) << difference.description();
  // The first one's painting landing later changes nothing.
  drain();
  const std::size_t drawn = compositor.drawnFrameCount();
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(compositor.drawnFrameCount(), drawn);
}

// A drawing that needs its pictures now (a shot, a render of a window's
// tree) finishes a painting that the frames handed to the workers instead of
// filtering it a second time: the worker's turn, when it comes, finds it done.
TEST_F(FramePicturesTest, ADrawingOfNowFinishesAPaintingInPreparationOnce) {
  struct Caller {
    const char* name;
    std::function<std::shared_ptr<const graphics::Image>()> draw;
  };
  const std::vector<Caller> callers = {
      {"a shot", [] { return ui::WindowCompositor::shared().renderFrame(2); }},
      {"a render of the window's tree",
       [this]() -> std::shared_ptr<const graphics::Image> {
         window->layoutIfNeeded();
         const auto tree = ui::ViewRenderer::renderTree(*window);
         auto bitmap = graphics::BitmapContext::begin(window->bounds().size, true, 2);
         if (!bitmap) return nullptr;
         graphics::Renderer::drawRoot(*tree, bitmap->context());
         return bitmap->image();
       }},
  };
  std::uint8_t shade = 0;
  for (const Caller& caller : callers) {
    SCOPED_TRACE(caller.name);
    shade = static_cast<std::uint8_t>(shade + 50);
    auto view = show(stripes(400, shade), Rect(40, 120, 100, 100));
    ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
    ASSERT_EQ(preparation().preparingCount(), 1u);
    const std::size_t filtered = cache().insertionCount();
    const std::uint64_t landed = preparation().landedCount();

    const auto drawn = caller.draw();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(cache().insertionCount(), filtered + 1);
    EXPECT_EQ(preparation().preparingCount(), 0u);
    EXPECT_EQ(preparation().landedCount(), landed + 1);
    const auto fresh = ui::testing::renderScreenAfresh(2);
    ASSERT_TRUE(fresh);
    const auto difference = ui::testing::comparePictures(*drawn, *fresh);
    EXPECT_TRUE(difference.identical()) << difference.description();

    drain();
    EXPECT_EQ(cache().insertionCount(), filtered + 1) << "the worker filtered it again";
    EXPECT_EQ(preparation().landedCount(), landed + 1);
    view->removeFromSuperview();
  }
}

// One a worker is filtering already is waited for, whichever comes first.
TEST_F(FramePicturesTest, APaintingAWorkerIsFilteringIsWaitedForNotMadeAgain) {
  auto picture = stripes(8, 0);
  graphics::ScaledImageCache::Key key;
  key.sourceWidth = key.sourceHeight = 8;
  key.boxWidth = key.boxHeight = 4;
  key.scaleX = key.scaleY = 1;
  graphics::ScaledImageCache::identify(key, *picture);
  std::atomic<int> filters{0};
  std::latch started(1);
  std::latch released(1);
  preparation().prepare(key, picture, [&](const graphics::Image&) -> cairo_surface_t* {
    ++filters;
    started.count_down();
    released.wait();
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  });
  ASSERT_TRUE(preparation().isPreparing(key));

  std::thread worker([&] { executor().runOne(); });
  started.wait();
  bool finished = false;
  std::thread drawing([&] { finished = preparation().finishHere(key); });
  released.count_down();
  worker.join();
  drawing.join();

  EXPECT_TRUE(finished);
  EXPECT_EQ(filters.load(), 1);
  EXPECT_FALSE(preparation().isPreparing(key));
  cairo_surface_t* kept = cache().find(key, *picture);
  EXPECT_TRUE(kept);
  if (kept) cairo_surface_destroy(kept);
  drain();
  EXPECT_EQ(filters.load(), 1);
  EXPECT_FALSE(preparation().finishHere(key)) << "nothing left in preparation";
}

// A screen under an opaque view (the launch's splash over the home) has its
// pictures prepared and, once its text is laid out ahead, its kept drawings
// drawn while covered: the frame that uncovers it filters nothing, hands
// nothing over and draws no kept drawing afresh.
TEST_F(FramePicturesTest, WhatAnOpaqueViewCoversIsReadyWhenItGoes) {
  auto& compositor = ui::WindowCompositor::shared();
  auto cover = ui::View::create(window->bounds());
  cover->setBackgroundColor(graphics::Color::whiteColor());
  window->addSubview(cover);
  ASSERT_TRUE(compositor.drawFrame(2));

  show(stripes(800, 0), Rect(40, 120, 100, 100));
  auto label = ui::Label::create(Rect(40, 240, 200, 30));
  label->setText("第一话 封面之下 Cover");
  root->view()->addSubview(label);
  const auto& store = label->layer()->backingStore();
  // Before the text is laid out ahead the frame leaves the label undrawn;
  // the picture goes to the workers.
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(preparation().preparingCount(), 1u) << "the covered picture was not handed over";
  EXPECT_FALSE(store->drewAfresh()) << "the text was laid out in the frame";

  drain();
  graphics::GlyphWarmer::shared().waitUntilIdle();
  const std::size_t filtered = cache().insertionCount();
  const std::size_t drawn = compositor.drawnFrameCount();
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(compositor.drawnFrameCount(), drawn + 1) << "the place left was not drawn again";
  EXPECT_TRUE(store->drewAfresh()) << "the covered label was not drawn ahead";

  cover->removeFromSuperview();
  const graphics::BitmapContext* frame = compositor.drawFrame(2);
  ASSERT_TRUE(frame);
  EXPECT_EQ(cache().insertionCount(), filtered) << "the frame filtered a picture";
  EXPECT_EQ(preparation().preparingCount(), 0u) << "the frame handed a picture over";
  EXPECT_FALSE(store->drewAfresh()) << "the frame drew the label afresh";
  const auto fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(fresh);
  const auto difference = ui::testing::comparePictures(*frame->image(), *fresh);
  EXPECT_TRUE(difference.within(ui::testing::kKeptDrawingRounding)) << difference.description();
  // Nothing was drawn cheaply to be swapped in later.
  drain();
  const std::size_t uncovered = compositor.drawnFrameCount();
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(compositor.drawnFrameCount(), uncovered);
}

TEST_F(FramePicturesTest, AFadingViewIsDrawnOnceItsPictureLandsThenCompositedWithEachAlpha) {
  auto& compositor = ui::WindowCompositor::shared();
  show(stripes(400, 40), Rect(20, 60, 100, 100));
  ASSERT_TRUE(compositor.drawFrame(2));
  drain();
  graphics::GlyphWarmer::shared().waitUntilIdle();

  auto loading = ui::View::create(window->bounds());
  loading->setBackgroundColor(graphics::Color::rgba(0.95, 0.95, 0.97));
  auto spinner = ui::ImageView::create(Rect(140, 200, 60, 60));
  spinner->setImage(stripes(300, 120));
  loading->addSubview(spinner);
  auto label = ui::Label::create(Rect(40, 280, 240, 30));
  label->setText("加载中 Loading");
  loading->addSubview(label);
  window->addSubview(loading);

  // Each frame against the screen drawn afresh, with the groups it drew.
  double alpha = 1;
  const auto nextFrame = [&](const char* what, bool complete = true) {
    alpha -= 0.08;
    loading->setAlpha(alpha);
    const std::size_t before = graphics::Renderer::groupsDrawn();
    const graphics::BitmapContext* frame = compositor.drawFrame(2);
    const std::size_t groups = graphics::Renderer::groupsDrawn() - before;
    if (!frame) {
      ADD_FAILURE() << what << ": no frame";
      return groups;
    }
    const auto fresh = ui::testing::renderScreenAfresh(2);
    const auto difference = ui::testing::comparePictures(*frame->image(), *fresh);
    EXPECT_EQ(difference.identical(), complete) << what << ": " << difference.description();
    return groups;
  };
  // The view is a group only where its children draw: the spinner's place
  // and the label's.
  constexpr std::size_t kPlaces = 2;
  // While the spinner's picture is prepared its place is left empty: the
  // group is drawn again once it lands.
  EXPECT_EQ(nextFrame("first frame", false), kPlaces);
  drain();
  graphics::GlyphWarmer::shared().waitUntilIdle();
  nextFrame("picture landed");
  drain();
  for (const char* what : {"fading", "fading further", "nearly gone"}) {
    EXPECT_EQ(nextFrame(what), 0u) << what << ": the group was drawn again for its alpha alone";
  }
  label->setText("快好了 Almost");
  drain();
  graphics::GlyphWarmer::shared().waitUntilIdle();
  EXPECT_EQ(nextFrame("text changed"), kPlaces);
  EXPECT_EQ(nextFrame("after the change"), 0u);
  loading->removeFromSuperview();
  nextFrame("gone");
}

TEST_F(FramePicturesTest, WorkDroppedUnrunLeavesNothingInPreparation) {
  auto dropped = std::make_shared<foundation::dispatch::ManualExecutor>();
  foundation::dispatch::setGlobalExecutorForTesting(dropped);
  show(stripes(400, 0), Rect(40, 120, 100, 100));
  ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
  ASSERT_EQ(preparation().preparingCount(), 1u);
  foundation::dispatch::setGlobalExecutorForTesting(executorShared());
  dropped.reset();
  EXPECT_EQ(preparation().preparingCount(), 0u);
  // The next frame hands the picture over again.
  root->view()->setBackgroundColor(graphics::Color::whiteColor());
  ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
  EXPECT_EQ(preparation().preparingCount(), 1u);
  EXPECT_GT(executor().pendingCount(), 0u);
}

TEST_F(FramePicturesTest, KeptPicturesStayWithinAFewScreensAndGoOnAMemoryWarning) {
  auto downloader = net::ImageDownloader::create();
  net::ImageViewLoader::setSharedImageDownloader(downloader);
  auto decoded = std::dynamic_pointer_cast<net::AutoPurgingImageCache>(downloader->imageCache());
  ASSERT_TRUE(decoded);
  const std::uint64_t screen = 750 * 1334 * 4;
  EXPECT_EQ(decoded->memoryCapacity(), net::AutoPurgingImageCache::kCapacityScreens * screen);
  EXPECT_EQ(graphics::ScaledImageCache::budgetBytes(), graphics::ScaledImageCache::kBudgetScreens * screen);

  // Pictures of 600 x 600 pixels once filtered, more than the budget holds.
  auto view = show(nullptr, Rect(20, 20, 300, 300));
  for (int n = 0; n < 24; ++n) {
    auto picture = stripes(700, static_cast<std::uint8_t>(n * 10));
    decoded->addImage(picture, "picture " + std::to_string(n));
    view->setImage(picture);
    ASSERT_TRUE(ui::WindowCompositor::shared().renderFrame(2));
    EXPECT_LE(cache().bytes(), graphics::ScaledImageCache::budgetBytes()) << n;
    EXPECT_LE(decoded->memoryUsage(), decoded->memoryCapacity()) << n;
  }
  EXPECT_GT(cache().bytes(), graphics::ScaledImageCache::budgetBytes() / 2);

  ui::Application::shared()->receiveMemoryWarning();
  EXPECT_EQ(cache().bytes(), 0u);
  EXPECT_EQ(decoded->memoryUsage(), 0u);
  // What shows is drawn again as it was.
  const auto shot = ui::WindowCompositor::shared().renderFrame(2);
  const auto fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(shot && fresh);
  EXPECT_TRUE(ui::testing::comparePictures(*shot, *fresh).identical());
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
}

}  // namespace
