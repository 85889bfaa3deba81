// The comic and novel class screens and the comic class grid against the
// stand-in servers: the three lists of a tag, paging with "end", and taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/HomeTestSupport.h"
#include "app/Ranking/Class/ClassListPageController.h"
#include "app/Ranking/Class/ClassficationCell.h"
#include "app/Ranking/Class/ClassficationRecord.h"
#include "app/Ranking/Class/ClassificationCell.h"
#include "app/Ranking/Class/KPClassViewController.h"
#include "app/Ranking/Class/KPClassficationController.h"
#include "app/Ranking/Class/NVClassViewController.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "app/Ranking/Search/SearchResultTableView.h"
#include "app/Ranking/Search/TagFilterPanel.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

class ClassScreensTest : public hometest::HomeFixture {
 protected:
  // Hands back the pointer it was given, typed as it came in, so a caller can go on with the
  // concrete screen. The push is not animated, and settle() runs before the return, so the caller
  // finds the screen in place.
  template <class Screen>
  std::shared_ptr<Screen> open(const std::shared_ptr<Screen>& screen) {
    show(FatherViewController::create("漫画"));
    _navigation->navigationBar()->setTranslucent(false);  // as the app's
    _navigation->pushViewController(screen, false);
    settle();
    return screen;
  }

  // The cast is unchecked: it holds only for pagers whose pages are ClassListPageController, as
  // those of both class screens are. The index follows the tabs from 0; the update tab is 1.
  static std::shared_ptr<ClassListPageController> page(const std::shared_ptr<ThreeTabPagerController>& pager,
                                                       long index) {
    return std::static_pointer_cast<ClassListPageController>(pager->viewcontrollerWithIndex(index));
  }

  // Content height less the table's height is the furthest a table rests when scrolled, and 60
  // points more pull the footer. Content of 1000 in a table of 600 scrolls to 460; content of 300
  // would give a negative rest, so it counts as 0 and the pull goes to 60.
  void pullUp(const std::shared_ptr<ui::TableView>& table) {
    ui::testing::scrollTo(table, {0, std::max(0.0, table->contentSize().height - table->bounds().height()) + 60});
    drain();
  }

  // The books of the first comic tag in the stand-in's order.
  std::size_t booksOfFirstTag(bool novels) const {
    // The tag is the first one of the first book, so the fixtures need at least one book and that
    // book a tag. A book counts once however often it names the tag. The paging test takes this
    // count as the full length of the list for tag id 1.
    const auto& books = novels ? _server->fixtures().novels() : _server->fixtures().comics();
    const std::string tag = books.front().tags.front();
    return static_cast<std::size_t>(std::count_if(books.begin(), books.end(), [&](const auto& book) {
      return std::find(book.tags.begin(), book.tags.end(), tag) != book.tags.end();
    }));
  }
};

TEST_F(ClassScreensTest, TheComicClassScreenAsksItsThreeListsAtOnce) {
  auto screen = KPClassViewController::create();
  screen->setViewControllerTitle("热血");
  screen->setTagID("1");
  open(screen);
  EXPECT_TRUE(shows("热血"));
  // All three requests must be recorded and answered before the loop below reads them, or it would
  // check a part of them and pass.
  ASSERT_TRUE(waitForEveryReply([&] { return _server->calls("get_tag_book.php").size() == 3; }));
  std::vector<std::string> types;
  for (const auto& call : _server->calls("get_tag_book.php")) {
    types.push_back(call.parameter("type"));
    EXPECT_EQ(call.parameter("tag"), "1");
    EXPECT_EQ(call.parameter("start"), "0");
    EXPECT_EQ(call.parameter("label_type"), "0");
    EXPECT_FALSE(call.hasParameter("userid"));
  }
  // The order in which the three lists ask is not part of the rule, so the types are sorted and
  // compared as a set: one request each for 0, 1 and 2.
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<std::string>{"0", "1", "2"}));
  auto popular = page(screen, 0);
  ASSERT_TRUE(waitFor([&] { return !popular->dataArray().empty(); }));
  EXPECT_EQ(screen->selectedIndex(), 0);
}

TEST_F(ClassScreensTest, ATagOfAPagedComicAsksWithLabelTypeOneAndAnyTagTextStaysOneValue) {
  auto screen = KPClassViewController::create();
  screen->setViewControllerTitle("a&b");
  // Put into the request unescaped, this text would split at the ampersand: the tag would arrive
  // as "a" and the rest as a second type parameter. Arriving whole, it shows that the tag is
  // escaped on the way out and read back as one value.
  screen->setTagID("a&type=9 b");
  // This flag alone turns label_type from 0, as in the test above, into 1.
  screen->setIsNotFromClassfication(true);
  open(screen);
  ASSERT_TRUE(waitForEveryReply([&] { return _server->calls("get_tag_book.php").size() == 3; }));
  for (const auto& call : _server->calls("get_tag_book.php")) {
    EXPECT_EQ(call.parameter("tag"), "a&type=9 b");
    EXPECT_NE(call.parameter("type"), "9");
    EXPECT_EQ(call.parameter("label_type"), "1");
  }
}

TEST_F(ClassScreensTest, PullingUpPagesToTheEndThenSaysThereIsNoMore) {
  auto screen = KPClassViewController::create();
  screen->setTagID("1");
  open(screen);
  EXPECT_TRUE(ui::testing::tap(find("tab_更新")));
  // Goes just past the tab indicator's animation, so the change of page is over before the list is
  // used.
  advance(ThreeTabPagerController::kIndicatorDuration + 0.05);
  auto latest = page(screen, 1);
  const std::size_t total = booksOfFirstTag(false);
  // A first page holds ten books, or the whole list when the tag has fewer: 7 books give 7, 23
  // give 10.
  ASSERT_TRUE(waitFor([&] { return latest->dataArray().size() == std::min<std::size_t>(10, total); }));
  // Each pull has to make the list longer before the next one starts. If a page adds nothing, the
  // assertion leaves the test, so the loop cannot run on without progress.
  while (latest->dataArray().size() < total) {
    const std::size_t before = latest->dataArray().size();
    pullUp(latest->tableView());
    ASSERT_TRUE(waitFor([&] { return latest->dataArray().size() > before; }));
  }
  // Nothing may still be under way when the requests are counted, or a late one would look as if
  // the last pull had sent it.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  // The other two lists ask on their own time: count this list's asks only.
  const auto asksOfThisList = [&] {
    // The list of calls is kept in a local so that begin and end belong to the same list.
    const auto calls = _server->calls("get_tag_book.php");
    return std::count_if(calls.begin(), calls.end(),
                         [&](const auto& call) { return call.parameter("type") == latest->type(); });
  };
  const auto asked = asksOfThisList();
  pullUp(latest->tableView());
  // The end says so in the footer, and a pull asks nothing more.
  EXPECT_EQ(latest->tableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
  EXPECT_TRUE(ui::testing::showsText(_window, "已经全部加载完毕"));
  EXPECT_EQ(asksOfThisList(), asked);
  EXPECT_EQ(latest->dataArray().size(), total);
}

// A first page can also be the last one. Its four books have to stay in the list, and asking for
// more has to give the "no more" toast without a request.
TEST_F(ClassScreensTest, AFirstPageEndingAtZeroShowsItsBooksAndEndsTheList) {
  // The server's end mark is tried as a number and as text, because the list has to treat both
  // forms as the end.
  for (const Value& end : {Value(0), Value("0")}) {
    SCOPED_TRACE(end.dump());
    _server->router().action(devserver::ServerRole::novel, "MainCategory", "get_tag_book",
                             [end](const devserver::DevRequest&, devserver::ServerContext&) {
                               Value items = Value::array();
                               for (int i = 0; i < 4; ++i) items.push_back(Value{{"bookid", std::to_string(60 + i)}, {"title", "书" + std::to_string(i)}});
                               return devserver::DevReply::success(Value{{"data", items}, {"end", end}});
                             });
    // The second pass would otherwise count the first pass's requests too, and the check for
    // exactly three would not speak of this screen.
    _server->clearCalls();
    auto screen = NVClassViewController::create();
    screen->setViewControllerTitle("都市");
    screen->setTagID("2");
    open(screen);
    auto popular = page(screen, 0);
    ASSERT_TRUE(waitForEveryReply([&] { return popular->dataArray().size() == 4 && callCount("get_tag_book") == 3; }));
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    const auto asked = callCount("get_tag_book");
    // Calls the paging method directly, so the refusal is seen to come from the list itself and
    // does not depend on a pull of the footer.
    popular->requestMoreData();
    EXPECT_TRUE(showsToast("没有更多了"));
    EXPECT_EQ(callCount("get_tag_book"), asked);
    EXPECT_EQ(popular->dataArray().size(), 4u);
    advance(2);
  }
}

TEST_F(ClassScreensTest, TheNovelClassScreenAsksAsTheLoggedInUserAndOpensANovel) {
  // The login comes before the screen is opened, because the three requests go out on opening and
  // have to carry this user's id. The comic screen above, opened without a login, sends no userid.
  logIn("3");
  auto screen = NVClassViewController::create();
  screen->setViewControllerTitle("都市");
  screen->setTagID("1");
  open(screen);
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_tag_book") == 3; }));
  for (const auto& call : _server->calls("get_tag_book")) {
    EXPECT_EQ(call.role, devserver::ServerRole::novel);
    EXPECT_EQ(call.parameter("userid"), "3");
    EXPECT_EQ(call.parameter("label_type"), "0");
  }
  auto latest = page(screen, 1);
  // The update page has its books before its tab is tapped, since a pager's pages load without
  // being chosen.
  ASSERT_TRUE(waitFor([&] { return !latest->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(find("tab_更新")));
  advance(ThreeTabPagerController::kIndicatorDuration + 0.05);
  auto row = std::dynamic_pointer_cast<ClassficationCell>(latest->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isGxClass()) << "the update page shows update times";
  // Calls the table's row handler directly, without a touch; the settle() after it lets the pushed
  // screen arrive before the top of the stack is read.
  latest->didSelectRowAtIndexPath(*latest->tableView(), {0, 0});
  settle();
  EXPECT_TRUE(AppScreens::shared().isNovelDetail(_navigation->topViewController()));
}

TEST_F(ClassScreensTest, TheClassGridShowsEveryTagAndOpensItsClassScreen) {
  auto grid = KPClassficationController::create();
  auto root = FatherViewController::create("漫画");
  show(root);
  // The grid is nested as a child controller and its view as a subview, the way a container screen
  // holds a page. The class screen it opens has to land on the navigation stack of this root.
  root->addChildViewController(grid);
  root->view()->addSubview(grid->view());
  ASSERT_TRUE(waitFor([&] { return !grid->dataArray().empty(); }));
  drain();
  const Value& first = grid->dataArray().front();
  // A picture path may end in a carriage return, which has to be cut off before the path is joined
  // to the host; left in, it would become part of the address.
  EXPECT_EQ(KPClassficationController::pictureURL("http://host/", Value{{"pic_url", "a/b.jpg\r"}}),
            "http://host/a/b.jpg");
  EXPECT_TRUE(shows(foundation::stringValue(first, "labelname")));
  const auto call = _server->lastCall("get_tag_list");
  // Without a login the tag list sends user 0, while the comic class lists leave the parameter
  // out.
  EXPECT_EQ(call.parameter("userid"), "0");
  grid->didSelectItemAtIndexPath(*grid->collectionView(), {0, 0});
  settle();
  auto opened = std::dynamic_pointer_cast<KPClassViewController>(_navigation->topViewController());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->tagID(), foundation::stringValue(first, "label_id"));
  EXPECT_FALSE(opened->isNotFromClassfication());
  // The grid has to take touches after opening a screen, or a reader who comes back could not
  // choose another tag.
  EXPECT_TRUE(grid->collectionView()->isUserInteractionEnabled());
}

// The tile a view of the grid belongs to.
std::shared_ptr<ClassificationCell> tileOf(std::shared_ptr<ui::View> view) {
  // Starts with the view itself and climbs through its superviews, so it works at whatever depth
  // the label lies in the tile. A view outside any tile runs out of superviews and gives null.
  for (; view; view = view->superview()) {
    if (auto tile = std::dynamic_pointer_cast<ClassificationCell>(view)) return tile;
  }
  return nullptr;
}

TEST_F(ClassScreensTest, TheClassGridFillsItsLastRowFromTheLeftWithEachNameUnderItsPicture) {
  // A last row of one tag and of two.
  for (const int count : {7, 8}) {
    // With three tiles to a row, 7 tags leave one in the last row and 8 leave two, the two ways a
    // last row can be left short.
    SCOPED_TRACE(count);
    _server->router().action(devserver::ServerRole::comic, "MainCategory", "get_tag_list",
                             [count](const devserver::DevRequest&, devserver::ServerContext& context) {
                               Value tags = Value::array();
                               for (int i = 1; i <= count; ++i) {
                                 tags.push_back(Value{{"label_id", std::to_string(i)},
                                                      {"labelname", "标签" + std::to_string(i)},
                                                      {"pic_url", "cover/1001.jpg"}});
                               }
                               // The server's own image address goes along as src_host, because
                               // each tag's pic_url is only a path below it.
                               return devserver::DevReply::success(
                                   Value{{"data", tags}, {"src_host", context.imageURL("")}});
                             });
    auto grid = KPClassficationController::create();
    auto root = FatherViewController::create("漫画");
    show(root);
    root->addChildViewController(grid);
    root->view()->addSubview(grid->view());
    ASSERT_TRUE(waitFor([&] { return grid->dataArray().size() == static_cast<std::size_t>(count); }));
    drain();

    const ui::Size tile = ClassificationCell::tileSize(RankingRows::screenWidth());
    const ui::Rect gridArea = ui::testing::visibleRectInRoot(*grid->collectionView());
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      // Tags count from 1 and tiles from 0. The counts stay below ten, so no tag name is the
      // beginning of another and a search by text finds the right one.
      auto name = ui::testing::findByText(_window, "标签" + std::to_string(i + 1));
      ASSERT_TRUE(name);
      auto cell = tileOf(name);
      ASSERT_TRUE(cell);
      const ui::Rect shown = ui::testing::visibleRectInRoot(*cell);
      // Positions are taken relative to the grid, so the bars above it do not matter. Tile 7
      // belongs in column 7 % 3 = 1 and row 7 / 3 = 2: one tile width across and two tile heights
      // down.
      EXPECT_NEAR(shown.x() - gridArea.x(), (i % 3) * tile.width, 0.01);
      EXPECT_NEAR(shown.y() - gridArea.y(), (i / 3) * tile.height, 0.01);
      const ui::Rect picture = ui::testing::visibleRectInRoot(*cell->imageViewBack());
      const ui::Rect label = ui::testing::visibleRectInRoot(*name);
      EXPECT_GE(label.y(), picture.maxY() - 0.01) << "the name stays off the picture";
      EXPECT_LE(label.maxY(), shown.maxY() + 0.01);
    }

    // A real touch on the name of the last tile shows that the label passes its touch on to the
    // tile, and that the short row opens its own tag: id 7 or 8, the same as the count.
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "标签" + std::to_string(count))));
    settle();
    auto opened = std::dynamic_pointer_cast<KPClassViewController>(_navigation->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->tagID(), std::to_string(count));
  }
}

TEST_F(ClassScreensTest, EveryRowKeepsItsLinesInsideTheRow) {
  const struct {
    const char* name;
    // Each case builds its screen through the shared pager type, so one loop can open and measure
    // both kinds.
    std::function<std::shared_ptr<ThreeTabPagerController>()> make;
    int descriptionLines;
  } cases[] = {
      {"comic", [] {
         auto screen = KPClassViewController::create();
         screen->setTagID("1");
         return std::static_pointer_cast<ThreeTabPagerController>(screen);
       }, 2},
      {"novel", [] {
         auto screen = NVClassViewController::create();
         screen->setTagID("1");
         return std::static_pointer_cast<ThreeTabPagerController>(screen);
       }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = open(c.make());
    auto popular = page(screen, 0);
    ASSERT_TRUE(waitFor([&] { return !popular->dataArray().empty(); }));
    drain();
    const auto rows = ui::testing::findAllVisible<ClassficationCell>(popular->tableView());
    // Without this check a table with no visible rows would pass, since the loop below would have
    // nothing to measure.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
      const ui::Rect bounds = row->bounds();
      // A label's frame is given in its superview's coordinates. The lines can only be compared
      // with each other and with the row once they are all converted into the row's own space.
      const auto inRow = [&](const std::shared_ptr<ui::Label>& label) {
        return label->superview()->convertRect(label->frame(), row.get());
      };
      ASSERT_FALSE(row->descriptionLabel()->text().empty());
      EXPECT_EQ(row->descriptionLabel()->numberOfLines(), c.descriptionLines);
      const ui::Rect description = inRow(row->descriptionLabel());
      // The label must be tall enough for all its lines: two lines of a font 14 points high need
      // 28. The 0.01 allows for rounding.
      EXPECT_GE(description.height(), c.descriptionLines * row->descriptionLabel()->font().lineHeight() - 0.01);
      // From here the order is checked from the bottom up: description under views, views under
      // author, author under title, with no overlap between neighbours.
      EXPECT_GE(description.y(), inRow(row->viewsLabel()).maxY());
      EXPECT_GE(inRow(row->viewsLabel()).y(), inRow(row->authorLabel()).maxY());
      EXPECT_GE(inRow(row->authorLabel()).y(), inRow(row->titleLabel()).maxY());
      EXPECT_LE(description.maxY(), bounds.maxY() + 0.01) << row->descriptionLabel()->text();
    }
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(ClassScreensTest, TheTagListsDropDownFilterAsksOnlyForANewFilter) {
  auto list = SeacherListViewController::create();
  list->setTagWayStr("2");
  list->setNameStr("热血");
  list->setTagNumber(1);
  open(list);
  ASSERT_TRUE(waitFor([&] { return !list->searchListArray().empty(); }));
  drain();
  auto panel = list->filterPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isOpen());
  // Taken after the first load has drained, so it is the base for the checks below: a new filter
  // adds exactly one request, and a repeated one adds none.
  const std::size_t asked = _server->calls("get_tag_book.php").size();

  ASSERT_TRUE(ui::testing::tap(find("tagFilterButton")));
  advance(TagFilterPanel::kAnimationDuration + 0.01);
  EXPECT_TRUE(panel->isOpen());
  // Open on a 375-point screen: from three quarters across, a quarter wide,
  // a third of the width less 5 high.
  EXPECT_EQ(panel->frame(), ui::Rect(281.25, 0, 93.75, 120));
  ASSERT_TRUE(ui::testing::tap(find("tagFilter.人气")));
  advance(TagFilterPanel::kAnimationDuration + 0.01);
  EXPECT_FALSE(panel->isOpen());
  ASSERT_TRUE(waitForEveryReply([&] { return _server->calls("get_tag_book.php").size() == asked + 1; }));
  const auto call = _server->lastCall("get_tag_book.php");
  EXPECT_EQ(call.parameter("type"), "1");
  // A new filter starts its list from the beginning and does not go on from where the old one had
  // paged to.
  EXPECT_EQ(call.parameter("start"), "0");
  EXPECT_EQ(call.parameter("label_type"), "0");
  EXPECT_EQ(list->filterType(), "1");
  EXPECT_TRUE(shows("人气"));

  // The filter already shown sends nothing; the button closes an open panel.
  ASSERT_TRUE(ui::testing::tap(find("tagFilterButton")));
  advance(TagFilterPanel::kAnimationDuration + 0.01);
  ASSERT_TRUE(ui::testing::tap(find("tagFilter.人气")));
  advance(TagFilterPanel::kAnimationDuration + 0.01);
  // The panel closed itself after the choice, so this tap opens it again and the next one closes
  // it without a choice.
  ASSERT_TRUE(ui::testing::tap(find("tagFilterButton")));
  advance(TagFilterPanel::kAnimationDuration + 0.01);
  ASSERT_TRUE(ui::testing::tap(find("tagFilterButton")));
  advance(TagFilterPanel::kAnimationDuration + 0.01);
  EXPECT_FALSE(panel->isOpen());
  drain();
  EXPECT_EQ(_server->calls("get_tag_book.php").size(), asked + 1);
}

TEST_F(ClassScreensTest, TheRecommendationsHeaderScrollsAwayWithTheRows) {
  auto list = SeacherListViewController::create();
  list->setTagWayStr("1");
  // A search text that matches no book, because the recommendations stand in for an empty result.
  list->setSearchStr("没有这本书");
  open(list);
  // The result table can still be null while the search is under way, so it is tested before its
  // array is read.
  ASSERT_TRUE(waitFor([&] { return list->searchResultTV() && !list->searchResultTV()->privateRecommendArray().empty(); }));
  drain();
  auto table = list->searchResultTV();
  EXPECT_TRUE(shows("您可能感兴趣的漫画"));
  // The top inset follows the scroll and stops at 40: an offset of 20 gives -20, and an offset of
  // 100 gives -40, not -100. The negative inset lets the header leave the screen where it would
  // otherwise stay pinned at the top.
  const struct {
    double offset;
    double inset;
  } cases[] = {{20, -20}, {100, -40}};
  for (const auto& c : cases) {
    ui::testing::scrollTo(table, {0, c.offset});
    EXPECT_DOUBLE_EQ(table->contentInset().top, c.inset) << c.offset;
  }
}

TEST_F(ClassScreensTest, TileSizesFollowTheScreenWidth) {
  // On a 375-point screen the height is the width plus 25 points. Three widths make 363.54, so a
  // row of three fits with 11.46 to spare.
  const ui::Size size = ClassificationCell::tileSize(375);
  EXPECT_NEAR(size.width, 121.18, 0.01);
  EXPECT_NEAR(size.height, 146.18, 0.01);
}

TEST_F(ClassScreensTest, AClassPageRendersToAPicture) {
  auto screen = KPClassViewController::create();
  screen->setViewControllerTitle("热血");
  screen->setTagID("1");
  open(screen);
  auto popular = page(screen, 0);
  ASSERT_TRUE(waitFor([&] { return !popular->dataArray().empty(); }));
  // A second of animation time passes before the picture is taken, so that it does not catch the
  // screen in the middle of a change. The test asks only that a picture is written; it compares it
  // with no other.
  advance(1);
  drain();
  const auto path = _sandbox.path("class-page.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "ranking-class-page.png");
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
