// The illustration viewer: the pages and the counter, swiping and zoom,
// pictures fitted by their proportions, and leaving by a tap or the button
// depending on who opened it.
#include "app/nvDetail/NVChatuViewController.h"

#include <gtest/gtest.h>

#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/nvDetail/ChatuScrollView.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "app/nvDetail/NVAllChaptersViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/nvDetail/NVDetailScreensTestSupport.h"

namespace {

class NVChatuViewControllerTest : public nvdetailtest::NovelScreensFixture {
 protected:
  std::shared_ptr<NVChatuViewController> viewer;

  static std::shared_ptr<WorkPicModel> picture(const std::string& width, const std::string& height) {
    auto model = WorkPicModel::create();
    model->picWidth = width;
    model->picHeight = height;
    return model;
  }

  std::shared_ptr<NVChatuViewController> make(long count, long index, bool fromList, bool fromDetail) {
    auto made = NVChatuViewController::create();
    made->isFromChatu = fromList;
    made->isFromXiangqing = fromDetail;
    made->imageCount = count;
    made->currentIndex = index;
    for (long i = 0; i < count; ++i) {
      made->bigPicArray.push_back("http://127.0.0.1:1/chatu/" + std::to_string(i) + ".jpg");
      made->picModelArr.push_back(picture("600", "800"));
    }
    return made;
  }
  void open(long count, long index, bool fromList, bool fromDetail) {
    viewer = make(count, index, fromList, fromDetail);
    push(viewer, true);
  }
  std::string counter() {
    auto label = viewer->progressLabel();
    return label ? label->text() : "";
  }
  // Swipes the pager a page on (or back) and lets it settle.
  void swipe(bool next) {
    auto pager = viewer->bigScrollView();
    const double width = pager->bounds().width();
    ASSERT_TRUE(ui::testing::fling(pager, {next ? width * 0.6 : -width * 0.6, 0}));
    ASSERT_TRUE(ui::testing::settle(pager));
    drain();
  }
  void tapPicture(long index) {
    ASSERT_TRUE(ui::testing::tap(viewer->pageAt(index)->photoImageView()));
    settle();
  }
};

TEST_F(NVChatuViewControllerTest, CounterFollowsTheSwipesAndALeftPageZoomsBack) {
  open(10, 3, true, false);
  EXPECT_EQ(counter(), "4/10");
  EXPECT_TRUE(shows("查看全部插图"));
  const double width = ui::Screen::mainScreen().bounds().size.width;
  EXPECT_DOUBLE_EQ(viewer->bigScrollView()->contentOffset().x, 3 * width);
  EXPECT_DOUBLE_EQ(viewer->bigScrollView()->contentSize().width, 10 * width);
  ASSERT_TRUE(viewer->pageAt(9));
  EXPECT_TRUE(viewer->navigationController()->isNavigationBarHidden());

  swipe(true);
  EXPECT_EQ(counter(), "5/10");
  swipe(false);
  EXPECT_EQ(counter(), "4/10");
  EXPECT_EQ(viewer->shownPage(), 3);

  // A zoomed page takes the finger itself, so the pager is moved on as a
  // swipe leaves it: the page left goes back to zoom 1.
  auto opened = viewer->pageAt(3);
  opened->setZoomScale(2);
  auto pager = viewer->bigScrollView();
  pager->setContentOffset({4 * width, 0}, false);
  viewer->scrollViewDidEndDecelerating(*pager);
  EXPECT_EQ(counter(), "5/10");
  EXPECT_DOUBLE_EQ(opened->zoomScale(), 1);
  EXPECT_EQ(viewer->shownPage(), 4);
}

TEST_F(NVChatuViewControllerTest, APinchZoomsThePictureWhichStaysCentredWhileSmallerThanThePage) {
  open(1, 0, false, false);
  auto page = viewer->pageAt(0);
  ASSERT_TRUE(ui::testing::pinch(page, 1.5));
  drain();
  EXPECT_GT(page->zoomScale(), 1.2);
  EXPECT_LE(page->zoomScale(), ChatuScrollView::kMaximumZoomScale);
  // 600 x 800 fills the width; its height stays below the page's, so the
  // picture stays centred vertically and fills the content horizontally.
  const auto picture = page->photoImageView()->frame();
  EXPECT_NEAR(picture.midY(), std::max(page->contentSize().height, page->bounds().height()) / 2, 0.5);
  EXPECT_NEAR(picture.midX(), page->contentSize().width / 2, 0.5);
}

TEST_F(NVChatuViewControllerTest, PagerAndCounterFollowThePagesBuiltNotTheCountGiven) {
  viewer = make(3, 1, true, false);
  viewer->imageCount = 12;
  push(viewer, true);
  const double width = ui::Screen::mainScreen().bounds().size.width;
  EXPECT_DOUBLE_EQ(viewer->bigScrollView()->contentSize().width, 3 * width);
  EXPECT_EQ(counter(), "2/3");
  swipe(true);
  EXPECT_EQ(counter(), "3/3");
  // No swipe leads past the last picture.
  swipe(true);
  EXPECT_EQ(counter(), "3/3");

  // An index past the pictures opens on the last one.
  _navigation->popViewController(false);
  settle();
  viewer = make(2, 5, true, false);
  push(viewer, true);
  EXPECT_EQ(counter(), "2/2");
  EXPECT_DOUBLE_EQ(viewer->bigScrollView()->contentOffset().x, width);
}

TEST_F(NVChatuViewControllerTest, PicturesFitByTheirProportions) {
  struct Case {
    double width, height;
    const char* picWidth;
    const char* picHeight;
    ui::Rect frame;
  };
  const Case cases[] = {
      // Wider than the page: full width, centred vertically.
      {375, 667, "750", "500", {0, 333.5 - 125, 375, 250}},
      // Taller: full height, centred horizontally.
      {375, 667, "300", "1334", {187.5 - 75, 0, 150, 667}},
      // No width: as high as the page.
      {375, 667, "0", "400", {0, 0, 375, 667}},
      {375, 667, "", "", {0, 0, 375, 667}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picWidth) + "x" + c.picHeight);
    EXPECT_EQ(ChatuScrollView::pictureFrame(c.width, c.height, c.picWidth, c.picHeight), c.frame);
  }
  // A single picture's page scrolls over the picture's height.
  auto cover = ChatuScrollView::create({0, 0, 375, 667}, 0, {"x"}, {picture("720", "430")});
  EXPECT_DOUBLE_EQ(cover->contentSize().height, 430 * 375.0 / 720);
}

TEST_F(NVChatuViewControllerTest, CoverFromTheDetailPageHasNoCounterAndATapGoesBack) {
  open(1, 0, false, false);
  EXPECT_FALSE(viewer->progressLabel());
  EXPECT_FALSE(shows("查看全部插图"));
  tapPicture(0);
  EXPECT_EQ(visible(), _root);
}

TEST_F(NVChatuViewControllerTest, FromTheDetailStripATapReturnsToTheDetailPageAndTheButtonToTheGrid) {
  auto detail = NVDetailViewController::create();
  detail->setBookid("5001");
  push(detail);
  auto catalogue = NVAllChaptersViewController::create();
  catalogue->bookId = "5001";
  catalogue->scrollViewContentOffsetWidth = 2 * ui::Screen::mainScreen().bounds().size.width;
  viewer = make(12, 2, true, true);
  ASSERT_TRUE(NVAllChaptersViewController::pushOverCatalogue(detail, catalogue, viewer));
  settle();
  EXPECT_EQ(counter(), "3/12");
  ASSERT_TRUE(ui::testing::tap(viewer->allChatuButton()));
  settle();
  EXPECT_EQ(visible(), catalogue);
  EXPECT_FALSE(catalogue->view()->isHidden());
  EXPECT_EQ(catalogue->currentPage(), 2);

  viewer = make(12, 2, true, true);
  push(viewer, true);
  tapPicture(2);
  EXPECT_EQ(visible(), detail);
}

TEST_F(NVChatuViewControllerTest, FromTheStripWithoutADetailPageATapDoesNothing) {
  open(3, 0, true, true);
  tapPicture(0);
  EXPECT_EQ(visible(), viewer);
}

}  // namespace
