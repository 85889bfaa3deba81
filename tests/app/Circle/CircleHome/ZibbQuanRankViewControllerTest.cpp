// The circle rank screen driven as a user drives it, against the stand-in
// servers: the joined circles with their place and gap over this week's
// rank, "查看更多" adding the next joined page and collapsing, the rank
// paged to its end, rows opening their circle, the logged-out screen, and a
// picture. The rank row is checked by its two modes.
#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Circle/CircleHome/CircleHomeViewController.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/ZibbQuanRankTableViewCell.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/AppStandInServers.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/RequestRouter.h"

namespace circle_rank_test {

using foundation::Value;

class ZibbQuanRankViewControllerTest : public plazatest::PlazaFixture {
 protected:
  std::shared_ptr<ZibbQuanRankViewController> open(const std::string& viewer) {
    // Logging in comes before the screen is created, so its first requests already go out for this
    // viewer. An empty viewer leaves the session logged out.
    if (!viewer.empty()) apptest::logIn(viewer);
    auto screen = ZibbQuanRankViewController::create();
    // Under an opaque bar, as the app's.
    _navigation = ui::NavigationController::create(screen);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
    // The rank loads with or without a login, so it is the list to wait for. It says nothing about
    // the joined list, which the wait for an empty request queue covers. These are EXPECTs because
    // gtest's ASSERT macros can't be used in a function that returns a value; after a timeout the
    // screen is still returned.
    EXPECT_TRUE(waitFor([&] { return !screen->rankListArr().empty(); }));
    EXPECT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    return screen;
  }
  std::shared_ptr<ZibbQuanRankTableViewCell> row(const std::shared_ptr<ZibbQuanRankViewController>& screen,
                                                 long section, long index) {
    // The cast gives null if the cell at that place is of another type.
    return std::dynamic_pointer_cast<ZibbQuanRankTableViewCell>(
        ui::testing::showRow(screen->tableView(), {section, index}));
  }
};

TEST_F(ZibbQuanRankViewControllerTest, JoinedCirclesShowTheirGapAndPageOnceMore) {
  // User 301 joined all six circles: three show, "查看更多" brings the rest.
  auto screen = open("301");
  EXPECT_TRUE(shows("圈子排行"));
  EXPECT_EQ(_server->lastCall("get_circle_rank").parameter("map_type"), "2");
  EXPECT_EQ(_server->lastCall("get_join_circle_list").parameter("start"), "0");
  ASSERT_EQ(screen->myJoinArr().size(), 3u);
  auto table = screen->tableView();
  EXPECT_EQ(table->numberOfRowsInSection(0), 3);
  EXPECT_TRUE(shows("我加入的圈子"));
  EXPECT_TRUE(shows("本周排行"));
  // The header is 44 high here, below a filled joined section, but 34 when the viewer is logged
  // out and section 0 is empty.
  EXPECT_DOUBLE_EQ(screen->heightForHeaderInSection(*table, 1), 44);
  EXPECT_DOUBLE_EQ(screen->heightForFooterInSection(*table, 0), 34);
  // While "查看更多" follows the third row, that row has no underline. Once the list has grown, the
  // same row gets its line back.
  EXPECT_TRUE(row(screen, 0, 2)->underlineView()->isHidden());
  EXPECT_FALSE(row(screen, 0, 1)->underlineView()->isHidden());
  // The first joined row: "同人绘画圈" leads the week.
  auto first = row(screen, 0, 0);
  EXPECT_EQ(first->cricleName()->text(), "同人绘画圈");
  EXPECT_EQ(first->zibbPiaoChaLabel()->text(), "暂为本周第一");
  EXPECT_FALSE(first->rankImageView()->isHidden());
  auto second = row(screen, 0, 1);
  // rfind with position 0 tests for a prefix: it can only match at the very start. The number of
  // votes after it depends on the server's data and is left open.
  EXPECT_EQ(second->zibbPiaoChaLabel()->text().rfind("离上一名差", 0), 0u);

  // The pictures load on their own, so rendering before they arrive would leave them out of the
  // snapshot.
  ASSERT_TRUE(waitForPictures());

  const auto path = _sandbox.path("circle-rank.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("同人绘画圈"));
  EXPECT_TRUE(testsupport::seesText("暂为本周第一"));
  EXPECT_TRUE(testsupport::seesText("查看更多"));
  ui::testing::keepScreenshot(path, "circle-rank");

  ASSERT_TRUE(ui::testing::tap(find("circleRankSeeMore")));
  ASSERT_TRUE(waitFor([&] { return screen->myJoinArr().size() == 6; }));
  drain();
  // The next page starts at the number of circles already held: three were shown, so start is 3.
  EXPECT_EQ(_server->lastCall("get_join_circle_list").parameter("start"), "3");
  EXPECT_DOUBLE_EQ(screen->heightForFooterInSection(*table, 0), 0.01);
  EXPECT_FALSE(find("circleRankSeeMore"));
  EXPECT_FALSE(row(screen, 0, 2)->underlineView()->isHidden());
  // The sixth row ends the section and still has its line, so the underline does not simply follow
  // being last.
  EXPECT_FALSE(row(screen, 0, 5)->underlineView()->isHidden());
}

TEST_F(ZibbQuanRankViewControllerTest, TheRankPagesToItsEndAndRowsOpenTheirCircle) {
  // User 101 joined three circles: no "查看更多", the last row has no line.
  auto screen = open("101");
  ASSERT_EQ(screen->myJoinArr().size(), 3u);
  EXPECT_FALSE(find("circleRankSeeMore"));
  EXPECT_DOUBLE_EQ(screen->heightForFooterInSection(*screen->tableView(), 0), 0.01);
  ASSERT_EQ(screen->rankListArr().size(), 6u);
  // Rows count from 0, so index 3 is place 4, which shows its number in place of a picture.
  auto place4 = row(screen, 1, 3);
  EXPECT_TRUE(place4->rankImageView()->isHidden());
  EXPECT_EQ(place4->rankLabel()->text(), "4");
  EXPECT_TRUE(place4->zibbPiaoChaLabel()->isHidden());
  // Without a gap text below it, the name takes the full 83.5; in a joined row it starts at 26.
  EXPECT_DOUBLE_EQ(place4->cricleName()->frame().height(), 83.5);

  // The whole rank came in one page: the footer says so, and a pull asks
  // for nothing.
  drain();
  EXPECT_EQ(screen->tableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
  // Counted before the scroll, so an equal count afterwards shows that reaching the bottom sent no
  // request.
  const std::size_t asked = callCount("get_circle_rank");
  // Laying out first brings contentSize up to date before it is used as the scroll target.
  screen->tableView()->layoutIfNeeded();
  ASSERT_TRUE(ui::testing::scrollTo(screen->tableView(), {0, screen->tableView()->contentSize().height}));
  drain();
  EXPECT_EQ(callCount("get_circle_rank"), asked);
  EXPECT_EQ(screen->rankListArr().size(), 6u);

  for (const long section : {0L, 1L}) {
    const auto& list = section == 0 ? screen->myJoinArr() : screen->rankListArr();
    const std::string circle = foundation::stringValue(list[1], "circle_id");
    ASSERT_TRUE(ui::testing::selectRow(screen->tableView(), {section, 1}));
    settle();
    auto page = std::dynamic_pointer_cast<PlazaPersonPageTableVC>(_navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->plazaid(), circle);
    // Popping without animation puts the rank screen back on top before the next section's row is
    // selected.
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(ZibbQuanRankViewControllerTest, ALaterRankPageAppendsAndTheLastSaysNoMore) {
  // The stand-in's rank in pages of four.
  auto& router = _server->router();
  // The original handler is fetched before its action is registered anew, and the lambda keeps its
  // own copy to call. All this has to happen before open, which sends the first rank request.
  auto rank = router.actionHandler(devserver::ServerRole::comic, "Plaza_2_9/PlazaHitRankings", "get_circle_rank");
  ASSERT_TRUE(rank);
  router.action(devserver::ServerRole::comic, "Plaza_2_9/PlazaHitRankings", "get_circle_rank",
                [rank](const devserver::DevRequest& request, devserver::ServerContext& context) {
                  devserver::DevReply reply = rank(request, context);
                  Value data = foundation::dictValue(foundation::parseJSON(reply.body).value_or(Value::object()), "data");
                  const bool first = request.param("start") == "0";
                  Value page = Value::array();
                  const Value& all = foundation::arrayValue(data, "data");
                  // Keeps at most four entries of the original reply. For start 0 its six become
                  // four; for start 4 only the remaining two are left.
                  for (std::size_t n = 0; n < all.size() && page.size() < 4; ++n) page.push_back(all[n]);
                  data["data"] = page;
                  // The end value comes back as the next request's start, so "4" leads to the
                  // second page, while "0" marks the last one.
                  data["end"] = first ? "4" : "0";
                  return devserver::DevReply::success(data);
                });
  auto screen = open("101");
  ASSERT_EQ(screen->rankListArr().size(), 4u);
  pullUp(screen->tableView(), "get_circle_rank");
  EXPECT_EQ(_server->lastCall("get_circle_rank").parameter("start"), "4");
  ASSERT_EQ(screen->rankListArr().size(), 6u);
  EXPECT_TRUE(showsToast("没有更多了"));
  EXPECT_EQ(screen->tableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
  // Places run on across pages: index 1 of the second page is place 6, not 2.
  EXPECT_EQ(row(screen, 1, 5)->rankLabel()->text(), "6");
}

TEST_F(ZibbQuanRankViewControllerTest, LoggedOutShowsOnlyTheWeek) {
  auto screen = open("");
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_FALSE(shows("我加入的圈子"));
  EXPECT_DOUBLE_EQ(screen->heightForHeaderInSection(*screen->tableView(), 0), 0.01);
  EXPECT_DOUBLE_EQ(screen->heightForHeaderInSection(*screen->tableView(), 1), 34);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 6);
}

TEST_F(ZibbQuanRankViewControllerTest, TheCircleTabsMoreButtonOpensIt) {
  apptest::logIn("101");
  auto home = CircleHomeViewController::create();
  show(home);
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  ASSERT_TRUE(ui::testing::tap(find("circleRankMore")));
  // Lets the push finish, so that the top controller read next is the one just opened.
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<ZibbQuanRankViewController>(_navigation->topViewController()));
}

// One cell passes through three states without being recreated, so anything left over from the
// state before would fail a check.
TEST(ZibbQuanRankTableViewCellTest, AReusedRowSwitchesModes) {
  auto cell = ZibbQuanRankTableViewCell::create();
  // In joined mode (true) the place comes from rank_num and the gap from count, so 5 and 12 give
  // "5" and a gap of 12. In rank mode (false) the place is read from id.
  cell->refreshUIByisShowZibbPiaoCha(true, Value{{"rank_num", "5"}, {"count", "12"}, {"circle_name", "圈"}, {"ticket_num", "40"}},
                                     "http://127.0.0.1/");
  EXPECT_EQ(cell->rankLabel()->text(), "5");
  EXPECT_FALSE(cell->rankLabel()->isHidden());
  EXPECT_TRUE(cell->rankImageView()->isHidden());
  EXPECT_EQ(cell->zibbPiaoChaLabel()->text(), "离上一名差12Zibb票");
  EXPECT_DOUBLE_EQ(cell->cricleName()->frame().y(), 26);
  EXPECT_EQ(cell->zibbPiaoNumLabel()->text(), "40");
  EXPECT_EQ(cell->zibbPiaoLabel()->text(), "Zibb票");

  cell->refreshUIByisShowZibbPiaoCha(false, Value{{"id", "2"}, {"circle_name", "圈"}, {"ticket_num", "80"}}, "");
  EXPECT_TRUE(cell->zibbPiaoChaLabel()->isHidden());
  EXPECT_FALSE(cell->rankImageView()->isHidden());
  EXPECT_TRUE(cell->rankLabel()->isHidden());
  EXPECT_DOUBLE_EQ(cell->cricleName()->frame().y(), 0);
  EXPECT_DOUBLE_EQ(cell->cricleName()->frame().height(), 83.5);

  // An id of 0 gets no picture and falls back to the number label, which the previous refresh had
  // hidden.
  cell->refreshUIByisShowZibbPiaoCha(false, Value{{"id", "0"}}, "");
  EXPECT_FALSE(cell->rankLabel()->isHidden());
  EXPECT_EQ(cell->rankLabel()->text(), "0");
}

}  // namespace circle_rank_test
