// The full-screen picture viewer against the stand-in image
// server: the page label and the page shown after each swipe, the top bar
// and caption taken in and out by a tap, zoom by double tap, pictures
// fitted by their sizes (a fallback for none), and "保存" that saves the
// shown picture once it has loaded and answers with an alert.
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/sdk/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/FixturePictures.h"

namespace {

// Replaces the state that outlives one test: the shared image downloader, the app settings, the
// shared network handler and the photo album. Without it a picture already fetched, or a file
// already saved, could decide the result of the next test.
void resetViewerState() {
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  sdk::PhotoAlbum::resetForTesting();
}

class FullScreenViewControllerTest : public NavigationWindowFixture {
 protected:
  FullScreenViewControllerTest() : NavigationWindowFixture(resetViewerState) {}
  // The window closes here, in the body of the destructor, while viewer and _server still exist.
  // Members are destroyed after this body runs, viewer before _server, so the server outlives both
  // the window and the viewer.
  ~FullScreenViewControllerTest() override { closeNavigationWindow(); }

  void SetUp() override {
    _server = apptest::startStandInServers();
    // A fatal failure in SetUp keeps the test body from running, so the tests use _server without
    // checking it again.
    ASSERT_TRUE(_server);
    showNavigationWindow("作品");
  }

  // Sizes are strings in the model, so a missing or zero size can be given as text too, as the
  // fitting test does with "0" and "".
  static std::shared_ptr<WorkPicModel> picture(const std::string& width, const std::string& height) {
    auto model = WorkPicModel::create();
    model->picWidth = width;
    model->picHeight = height;
    return model;
  }
  // A viewer of count covers of the stand-in server, opened at index.
  void open(long count, long index) {
    // Page i shows cover 1001 + i, so with three pages index 2 is cover 1003. Each model claims
    // 150 × 200 whatever the file holds. The viewer has its title, urls, models and index before
    // it is pushed. The index counts from 0 and must stay below count.
    viewer = FullScreenViewController::create();
    viewer->setVcTitle("画手小明");
    viewer->setImageCount(count);
    std::vector<std::string> urls;
    std::vector<std::shared_ptr<WorkPicModel>> models;
    for (long i = 0; i < count; ++i) {
      urls.push_back(_server->imageBase() + devserver::FixturePictures::coverPath(std::to_string(1001 + i)));
      models.push_back(picture("150", "200"));
    }
    viewer->setBigPicArray(urls);
    viewer->setPicModelArr(models);
    viewer->setCurrentIndex(index);
    viewer->setWorks_id("31");
    push(viewer, true);
  }
  std::string pageLabel() { return viewer->currentOfAllPageLabel()->text(); }
  // Flings the pager by 60 percent of its width, 225 points on a page 375 wide, forwards for next
  // and backwards otherwise. The ASSERTs leave only this helper, not the test that called it, so
  // callers check the page label afterwards.
  void swipe(bool next) {
    auto pager = viewer->bigScrollView();
    const double width = pager->bounds().width();
    ASSERT_TRUE(ui::testing::fling(pager, {next ? width * 0.6 : -width * 0.6, 0}));
    ASSERT_TRUE(ui::testing::settle(pager));
    drain();
  }
  // True once each page has its image, not just the page on screen. One page still waiting makes
  // it false, and a viewer without pages counts as loaded.
  bool picturesLoaded() {
    for (const auto& view : viewer->imageViewArray()) {
      if (!view->image()) return false;
    }
    return true;
  }
  // The bar counts as shown only when its top edge lies exactly at 0. Halfway through its slide it
  // still counts as hidden, so tests let kSlideDuration pass before they ask.
  bool topBarShown() { return viewer->topView()->frame().minY() == 0; }

  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<FullScreenViewController> viewer;
};

TEST_F(FullScreenViewControllerTest, OpensAtTheGivenPictureAndTheLabelFollowsTheSwipes) {
  open(5, 2);
  const double width = ui::Screen::mainScreen().bounds().size.width;
  // The index counts from 0 and the label from 1, so index 2 of five pictures reads "3/5" and the
  // pager stands two page widths in.
  EXPECT_EQ(pageLabel(), "3/5");
  EXPECT_EQ(viewer->currentPage(), 2);
  EXPECT_DOUBLE_EQ(viewer->bigScrollView()->contentOffset().x, 2 * width);
  EXPECT_DOUBLE_EQ(viewer->bigScrollView()->contentSize().width, 5 * width);
  EXPECT_TRUE(viewer->navigationController()->isNavigationBarHidden());
  EXPECT_FALSE(topBarShown());
  EXPECT_FALSE(viewer->leftBottomView()->isHidden());

  // A tap shows the bar and hides the caption; paging on hides the bar
  // again and puts the page left back at zoom 1.
  ASSERT_TRUE(ui::testing::tap(viewer->pageAt(2)->photoImageView()));
  // A single tap has to wait out the double tap interval before it fires, and only then does the
  // bar slide. The wait is the sum of both times, with 0.05 seconds to spare so the slide has
  // ended.
  advance(ui::TapGestureRecognizer::kTapInterval + FullScreenViewController::kSlideDuration + 0.05);
  EXPECT_TRUE(viewer->isClickImage());
  EXPECT_TRUE(topBarShown());
  EXPECT_TRUE(viewer->leftBottomView()->isHidden());
  // A zoomed page takes the finger itself, so the pager is moved on as a
  // swipe leaves it.
  viewer->pageAt(2)->setZoomScale(1.5);
  auto pager = viewer->bigScrollView();
  // The move is made without animation, so the test itself makes the call that reports the end of
  // the deceleration. The label, the current index, the bar and the zoom of the page left behind
  // are checked after that call.
  pager->setContentOffset({3 * width, 0}, false);
  viewer->scrollViewDidEndDecelerating(*pager);
  advance(FullScreenViewController::kSlideDuration + 0.05);
  EXPECT_EQ(pageLabel(), "4/5");
  EXPECT_EQ(viewer->currentIndex(), 3);
  EXPECT_FALSE(viewer->isClickImage());
  EXPECT_FALSE(topBarShown());
  EXPECT_FALSE(viewer->leftBottomView()->isHidden());
  EXPECT_DOUBLE_EQ(viewer->pageAt(2)->zoomScale(), 1);

  swipe(true);
  EXPECT_EQ(pageLabel(), "5/5");
  // No page past the last.
  swipe(true);
  EXPECT_EQ(pageLabel(), "5/5");
  // The last page of five has index 4, and a swipe past it must leave both the label and the page
  // as they were.
  EXPECT_EQ(viewer->currentPage(), 4);
}

TEST_F(FullScreenViewControllerTest, DoubleTapZoomsToTwoAndBack) {
  open(2, 0);
  auto page = viewer->pageAt(0);
  ASSERT_TRUE(ui::testing::doubleTap(page->photoImageView()));
  // One second gives the zoom animation time to end, so the scale read next is the final one and
  // not a value on the way.
  advance(1);
  EXPECT_DOUBLE_EQ(page->zoomScale(), 2);
  // The page keeps its own currentScale beside the scroll view's zoomScale, and the two must agree
  // after a double tap.
  EXPECT_DOUBLE_EQ(page->currentScale(), 2);
  // The single tap waited for the double tap and did not fire.
  EXPECT_FALSE(viewer->isClickImage());
  // Zoomed, the picture stays centred on its page.
  EXPECT_NEAR(page->photoImageView()->frame().midX(), page->contentSize().width / 2, 0.5);
  ASSERT_TRUE(ui::testing::doubleTap(page->photoImageView()));
  advance(1);
  EXPECT_DOUBLE_EQ(page->zoomScale(), 1);
  // After a pinch that ends at 1.5 a double tap returns to 1.
  page->scrollViewDidEndZooming(*page, nullptr, 1.5);
  // Only the callback reported 1.5 here, the view itself was not zoomed, so this checks the
  // decision made from currentScale. A scale other than 1 goes back to 1, where a page at 1 would
  // have gone to 2.
  page->doubleTapped();
  advance(1);
  EXPECT_DOUBLE_EQ(page->currentScale(), 1);
}

TEST_F(FullScreenViewControllerTest, PicturesFitByTheirSizesAndSizelessOnesGetASquare) {
  // 300 × 900 on 375 × 667: a page 627 high, the picture 209 wide.
  const ui::Rect tall = PhotoScrollView::pictureFrame(375, 627, "300", "900");
  // Fitted to the width, 300 × 900 would be 375 × 1125 and overflow the page, so the height
  // decides: 627 / 900 × 300 = 209 wide, with the remaining 166 points split evenly left and
  // right.
  EXPECT_DOUBLE_EQ(tall.height(), 627);
  EXPECT_DOUBLE_EQ(tall.width(), 209);
  EXPECT_DOUBLE_EQ(tall.minX(), (375 - 209) / 2.0);
  const ui::Rect wide = PhotoScrollView::pictureFrame(375, 627, "750", "500");
  // Here the width decides: 750 × 500 halves to 375 × 250. The page's middle is at 313.5, so the
  // picture starts 125 above it, at 188.5.
  EXPECT_EQ(wide, ui::Rect(0, 627 / 2.0 - 125, 375, 250));
  // One unusable side is enough for the fallback, a square as wide as the page. Its side is 375
  // and it is centred, so its top is at 313.5 − 187.5 = 126.
  for (const auto& [w, h] : {std::pair<std::string, std::string>{"0", "400"}, {"400", "0"}, {"", ""}}) {
    EXPECT_EQ(PhotoScrollView::pictureFrame(375, 627, w, h), ui::Rect(0, 627 / 2.0 - 187.5, 375, 375));
  }
  // A single picture's page scrolls over the picture only.
  auto single = PhotoScrollView::initWithFrame({0, 0, 375, 627}, 0, {"x"}, {picture("300", "900")});
  EXPECT_EQ(single->contentSize(), ui::Size(375, 627));
  auto cover = PhotoScrollView::initWithFrame({0, 0, 375, 627}, 0, {"x"}, {picture("720", "430")});
  // At the page's width, 720 × 430 becomes about 224 high. The content is that high and not the
  // page's 627, so a short picture leaves nothing to scroll.
  EXPECT_DOUBLE_EQ(cover->contentSize().height, 430 * 375.0 / 720);
}

TEST_F(FullScreenViewControllerTest, SaveKeepsTheShownPictureOnceItHasLoaded) {
  // Set before the viewer opens, so the very first request for this picture is held back. Cover
  // 1003 belongs to index 2, the page the viewer opens at.
  _server->context().setSetting("picture.stall", devserver::FixturePictures::coverPath("1003"));
  open(3, 2);
  // The bar comes down with a tap on the picture.
  ASSERT_TRUE(ui::testing::tap(viewer->pageAt(2)->photoImageView()));
  advance(ui::TapGestureRecognizer::kTapInterval + FullScreenViewController::kSlideDuration + 0.05);
  // The bar has to be in place first. With the button off screen, the missing alert below would
  // prove nothing about the unloaded picture.
  ASSERT_TRUE(topBarShown());
  // The picture has not arrived: "保存" does nothing.
  ASSERT_TRUE(ui::testing::tap(viewer->topView()->shareButton()));
  drain();
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_TRUE(sdk::PhotoAlbum::shared().savedFiles().empty());

  _server->context().setSetting("picture.stall", "");
  // The wait covers all three pages, the one that was held included, so the second tap on the
  // button finds its picture there.
  ASSERT_TRUE(runUntil([&] { return picturesLoaded(); }));
  ASSERT_TRUE(ui::testing::tap(viewer->topView()->shareButton()));
  drain();
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, FullScreenViewController::kSavedTitle);
  // An ASSERT, because the next line reads the first entry. The exact count also shows that the
  // earlier tap, made before the picture came, left no late save behind.
  ASSERT_EQ(sdk::PhotoAlbum::shared().savedFiles().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(sdk::PhotoAlbum::shared().savedFiles()[0]));
  // The first alert has to go before the next save. Otherwise visibleAlert could return the old
  // one and the failure check would look at the wrong title.
  ASSERT_TRUE(ui::testing::pressAlertButton(FullScreenViewController::kAlertButton));
  advance(1);

  // A refused album answers with the failure.
  sdk::PhotoAlbum::shared().setAccessDenied(true);
  ASSERT_TRUE(ui::testing::tap(viewer->topView()->shareButton()));
  drain();
  alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, FullScreenViewController::kSaveFailedTitle);
}

// Two pictures look alike: same size and the same colours at a few points.
bool looksAlike(const graphics::Image& a, const graphics::Image& b) {
  if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return false;
  for (const auto& [fx, fy] : {std::pair{0.5, 0.5}, std::pair{0.25, 0.25}, std::pair{0.75, 0.25}, std::pair{0.25, 0.75},
                               std::pair{0.75, 0.75}, std::pair{0.1, 0.9}}) {
    // The fractions stay below 1 and are cut to whole pixels, so the point lies inside the
    // picture. In one 150 wide, 0.75 gives column 112.
    const int x = static_cast<int>(a.pixelWidth() * fx);
    const int y = static_cast<int>(a.pixelHeight() * fy);
    const auto ca = a.colorAt(x, y);
    const auto cb = b.colorAt(x, y);
    // Each colour channel may differ by up to 0.08, so 0.50 against 0.57 passes and 0.50 against
    // 0.60 does not. One channel too far apart at one point is enough to tell the pictures apart.
    if (std::abs(ca.red - cb.red) > 0.08 || std::abs(ca.green - cb.green) > 0.08 || std::abs(ca.blue - cb.blue) > 0.08) {
      return false;
    }
  }
  return true;
}

// "保存" keeps the picture on screen, after the user swiped to it too.
TEST_F(FullScreenViewControllerTest, SaveKeepsThePictureShownNotAnother) {
  struct Case {
    long openedAt;
    int backSwipes;
    long shown;
  };
  // The shown page is the opening index less the swipes back: opened at 2 and swiped once gives 1.
  // The first case has no swipe, so it covers a viewer whose pager never moved.
  for (const Case& c : {Case{2, 0, 2}, Case{2, 1, 1}, Case{2, 2, 0}}) {
    SCOPED_TRACE(c.shown);
    // Each round starts with an empty album, so the check for exactly one saved file holds in the
    // second and third rounds too.
    sdk::PhotoAlbum::resetForTesting();
    open(3, c.openedAt);
    ASSERT_TRUE(runUntil([&] { return picturesLoaded(); }));
    for (int i = 0; i < c.backSwipes; ++i) swipe(false);
    // This also catches a swipe that failed, as the ASSERTs inside the helper do not stop this
    // loop.
    ASSERT_EQ(pageLabel(), std::to_string(c.shown + 1) + "/3");
    ASSERT_TRUE(ui::testing::tap(viewer->pageAt(c.shown)->photoImageView()));
    advance(ui::TapGestureRecognizer::kTapInterval + FullScreenViewController::kSlideDuration + 0.05);
    ASSERT_TRUE(topBarShown());
    ASSERT_TRUE(ui::testing::tap(viewer->topView()->shareButton()));
    drain();
    ASSERT_EQ(sdk::PhotoAlbum::shared().savedFiles().size(), 1u);
    const auto saved = graphics::Image::fromFile(sdk::PhotoAlbum::shared().savedFiles()[0]);
    ASSERT_TRUE(saved);
    const auto& pages = viewer->imageViewArray();
    for (long index = 0; index < static_cast<long>(pages.size()); ++index) {
      // Both directions count: the saved file must match the shown page and must differ from each
      // other page. The images can be dereferenced because the round waited for all pages to load.
      EXPECT_EQ(looksAlike(*saved, *pages[static_cast<std::size_t>(index)]->image()), index == c.shown) << index;
    }
    ASSERT_TRUE(ui::testing::pressAlertButton(FullScreenViewController::kAlertButton));
    advance(1);
    // Back to the root before the next round opens a viewer of its own, so rounds do not stack on
    // the navigation.
    _navigation->popViewController(false);
    advance(1);
  }
}

TEST_F(FullScreenViewControllerTest, TheRouteOpensTheViewerAndBackPopsIt) {
  AppScreens::PictureViewerOpening opening;
  opening.title = "评论者";
  opening.urls = {_server->imageBase() + devserver::FixturePictures::coverPath("1001"),
                  _server->imageBase() + devserver::FixturePictures::coverPath("1002")};
  opening.pictures = {picture("150", "200"), picture("150", "200")};
  opening.currentIndex = 1;
  // The route returns a screen of a general type, and the cast proves that it built this viewer.
  // It then goes into the fixture's member, because pageLabel reads from there.
  auto screen = std::dynamic_pointer_cast<FullScreenViewController>(AppScreens::shared().pictureViewer(opening));
  ASSERT_TRUE(screen);
  viewer = screen;
  push(viewer, true);
  EXPECT_EQ(pageLabel(), "2/2");
  // The opening filled in above gives no count, so the 2 has to come from the pictures handed
  // over.
  EXPECT_EQ(viewer->imageCount(), 2);
  // The back button sits on the top bar, which is hidden when the viewer opens, so a tap on the
  // picture has to bring it down first.
  ASSERT_TRUE(ui::testing::tap(viewer->pageAt(1)->photoImageView()));
  advance(ui::TapGestureRecognizer::kTapInterval + FullScreenViewController::kSlideDuration + 0.05);
  ASSERT_TRUE(ui::testing::tap(viewer->topView()->backButton()));
  settle();
  EXPECT_EQ(visible(), _root);
}

TEST_F(FullScreenViewControllerTest, APictureOfTheViewer) {
  open(3, 1);
  // The other pages are waited for as well, so no download is still changing the screen when the
  // window is drawn.
  ASSERT_TRUE(runUntil([&] { return picturesLoaded(); }));
  ASSERT_TRUE(ui::testing::tap(viewer->pageAt(1)->photoImageView()));
  advance(ui::TapGestureRecognizer::kTapInterval + FullScreenViewController::kSlideDuration + 0.05);
  const std::filesystem::path png = _sandbox.path("work-viewer.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, png, 2));
  EXPECT_TRUE(testsupport::screenLooksRight());
  // The look of the whole screen is not enough here: this asks for the picture itself on the page
  // that is shown.
  EXPECT_TRUE(testsupport::seesPicture(viewer->pageAt(1)->photoImageView()));
  ui::testing::keepScreenshot(png, "work-viewer.png");
}

}  // namespace
