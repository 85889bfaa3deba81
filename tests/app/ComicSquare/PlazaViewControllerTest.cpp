#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ComicSquare/Model/PlazaModelTheme.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/View/PlazaCollectionHeader.h"
#include "app/ComicSquare/View/PlazaCollectionViewCell.h"
#include "app/ComicSquare/View/PlazaHorizontalView.h"
#include "platform/ui/ImageView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/testing/Snapshot.h"
#include "PlazaTestSupport.h"

namespace {

constexpr const char* kWorks = "get_plaza_host_works";

class PlazaViewControllerTest : public plazatest::PlazaFixture {
 protected:
  std::shared_ptr<PlazaViewController> openHome() {
    auto home = PlazaViewController::create();
    show(home);
    EXPECT_TRUE(waitFor([&] { return home->waterfallView() && home->waterfallView()->dataArray().size() == 10; }));
    EXPECT_TRUE(waitForCalls("get_plaza_user_recommend", 1));
    drain();
    return home;
  }
  static std::string ids(const std::shared_ptr<CFCollectionView>& waterfall) {
    std::string text;
    for (const auto& work : waterfall->dataArray()) text += work->ID + " ";
    return text;
  }
};

TEST_F(PlazaViewControllerTest, PagesUntilAPageWithEndZeroAndStartsAgainOnAPullDown) {
  auto home = openHome();
  auto waterfall = home->waterfallView();
  auto footer = waterfall->refreshFooter();
  EXPECT_FALSE(footer->isFooterHidden());
  // The plaza's 45 works and the 12 older ones.
  for (std::size_t shown : {20u, 30u, 40u, 50u, 57u}) {
    pullUp(waterfall, kWorks);
    ASSERT_TRUE(waitFor([&] { return waterfall->dataArray().size() == shown; })) << shown;
    EXPECT_NE(footer->state(), ui::RefreshState::refreshing);
  }
  EXPECT_EQ(_server->lastCall(kWorks).parameter("start"), "50");

  // The page past the last says "end" 0: nothing is added and paging ends.
  pullUp(waterfall, kWorks);
  EXPECT_EQ(_server->lastCall(kWorks).parameter("start"), "57");
  EXPECT_EQ(waterfall->dataArray().size(), 57u);
  EXPECT_EQ(footer->state(), ui::RefreshState::noMoreData);

  const std::size_t before = callCount(kWorks);
  waterfall->refreshHeader()->beginRefreshing();
  advance(1);
  ASSERT_TRUE(waitForCalls(kWorks, before + 1));
  ASSERT_TRUE(waitFor([&] { return waterfall->dataArray().size() == 10 && !waterfall->refreshHeader()->isRefreshing(); }));
  EXPECT_EQ(_server->lastCall(kWorks).parameter("start"), "0");
  EXPECT_EQ(footer->state(), ui::RefreshState::idle);
  EXPECT_FALSE(waterfall->refreshHeader()->isRefreshing());
}

TEST_F(PlazaViewControllerTest, AWorkDeletedOnItsPageLeavesTheWaterfall) {
  auto home = openHome();
  auto waterfall = home->waterfallView();
  const std::string second = waterfall->dataArray()[1]->ID;
  foundation::NotificationCenter::defaultCenter().post(PlazaViewController::kDeleteWorkNotification,
                                                       std::string("9999"));
  EXPECT_EQ(waterfall->dataArray().size(), 10u);
  foundation::NotificationCenter::defaultCenter().post(PlazaViewController::kDeleteWorkNotification, second);
  EXPECT_EQ(waterfall->dataArray().size(), 9u);
  EXPECT_EQ(ids(waterfall).find(second + " "), std::string::npos);
}

TEST_F(PlazaViewControllerTest, TilesShowTheirCountsAndTheHeaderItsStrips) {
  auto home = openHome();
  auto waterfall = home->waterfallView();
  waterfall->layoutIfNeeded();
  auto header = waterfall->plazaHeaderView();
  ASSERT_TRUE(header);
  EXPECT_FALSE(header->projectView1()->slot(0)->isHidden());
  EXPECT_FALSE(header->projectView2()->slot(0)->isHidden());
  EXPECT_EQ(header->cycleScrollView()->imageURLStrings().size(), 3u);
  EXPECT_TRUE(header->sendLodingView()->isHidden());
  EXPECT_TRUE(header->reloadView()->isHidden());

  // The fixture's second work has 12345 comments, the fourth 1500 praises.
  // The tiles the waterfall hands out for those items.
  auto tile = [&](long item) {
    return std::dynamic_pointer_cast<PlazaCollectionViewCell>(
        waterfall->cellForItemAtIndexPath(*waterfall, ui::IndexPath::forItem(item, 0)));
  };
  auto second = tile(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->commentsButton()->title(), "1.2万");
  auto fourth = tile(3);
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->praiseButton()->title(), "999+");
  EXPECT_EQ(fourth->pageButton()->title(), "4P");
  EXPECT_EQ(fourth->fromLabel()->text().rfind("来自: ", 0), 0u);
}

TEST_F(PlazaViewControllerTest, TheWaterfallRendersToAPicture) {
  auto home = openHome();
  auto waterfall = home->waterfallView();
  // Down to the tiles under the header.
  waterfall->setContentOffset({0, home->baseHeaderHeight()});
  waterfall->layoutIfNeeded();
  EXPECT_GE(waterfall->visibleCells().size(), 4u);
  // Let the covers arrive from the image server.
  runUntil([&] {
    for (const auto& cell : waterfall->visibleCells()) {
      auto tile = std::dynamic_pointer_cast<PlazaCollectionViewCell>(cell);
      if (tile && net::ImageViewLoader::activeURL(*tile->thumbImageView()).size() > 0) return false;
    }
    return true;
  });
  const auto path = _sandbox.path("plaza-waterfall.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_GT(std::filesystem::file_size(path), 5000u);
  ui::testing::keepScreenshot(path, "plaza-waterfall");
}

}  // namespace

namespace {

using ThemePageTest = plazatest::PlazaFixture;

TEST_F(ThemePageTest, TheEditorButtonKeepsTheThemeAndTheFollowIsKept) {
  apptest::logIn("104");
  auto theme = PlazaThemeDetailController::create();
  theme->setTheme_id("301");
  theme->setTheme_name("主题一");
  theme->setTheme_thumb("cover/1001.jpg");
  show(theme);
  settle();
  ASSERT_TRUE(waitForCalls("get_concern_status", 1));
  ASSERT_TRUE(waitForCalls("get_plaza_theme_works", 1));
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();

  auto follow = std::dynamic_pointer_cast<ui::Button>(find("plazaFollowButton"));
  ASSERT_TRUE(follow);
  ASSERT_TRUE(waitFor([&] { return follow->isEnabled(); }));
  EXPECT_FALSE(follow->isSelected());
  ASSERT_TRUE(ui::testing::tap(follow));
  ASSERT_TRUE(waitFor([&] { return follow->isSelected(); }));
  EXPECT_TRUE(_server->calls("add_my_plaza_concern").size() == 1);
  // A new look at the page asks the server again and still finds the follow.
  theme->viewWillAppear(false);
  ASSERT_TRUE(waitForCalls("get_concern_status", 3));
  drain();
  auto again = std::dynamic_pointer_cast<ui::Button>(find("plazaFollowButton"));
  ASSERT_TRUE(again);
  ASSERT_TRUE(waitFor([&] { return again->isSelected(); }));

  advance(2);
  ASSERT_TRUE(ui::testing::tap(find("plazaThemeEditorButton")));
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults.stringForKey("key_ThemeId"), "301");
  EXPECT_EQ(defaults.stringForKey("key_ThemeTitle"), "主题一");
  EXPECT_EQ(defaults.stringForKey("key_ThemeThumb"), "cover/1001.jpg");
  // The image editor opens over the theme.
  EXPECT_FALSE(showsToast(PlazaThemeDetailController::kEditorNotAvailableText));
  EXPECT_NE(_navigation->topViewController(), theme);
}

}  // namespace
