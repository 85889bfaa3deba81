/*
 * Drives a looping picture carousel by clock, by simulated touches and by pictures from a local
 * server. With several pictures the scroll view holds extra copies so that it can loop, and the
 * first real picture sits one page in: at a width of 320, index 0 rests at offset 320 and index 2
 * at 960. The delegate, the tap callback and currentIndex() report picture indexes and not these
 * page positions. Tests about touch switch the automatic scrolling off where its timer could move
 * the page on its own.
 */
#include "platform/ui/BannerCarousel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"
#include "testing/LocalServer.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Rect;
using graphics::Color;
using ui::BannerCarousel;
namespace driver = ui::testing;

// One flat colour for each picture, so a single pixel is enough to identify it.
std::shared_ptr<const graphics::Image> picture(Color color) { return graphics::Image::solidColor(color, {8, 8}); }

class Listener : public ui::BannerCarouselDelegate {
 public:
  // Holds arrivals only: the picture shown at the start adds no entry.
  std::vector<long> scrolled;
  std::vector<long> selected;
  void didScrollToIndex(BannerCarousel&, long index) override { scrolled.push_back(index); }
  void didSelectItemAtIndex(BannerCarousel&, long index) override { selected.push_back(index); }
};

class BannerCarouselTest : public ListTestFixture {
 protected:
  BannerCarouselTest() {
    carousel = BannerCarousel::create({0, 0, 320, 180}, picture(Color::hex(0x999999)));
    carousel->setDelegate(listener);
    root->addSubview(carousel);
  }

  void showThree() {
    carousel->setLocalImages({picture(Color::hex(0xff0000)), picture(Color::hex(0x00ff00)), picture(Color::hex(0x0000ff))});
    // Lays the pages out now, so that offsets, index and dots can be read straight away.
    root->layoutIfNeeded();
  }

  std::shared_ptr<BannerCarousel> carousel;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(BannerCarouselTest, AutoScrollMovesOnEveryIntervalAndLoopsAround) {
  carousel->setAutoScrollTimeInterval(3);
  showThree();
  EXPECT_EQ(carousel->currentIndex(), 0);
  EXPECT_EQ(carousel->pageControl()->numberOfPages(), 3);

  advance(2.9);
  EXPECT_EQ(carousel->currentIndex(), 0);
  // At 3.4 s the slide that began at 3 s has had 0.4 s to come to rest. The two steps below keep
  // this margin, at 6.4 s and 9.4 s.
  advance(0.5);
  EXPECT_EQ(carousel->currentIndex(), 1);
  EXPECT_EQ(carousel->pageControl()->currentPage(), 1);
  advance(3);
  advance(3);
  EXPECT_EQ(carousel->currentIndex(), 0) << "after the last comes the first";
  EXPECT_EQ(listener->scrolled, (std::vector<long>{1, 2, 0}));
  // Back on the real first page, not the copy after the last.
  EXPECT_EQ(carousel->scrollView()->contentOffset().x, 320);
}

TEST_F(BannerCarouselTest, TheNextPictureIsFilteredBeforeItSlidesIn) {
  carousel->setAutoScrollTimeInterval(3);
  showThree();
  auto& filtered = graphics::ScaledImageCache::shared();
  // The cache is shared and may already hold entries from elsewhere, so only differences from this
  // count are compared.
  const std::size_t before = filtered.insertionCount();
  ui::ViewRenderer::snapshot(*root, 2);
  // Index 0 has the second picture on one side and, because of the loop, the last one on the
  // other.
  EXPECT_EQ(filtered.insertionCount() - before, 3u) << "the picture shown and the ones on either side";
  const std::size_t atRest = filtered.insertionCount();
  // Lands 0.05 s into the first slide. The assertion after it makes sure the snapshot is taken in
  // motion; at rest the unchanged count would prove less.
  advance(3.05);
  ASSERT_TRUE(carousel->scrollView()->isScrollAnimating());
  ui::ViewRenderer::snapshot(*root, 2);
  EXPECT_EQ(filtered.insertionCount(), atRest) << "the incoming picture was ready";
}

TEST_F(BannerCarouselTest, AutoScrollCanBeSwitchedOffAndPausesWhileDragging) {
  showThree();
  // Switched off after the pictures are set, so a timer that is already running has to stop as
  // well.
  carousel->setAutoScroll(false);
  advance(10);
  EXPECT_EQ(carousel->currentIndex(), 0);

  carousel->setAutoScroll(true);
  // The finger stays down until release() below. It moves only 20 of the 320 points of a page, too
  // little to turn it.
  auto finger = driver::beginDrag(carousel->scrollView(), {20, 0});
  advance(5);
  EXPECT_TRUE(listener->scrolled.empty()) << "no automatic page while the finger is down";
  driver::release(finger, carousel->scrollView());
  EXPECT_EQ(carousel->currentIndex(), 0) << "a short drag springs back";
  // A full interval counted from the release, plus half a second for the slide to finish.
  advance(BannerCarousel::kDefaultAutoScrollInterval + 0.5);
  EXPECT_EQ(carousel->currentIndex(), 1) << "the timer starts again after the drag";
}

TEST_F(BannerCarouselTest, SwipingBackFromTheFirstShowsTheLast) {
  carousel->setAutoScroll(false);
  showThree();
  driver::fling(carousel->scrollView(), {-100, 0});
  EXPECT_EQ(carousel->currentIndex(), 2);
  // Swiping back reaches the copy in front of the first picture, but the carousel comes to rest on
  // the real last page, the third one in. From there it can go on in both directions.
  EXPECT_EQ(carousel->scrollView()->contentOffset().x, 3 * 320);
  EXPECT_EQ(listener->scrolled, (std::vector<long>{2}));
}

TEST_F(BannerCarouselTest, TapReportsTheIndexShown) {
  carousel->setAutoScroll(false);
  showThree();
  std::vector<long> taps;
  carousel->onItemTapped = [&](long index) { taps.push_back(index); };
  // Jumps without animation, so index 2 is in place when the tap lands.
  carousel->scrollToIndex(2, false);
  ASSERT_TRUE(driver::tap(carousel));
  // Gives the tap time to be reported. The callback and the delegate both hear of it, each once.
  advance(1);
  EXPECT_EQ(taps, (std::vector<long>{2}));
  EXPECT_EQ(listener->selected, (std::vector<long>{2}));
}

// The screen names the carousel; the tappable view is that carousel, so the
// screen check finds one named control and no nameless scroll view.
TEST_F(BannerCarouselTest, TheCarouselItselfIsTheControlTheScreenNames) {
  carousel->setAutoScroll(false);
  showThree();
  const auto unnamed = [&] {
    std::vector<std::string> lines;
    for (const auto& finding : driver::checkViewTree(root, "Screen")) {
      // Other kinds of finding are left out, so they cannot upset the comparison with an exact
      // list.
      if (finding.kind == driver::FindingKind::unnamedControl) lines.push_back(finding.line);
    }
    return lines;
  };
  // Exactly one line, for the carousel: the scroll view inside it is not reported as a control of
  // its own.
  EXPECT_EQ(unnamed(), (std::vector<std::string>{"unnamed-control Screen BannerCarousel@(0,0 320x180)"}));

  carousel->setAccessibilityIdentifier("banner");
  EXPECT_TRUE(unnamed().empty());
  std::vector<long> taps;
  carousel->onItemTapped = [&](long index) { taps.push_back(index); };
  ASSERT_TRUE(driver::tap(driver::findByAccessibilityId(root, "banner")));
  // Moves on to index 1, so the second tap, aimed at the inner scroll view, must report 1 where
  // the first reported 0.
  driver::fling(carousel->scrollView(), {100, 0});
  ASSERT_TRUE(driver::tap(carousel->scrollView()));
  advance(1);
  EXPECT_EQ(taps, (std::vector<long>{0, 1})) << "a tap anywhere on the pictures still counts";
}

TEST_F(BannerCarouselTest, PageDotsFollowTheirSettings) {
  showThree();
  carousel->setPageControlAlignment(ui::BannerPageControlAlignment::right);
  carousel->setCurrentPageDotColor(Color::hex(0xffc107));
  carousel->setPageDotColor(Color::whiteColor());
  // The new alignment takes effect in layout, so this has to come before the frame is read.
  root->layoutIfNeeded();
  auto dots = carousel->pageControl();
  EXPECT_EQ(dots->currentPageIndicatorTintColor(), Color::hex(0xffc107));
  // The right edge of the dots is 10 short of the carousel's width of 320.
  EXPECT_NEAR(dots->frame().maxX(), 310, 0.001);
  EXPECT_FALSE(dots->isHidden());

  carousel->setLocalImages({picture(Color::black())});
  EXPECT_TRUE(dots->isHidden()) << "one picture: no dots";
  advance(10);
  EXPECT_EQ(carousel->currentIndex(), 0);
  // A single page wide, so there are no copies to loop through, and ten seconds of automatic
  // scrolling have nowhere to go.
  EXPECT_EQ(carousel->scrollView()->contentSize().width, 320) << "one picture does not loop";
}

TEST_F(BannerCarouselTest, PicturesFromURLsReplaceThePlaceholderAndTheCacheClears) {
  testsupport::TemporarySandbox sandbox;
  // A new downloader starts this test with its own picture cache; the last line of the test takes
  // it away again.
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  testsupport::LocalServer server;
  auto png = picture(Color::hex(0x336699))->pngData();
  ASSERT_TRUE(png.has_value());
  server.serveFile("/banner/1.png", std::string(png->begin(), png->end()), "image/png");
  // The second reply is held back, so its placeholder is sure to be still there when the first
  // picture has arrived.
  server.route("/banner/2.png").hold();

  carousel->setAutoScroll(false);
  carousel->setImageURLStrings({server.url("/banner/1.png"), server.url("/banner/2.png")});
  root->layoutIfNeeded();
  auto first = carousel->imageViewForItem(0);
  auto second = carousel->imageViewForItem(1);
  EXPECT_EQ(first->image(), carousel->placeholderImage());
  // The picture comes over a real local connection, so the test waits for the image to change and
  // not for a set time.
  ASSERT_TRUE(runUntil([&] { return first->image() != carousel->placeholderImage(); }));
  EXPECT_EQ(first->image()->colorAt(0, 0), Color::hex(0x336699));
  EXPECT_EQ(second->image(), carousel->placeholderImage()) << "the held picture has not come";

  auto cache = net::ImageViewLoader::sharedImageDownloader()->imageCache();
  EXPECT_NE(cache->image(server.url("/banner/1.png")), nullptr);
  // Called on the class and not on one carousel: it empties the cache of the shared downloader, as
  // the lookup before and after shows.
  BannerCarousel::clearImagesCache();
  EXPECT_EQ(cache->image(server.url("/banner/1.png")), nullptr);

  // The parent view holds the carousel too, so it has to be taken out there before reset() can let
  // it go. Both happen before the held reply is released.
  carousel->removeFromSuperview();
  carousel.reset();
  server.release();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
}

}  // namespace
