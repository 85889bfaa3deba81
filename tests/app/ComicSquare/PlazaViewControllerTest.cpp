#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleHome/CricleHotViewController.h"
#include "app/Circle/CircleHome/CricleViewController.h"
#include "app/Circle/PhotoPost/SendViewController.h"
#include "app/ComicSquare/PlazaAllStarController.h"
#include "app/ComicSquare/PlazaAllThemeController.h"
#include "app/ComicSquare/PlazaStarDetailController.h"
#include "app/ComicSquare/PlazaThemeDetailController.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/View/PlazaCollectionHeader.h"
#include "app/ComicSquare/View/PlazaCollectionViewCell.h"
#include "app/ComicSquare/View/PlazaHorizontalView.h"
#include "app/ComicSquare/View/PlazaListCell.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageViewWebImageClip.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/ComicSquare/PlazaTestSupport.h"

namespace {

constexpr const char* kWorks = "get_plaza_host_works";

template <class Screen>
bool isScreen(const std::shared_ptr<ui::ViewController>& screen) {
  return std::dynamic_pointer_cast<Screen>(screen) != nullptr;
}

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
  // The colour a view shows at a point given in its own points.
  static graphics::Color colourAt(const std::shared_ptr<ui::View>& view, double x, double y) {
    auto picture = ui::testing::snapshot(view, 2);
    return picture->colorAt(static_cast<int>(x * 2), static_cast<int>(y * 2));
  }
  static bool isWhite(const graphics::Color& colour) {
    return colour.red > 0.95 && colour.green > 0.95 && colour.blue > 0.95 && colour.alpha > 0.95;
  }
  // An icon and its digits side by side: the icon wholly inside its holder,
  // the digits whole and after the icon.
  static void expectDigitsAfterIcon(const std::shared_ptr<ui::View>& holder, const std::shared_ptr<ui::Button>& counter) {
    ASSERT_TRUE(counter);
    SCOPED_TRACE(counter->accessibilityIdentifier());
    const ui::Rect icon = ui::testing::visibleRectInRoot(*counter->imageView());
    const ui::Rect digits = ui::testing::visibleRectInRoot(*counter->titleLabel());
    ASSERT_FALSE(icon.isEmpty());
    ASSERT_FALSE(digits.isEmpty());
    EXPECT_GE(icon.x(), ui::testing::visibleRectInRoot(*holder).x());
    EXPECT_GE(digits.x(), icon.maxX());
    EXPECT_GE(digits.width() + 0.01, counter->titleLabel()->sizeThatFits({0, 0}).width);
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

// A star's page pages on from each page's mark until a page marked 0, and
// asks no more after it.
TEST_F(PlazaViewControllerTest, TheStarPageStopsAtItsLastPage) {
  constexpr const char* kStarWorks = "get_plaza_ds_works";
  openHome();
  ASSERT_TRUE(ui::testing::tap(find("plazaStripSlot.1.0")));
  settle();
  auto star = std::dynamic_pointer_cast<PlazaStarDetailController>(_navigation->topViewController());
  ASSERT_TRUE(star);
  auto table = star->tableView();
  ASSERT_TRUE(waitFor([&] { return table->numberOfRowsInSection(0) > 0 && !ui::testing::isHUDShowing(_window); }));
  drain();
  auto footer = table->refreshFooter();
  for (int pulls = 0; pulls < 10 && footer->state() != ui::RefreshState::noMoreData; ++pulls) {
    const long shown = table->numberOfRowsInSection(0);
    pullUp(table, kStarWorks);
    EXPECT_EQ(_server->lastCall(kStarWorks).parameter("start"), std::to_string(shown));
  }
  ASSERT_EQ(footer->state(), ui::RefreshState::noMoreData);
  const long rows = table->numberOfRowsInSection(0);
  EXPECT_EQ(_server->lastCall(kStarWorks).parameter("start"), std::to_string(rows));
  // Past the end a pull sends nothing and the rows stay.
  const std::size_t asked = callCount(kStarWorks);
  table->layoutIfNeeded();
  const double end = std::max(0.0, table->contentSize().height + table->contentInset().bottom - table->bounds().height());
  ASSERT_TRUE(ui::testing::scrollTo(table, {0, end + 60}));
  drain();
  advance(1);
  EXPECT_EQ(callCount(kStarWorks), asked);
  EXPECT_EQ(table->numberOfRowsInSection(0), rows);
}

// 全部大神's post count of a star is the number of works the star's page
// lists: reader 101's plaza works and circle posts alike.
TEST_F(PlazaViewControllerTest, AStarsPostCountIsTheNumberOfWorksOnTheStarsPage) {
  constexpr const char* kStarWorks = "get_plaza_ds_works";
  openHome();
  ASSERT_TRUE(ui::testing::tap(find("plazaStripMore.1")));
  settle();
  ASSERT_TRUE(isScreen<PlazaAllStarController>(_navigation->topViewController()));
  ASSERT_TRUE(waitFor([&] { return shows("读者小明") && !ui::testing::isHUDShowing(_window); }));
  drain();
  // The count in the star's own row.
  std::shared_ptr<ui::View> row = ui::testing::findByText(_window, "读者小明");
  while (row && !std::dynamic_pointer_cast<ui::TableViewCell>(row)) row = row->superview();
  ASSERT_TRUE(row);
  const auto count = ui::testing::findByText(row, "当前总帖数：", ui::testing::TextMatch::contains);
  ASSERT_TRUE(count);
  const std::string text = count->visibleText();
  const long shownCount = std::stol(text.substr(text.find("：") + std::string("：").size()));
  EXPECT_GT(shownCount, 10) << "more than a page";
  EXPECT_TRUE(testsupport::screenLooksRight());

  ASSERT_TRUE(ui::testing::tap(row));
  settle();
  auto star = std::dynamic_pointer_cast<PlazaStarDetailController>(_navigation->topViewController());
  ASSERT_TRUE(star);
  auto table = star->tableView();
  ASSERT_TRUE(waitFor([&] { return table->numberOfRowsInSection(0) > 0 && !ui::testing::isHUDShowing(_window); }));
  drain();
  for (int pulls = 0; pulls < 10 && table->refreshFooter()->state() != ui::RefreshState::noMoreData; ++pulls) {
    pullUp(table, kStarWorks);
  }
  EXPECT_EQ(table->numberOfRowsInSection(0), shownCount);
  ASSERT_TRUE(waitForPictures());
  EXPECT_TRUE(testsupport::screenLooksRight());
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
  // On a 375-point screen: the banner 375 x 200 / 375, the two strips 375 /
  // 2.82 = 132.98 high each, 6 above each strip and 6 below the second.
  EXPECT_NEAR(header->frame().height(), 200 + 2 * 132.9787 + 3 * 6, 1e-3);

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

TEST_F(PlazaViewControllerTest, EachTileNamesItsControlsAndShowsItsDigitsAfterTheIcons) {
  auto home = openHome();
  auto waterfall = home->waterfallView();
  ASSERT_TRUE(ui::testing::scrollTo(waterfall, {0, home->baseHeaderHeight()}));
  const auto tiles = waterfall->visibleCells();
  ASSERT_GE(tiles.size(), 4u);
  int countersSeen = 0;
  int badgesSeen = 0;
  std::shared_ptr<ui::View> avatar;
  for (const auto& cell : tiles) {
    const long item = waterfall->indexPathForCell(*cell)->item();
    const std::string name = "plazaTile_" + std::to_string(item);
    SCOPED_TRACE(name);
    auto tile = std::dynamic_pointer_cast<PlazaCollectionViewCell>(find(name));
    ASSERT_EQ(tile, cell);
    EXPECT_EQ(find(name + "_avatar"), tile->headImageView());
    EXPECT_EQ(find(name + "_share"), tile->sharedButton());
    EXPECT_EQ(find(name + "_comment"), tile->commentsButton());
    EXPECT_EQ(find(name + "_praise"), tile->praiseButton());
    for (const auto& counter : {tile->sharedButton(), tile->commentsButton(), tile->praiseButton()}) {
      if (!ui::testing::isVisible(*counter)) continue;
      expectDigitsAfterIcon(tile, counter);
      ++countersSeen;
    }
    if (ui::testing::isVisible(*tile->pageButton())) {
      expectDigitsAfterIcon(tile->pageButton(), tile->pageButton());
      ++badgesSeen;
    }
    // An avatar out in the open, not under the navigation bar.
    auto head = tile->headImageView();
    if (!avatar && ui::testing::isVisible(*head) && ui::testing::hitView(_window, ui::testing::tapPoint(*head)) == head) {
      avatar = head;
    }
  }
  EXPECT_GE(countersSeen, 6);
  EXPECT_GE(badgesSeen, 2);
  // A tap on a tile's avatar opens its author's page.
  ASSERT_TRUE(avatar);
  ASSERT_TRUE(ui::testing::tap(avatar));
  settle();
  EXPECT_NE(_navigation->topViewController(), home);
}

TEST_F(PlazaViewControllerTest, TheStripsWearAFlameAndACrown) {
  auto home = openHome();
  auto header = home->waterfallView()->plazaHeaderView();
  ASSERT_TRUE(header);
  // A white sign on a coloured disc: the flame's body above the middle, the
  // crown's band below it.
  auto flame = header->projectView1()->leftImageView();
  auto crown = header->projectView2()->leftImageView();
  const double side = flame->bounds().width();
  EXPECT_TRUE(isWhite(colourAt(flame, side / 2, side * 0.35)));
  EXPECT_FALSE(isWhite(colourAt(flame, side / 2, side * 0.1)));
  EXPECT_TRUE(isWhite(colourAt(crown, side / 2, side * 0.55)));
  EXPECT_FALSE(isWhite(colourAt(crown, side / 2, side * 0.9)));
  EXPECT_GT(colourAt(flame, side / 2, side * 0.1).alpha, 0.9);
}

TEST_F(PlazaViewControllerTest, AScriptReachesEachStripsControlsByTheirIds) {
  auto home = openHome();
  struct Case {
    const char* id;
    bool (*opened)(const std::shared_ptr<ui::ViewController>&);
  };
  const Case cases[] = {
      {"plazaStripMore.0", &isScreen<PlazaAllThemeController>},
      {"plazaStripMore.1", &isScreen<PlazaAllStarController>},
      {"plazaStripSlot.0.0", &isScreen<PlazaThemeDetailController>},
      {"plazaStripSlot.1.0", &isScreen<PlazaStarDetailController>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(ui::testing::tap(find(c.id)));
    settle();
    EXPECT_TRUE(c.opened(_navigation->topViewController()));
    // The page loads before the user goes back.
    ASSERT_TRUE(waitFor([&] { return !ui::testing::isHUDShowing(_window); }));
    _navigation->popToRootViewController(false);
    settle();
  }
  for (const auto& finding : ui::testing::checkScreen()) {
    EXPECT_NE(finding.kind, ui::testing::FindingKind::duplicateId) << finding.line;
  }
}

// Publishing a work, the user picks its circle in the all-circles list: the
// pick is kept for the publish screen and the list goes back to it; opened
// again, the list shows the last pick above all circles.
TEST_F(PlazaViewControllerTest, APickedPublishThemeIsKeptAndTheListGoesBack) {
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setString("key_ThemeId", "");
  auto publish = std::dynamic_pointer_cast<SendViewController>(AppScreens::shared().publishWork(
      {graphics::Image::solidColor(graphics::Color::hex(0x51bef7), {60, 80})}, [] { return std::string(); }));
  ASSERT_TRUE(publish);
  // The app's navigation bar is opaque: the screen starts below it.
  show(FatherViewController::create("编辑"));
  _navigation->navigationBar()->setTranslucent(false);
  _navigation->pushViewController(publish, false);
  settle();
  EXPECT_TRUE(publish->themeNameLB()->isHidden());
  const auto openThemes = [&] {
    EXPECT_TRUE(ui::testing::tap(find("publish.theme")));
    settle();
    auto themes = std::dynamic_pointer_cast<PlazaAllThemeController>(_navigation->topViewController());
    EXPECT_TRUE(themes);
    if (!themes) return themes;
    // Every circle is listed (under the last pick, once there is one).
    EXPECT_TRUE(waitFor([&] {
      const auto table = themes->tableView();
      return table->numberOfRowsInSection(table->numberOfSections() - 1) > 2;
    }));
    drain();
    return themes;
  };
  auto themes = openThemes();
  ASSERT_TRUE(themes);
  EXPECT_EQ(themes->tableView()->numberOfSections(), 1);
  auto picked = std::dynamic_pointer_cast<PlazaListCell>(ui::testing::showRow(themes->tableView(), ui::IndexPath{0, 2}));
  ASSERT_TRUE(picked);
  const auto theme = picked->themeListModel();
  ASSERT_TRUE(ui::testing::tap(picked));
  settle();
  EXPECT_EQ(_navigation->topViewController(), publish);
  EXPECT_EQ(defaults.stringForKey("key_ThemeId"), theme->ID);
  EXPECT_EQ(defaults.stringForKey("key_ThemeTitle"), theme->title);
  EXPECT_EQ(defaults.stringForKey("key_ThemeThumb"), theme->cdn + theme->thumb);
  EXPECT_FALSE(publish->themeNameLB()->isHidden());
  EXPECT_EQ(publish->themeNameLB()->text(), theme->title);

  themes = openThemes();
  ASSERT_TRUE(themes);
  ASSERT_EQ(themes->tableView()->numberOfSections(), 2);
  EXPECT_TRUE(shows("上次选择的圈子"));
  ASSERT_EQ(themes->tableView()->numberOfRowsInSection(0), 1);
  auto last = std::dynamic_pointer_cast<PlazaListCell>(ui::testing::showRow(themes->tableView(), ui::IndexPath{0, 0}));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->themeListModel()->ID, theme->ID);
}

TEST_F(PlazaViewControllerTest, TheWandOpensTheCirclePageWhichGoesBack) {
  auto home = openHome();
  ASSERT_TRUE(ui::testing::tap(find("plazaWandButton")));
  settle();
  auto circles = std::dynamic_pointer_cast<CricleViewController>(_navigation->topViewController());
  ASSERT_TRUE(circles);
  ASSERT_TRUE(waitFor([&] { return circles->hotPage() && !circles->hotPage()->posts().empty(); }));
  drain();
  // The pager reaches the bottom of the screen: no tab bar lies under it.
  EXPECT_DOUBLE_EQ(ui::testing::visibleRectInRoot(*circles->scrollView()).maxY(), _window->bounds().height());
  ASSERT_TRUE(ui::testing::tap(circles->zibbQuanButton()));
  advance(0.2);
  auto joined = find("joinedCircleList");
  ASSERT_TRUE(joined);
  EXPECT_DOUBLE_EQ(ui::testing::visibleRectInRoot(*joined).maxY(), _window->bounds().height());
  auto back = find("backButton");
  ASSERT_TRUE(back);
  EXPECT_TRUE(ui::testing::isVisible(*back));
  ASSERT_TRUE(ui::testing::tap(back));
  settle();
  EXPECT_EQ(_navigation->topViewController(), home);
  EXPECT_FALSE(_navigation->isNavigationBarHidden());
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
  ASSERT_TRUE(waitForPictures());
  const auto path = _sandbox.path("plaza-waterfall.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  // The covers of the tiles in view show.
  for (const auto& cell : waterfall->visibleCells()) {
    auto tile = std::dynamic_pointer_cast<PlazaCollectionViewCell>(cell);
    if (tile && !ui::testing::visibleRectInRoot(*tile->thumbImageView()).isEmpty()) {
      EXPECT_TRUE(testsupport::seesPicture(tile->thumbImageView())) << tile->contentLabel()->text();
    }
  }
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

namespace {

using ThemeBarTest = plazatest::PlazaFixture;

TEST_F(ThemeBarTest, TheTitleFitsBetweenTheAppsOwnBarItems) {
  auto plaza = FatherViewController::create();
  show(plaza);
  auto theme = PlazaThemeDetailController::create();
  theme->setTheme_id("301");
  theme->setTheme_name("一个名字很长很长的圈子");
  _navigation->pushViewController(theme, false);
  settle();
  ASSERT_TRUE(waitForCalls("get_plaza_theme_works", 1));
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  // Only the app's own "<": the platform adds no back title of its own.
  EXPECT_FALSE(ui::testing::showsText(_window, "Back", ui::testing::TextMatch::contains));
  auto title = theme->navigationItem()->titleView();
  ASSERT_TRUE(title);
  const ui::Rect words = ui::testing::visibleRectInRoot(*title);
  ASSERT_FALSE(words.isEmpty());
  for (const char* item : {"plazaThemeReadButton", "plazaThemeEditorButton", "plazaFollowButton"}) {
    auto control = find(item);
    ASSERT_TRUE(control) << item;
    EXPECT_FALSE(words.intersects(ui::testing::visibleRectInRoot(*control))) << item;
  }
  // The "<" takes the user back.
  auto back = ui::testing::findView(_window, [](const ui::View& view) {
    auto button = dynamic_cast<const ui::Button*>(&view);
    return button && button->currentImage() == graphics::Image::named("icon_navi_back") && ui::testing::isVisible(view);
  });
  ASSERT_TRUE(back);
  ASSERT_TRUE(ui::testing::tap(back));
  settle();
  EXPECT_EQ(_navigation->topViewController(), plaza);
}

}  // namespace

namespace {

// A tile keeps its measured height while its work stays as it was; a work
// whose text changes in place, or a narrower screen, gets it measured again.
TEST_F(PlazaViewControllerTest, ATileIsMeasuredAgainWhenItsTextOrTheScreenChanges) {
  auto home = openHome();
  auto waterfall = home->waterfallView();
  const auto tileHeight = [&](long item) {
    waterfall->layoutIfNeeded();
    return waterfall->layoutAttributesForItemAtIndexPath(ui::IndexPath::forItem(item, 0))->frame().height();
  };
  PlazaModelTheme& work = *waterfall->dataArray()[0];
  work.w = "600";
  work.h = "800";
  work.content = std::string(5 * 12, 'x') + "五行的文字，两行之后都看不到了。五行的文字，两行之后都看不到了。";
  waterfall->reloadData();
  // On a 375-point screen a column is (375 - 375 / 12) / 2 = 171.875 wide:
  // the 600 x 800 cover is 229.17 high and the avatar row 171.875 / 4.5 =
  // 38.19; a text of several lines shows two, 10 below the cover, with the
  // counters 10 below it and 11 under them (35 + 11). Two lines of 15-point
  // text are 43.44 high in the app's font (room for both, not cut at 40).
  EXPECT_NEAR(tileHeight(0), 229.1667 + 38.1944 + 10 + 10 + 43.4414 + 35 + 11, 1e-3);

  // One line is lower than two; no text leaves the counters 10 under the
  // cover and 10 above the bottom.
  work.content = "短";
  waterfall->reloadData();
  const double oneLine = tileHeight(0);
  EXPECT_LT(oneLine, 376.8025 - 1);
  work.content = "";
  waterfall->reloadData();
  EXPECT_NEAR(tileHeight(0), 229.1667 + 38.1944 + 10 + 35 + 10, 1e-3);
  EXPECT_LT(tileHeight(0), oneLine);

  // On a 320-point screen the column is 146.67: the cover 195.56, the
  // avatar row 32.59.
  work.content = std::string(5 * 12, 'x') + "五行的文字，两行之后都看不到了。五行的文字，两行之后都看不到了。";
  foundation::Device::current().setScreenSize({320, 568});
  waterfall->reloadData();
  EXPECT_NEAR(tileHeight(0), 195.5556 + 32.5926 + 10 + 10 + 43.4414 + 35 + 11, 1e-3);
  foundation::Device::resetForTesting();
}

}  // namespace

namespace {

// A strip's round placeholders are clipped by the workers: filling the strip
// draws none on the main thread, and each shows once the workers are done,
// the placeholder a fresh clipping gives.
TEST_F(PlazaViewControllerTest, AStripsRoundPlaceholdersAreClippedByTheWorkers) {
  const auto fixtureExecutor = foundation::dispatch::globalExecutor();
  const auto held = std::make_shared<foundation::dispatch::ManualExecutor>();
  foundation::dispatch::setGlobalExecutorForTesting(held);
  auto strip = PlazaHorizontalView::create({0, 0, 375, 120});
  strip->setSection(0);
  auto theme = PlazaModelThemeList::create(
      foundation::Value{{"id", "7"}, {"title", "主题"}, {"cdn", "http://127.0.0.1:1/"}, {"thumb", "t.png"}});
  strip->setDataArray({{theme, nullptr}});
  const auto slot = strip->slot(0);
  EXPECT_FALSE(slot->image());
  EXPECT_GT(held->pendingCount(), 0u);

  held->runAll();
  drain();
  foundation::dispatch::setGlobalExecutorForTesting(fixtureExecutor);
  const ui::Size size = slot->frame().size;
  const auto fresh = UIImageViewWebImageClip::placeHolderImageWithName(
      "icon_cover", size.width / 2, 3, UIColorUtilitys::changeColorToRGB("ff7453"), size, std::nullopt);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(slot->image(), fresh);
}

}  // namespace
