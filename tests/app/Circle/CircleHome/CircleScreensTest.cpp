// The circle screens driven as a user drives them, against the stand-in
// servers: the circle tab with its hot posts and my circles, paging, praise
// from a row, deleting an own post, a tag's posts, a circle page with
// joining and signing in, and the circle messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleHome/CircleCountText.h"
#include "app/Circle/CircleHome/CircleHomeViewController.h"
#include "app/Circle/CircleHome/CirclePostListViewController.h"
#include "app/Circle/CircleHome/CricleHotViewController.h"
#include "app/Circle/CircleHome/CricleTableViewCell.h"
#include "app/Circle/CircleHome/CricleViewController.h"
#include "app/Circle/CircleHome/MyWorksViewController.h"
#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaAnnouncementCell.h"
#include "app/Circle/CircleHome/PlazaPersonPageCover.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleHome/TagsListViewController.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListFrameModel.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListModel.h"
#include "app/Circle/CircleHome/ZibbQuanCommentListViewController.h"
#include "app/Circle/CircleHome/ZibbQuanCommentTableViewCell.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/General/Views/ZYButton.h"
#include "app/Shared/Messages/MessageCenter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/AppStandInServers.h"
#include "testing/HeldAction.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/RequestRouter.h"

namespace {

// One action serves several lists. The hot posts ask for it with type hot_works_list, my posts
// with user_works_list, and the circle page pages through it with start. Call counts for it
// therefore add up the requests of whichever lists are open.
constexpr const char* kPosts = "get_plaza_works_list";

class CircleScreensTest : public plazatest::PlazaFixture {
 protected:
  // MessageCenter is shared by the whole process, so an unread count set in one test would still
  // be there in the next. A derived destructor runs before its base's, so the reset comes before
  // PlazaFixture is taken down.
  ~CircleScreensTest() override { MessageCenter::resetForTesting(); }

  // Brings the tab to a known start: the first 10 hot posts and the 4 banners are in and pending
  // work is drained. A test that needs a user logs in before calling this, so that the tab starts
  // out with that login.
  std::shared_ptr<CricleViewController> openTab() {
    auto tab = CricleViewController::create();
    show(tab);
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. A failed wait is recorded, and the helper goes on.
    EXPECT_TRUE(waitFor([&] { return tab->hotPage() && tab->hotPage()->posts().size() == 10; }));
    EXPECT_TRUE(waitFor([&] { return tab->hotPage()->bannerArr().size() == 4; }));
    drain();
    return tab;
  }
  // Lays the table out first, so that the cells match its current rows and offset. The result is
  // null when the table gives no cell for the row or one of another class, so callers test it
  // before use.
  std::shared_ptr<PlazaAnnouncementCell> row(const std::shared_ptr<ui::TableView>& table, long index, long section = 0) {
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<PlazaAnnouncementCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(index, section)));
  }
  void pullDown(const std::shared_ptr<ui::ScrollView>& list, const std::string& action) {
    const std::size_t before = callCount(action);
    list->refreshHeader()->beginRefreshing();
    advance(1);
    ASSERT_TRUE(waitForCalls(action, before + 1));
    ASSERT_TRUE(waitFor([&] { return !list->refreshHeader()->isRefreshing(); }));
    drain();
  }
};

TEST_F(CircleScreensTest, TheTabShowsHotPostsAndSwitchesToMyCircles) {
  auto tab = openTab();
  auto hot = tab->hotPage();
  EXPECT_EQ(_server->lastCall(kPosts).parameter("type"), "hot_works_list");
  auto first = row(hot->tableView(), 0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->fromThi()->isHidden());
  // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
  // check. The same text further inside the label would give npos, not 0.
  EXPECT_EQ(first->fromThi()->text().rfind("来自", 0), 0u);
  // Logged out, every row offers a report, none a delete.
  EXPECT_EQ(first->delOrRepOrAdministerBtn()->title(), "举报");

  ASSERT_TRUE(ui::testing::tap(tab->zibbQuanButton()));
  EXPECT_EQ(tab->index(), 1);
  EXPECT_TRUE(tab->zibbQuanButton()->isSelected());
  // The two pages lie side by side in one scroll view, so page 1 starts exactly one view width to
  // the right and page 0 at offset 0.
  EXPECT_DOUBLE_EQ(tab->scrollView()->contentOffset().x, tab->scrollView()->bounds().width());
  ASSERT_TRUE(waitFor([&] { return find("circleLoginNotice") != nullptr; }));
  EXPECT_TRUE(shows("登录后开启圈子之旅"));
  // The rank strip loads logged out too.
  ASSERT_TRUE(waitFor([&] { return find("circleRank0") && !find("circleRank0")->isHidden(); }));

  ASSERT_TRUE(ui::testing::tap(tab->hotButton()));
  EXPECT_EQ(tab->index(), 0);
  EXPECT_DOUBLE_EQ(tab->scrollView()->contentOffset().x, 0);
}

// A joined circle's badge of new posts: hidden at none, one digit in the
// round badge, from 10 (and "99+") the wide one.
TEST(CricleTableViewCellTest, TheBadgeWidensFromTen) {
  // The count is text, not a number, because "99+" has to pass through as it is. The "0" case
  // still expects a width of 20: a hidden badge keeps the round badge's frame.
  struct Case {
    const char* upNum;
    bool hidden;
    double width;
  };
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  for (const Case& c : {Case{"0", true, 20}, Case{"1", false, 20}, Case{"9", false, 20}, Case{"10", false, 40},
                        Case{"11", false, 40}, Case{"99+", false, 40}}) {
    SCOPED_TRACE(c.upNum);
    auto cell = CricleTableViewCell::create();
    cell->refreshUIByCdn("", foundation::Value{{"cid", "801"}, {"name", "同人圈"}, {"head", ""}, {"up_num", c.upNum}});
    const auto badge = cell->messageLabel()->frame();
    EXPECT_EQ(cell->messageLabel()->isHidden(), c.hidden);
    EXPECT_DOUBLE_EQ(badge.width(), c.width);
    // The wide badge ends 16 from the screen's edge, the round one 26. Both thus share a centre 36
    // from the edge: 26 + 20/2 for the round one and 16 + 40/2 for the wide one.
    EXPECT_DOUBLE_EQ(badge.maxX(), screenWidth - 16 - (c.width == 20 ? 10 : 0));
    // The name stops before the badge.
    EXPECT_DOUBLE_EQ(cell->cricleName()->frame().maxX(), badge.x() - 16);
    // The text is compared only where the badge can be seen. It must equal the served string
    // unchanged, so "99+" stays "99+" and is not turned into a number.
    if (!c.hidden) {
      EXPECT_EQ(cell->messageLabel()->text(), c.upNum);
    }
  }
}

// Opening a joined circle from the list clears that row's badge only.
TEST_F(CircleScreensTest, OpeningAJoinedCircleClearsItsBadge) {
  apptest::logIn("101");
  auto tab = openTab();
  ASSERT_TRUE(ui::testing::tap(tab->zibbQuanButton()));
  auto circles = tab->circlesPage();
  auto table = circles->cricleTableView();
  // Two rows are the least this test can do with: row 0 is opened, and row 1 shows that its
  // neighbour's badge is left alone.
  ASSERT_TRUE(waitFor([&] { return table->numberOfRowsInSection(0) >= 2; }));
  // With no request left under way, a late reply cannot reload the table and change the badges
  // between the checks below.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  // Looks the label up afresh at each call, because a reload may put another cell in the row. The
  // braces of IndexPath take section then row, while IndexPath::forRow takes the row first.
  const auto badge = [&](long index) {
    auto cell = std::dynamic_pointer_cast<CricleTableViewCell>(ui::testing::showRow(table, ui::IndexPath{0, index}));
    return cell ? cell->messageLabel() : nullptr;
  };
  ASSERT_TRUE(badge(0) && badge(1));
  ASSERT_FALSE(badge(0)->isHidden());
  ASSERT_FALSE(badge(1)->isHidden());
  // Keeps the second badge's text as a string of its own, to compare after the tap, when the label
  // itself may have been filled again.
  const std::string other = badge(1)->text();
  auto first = std::dynamic_pointer_cast<CricleTableViewCell>(ui::testing::showRow(table, ui::IndexPath{0, 0}));
  ASSERT_TRUE(ui::testing::tap(first->cricleName()));
  settle();
  auto opened = std::dynamic_pointer_cast<PlazaPersonPageTableVC>(_navigation->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_TRUE(badge(0)->isHidden());
  EXPECT_FALSE(badge(1)->isHidden());
  EXPECT_EQ(badge(1)->text(), other);
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
}

// "我的" when one of its lists did not come: the failure with the server's
// words in that list's place (never "no joined circles"), and a tap there
// brings the list. When neither came the page's own failure shows.
TEST_F(CircleScreensTest, MyCirclesSayInPlaceWhenAListDidNotCome) {
  constexpr const char* kWords = "圈子服务维护中";
  // One way of failing: the actions the server refuses, the id of the view whose tap asks again,
  // and a check that the wanted list is there afterwards.
  struct Case {
    std::vector<std::string> broken;
    const char* retryId;
    std::function<bool(CircleHomeViewController&)> content;
  };
  // One failed list puts a retry in its own section, while two give the single page-wide picture.
  // The rank check captures this because find belongs to the fixture; the others need only the
  // page handed to them.
  const Case cases[] = {
      {{"get_circle_user"}, "sectionRetry.joined",
       [](CircleHomeViewController& page) { return page.cricleTableView()->numberOfRowsInSection(0) >= 2; }},
      {{"get_circle_rank"}, "sectionRetry.rank",
       [this](CircleHomeViewController&) { return find("circleRank0") && !find("circleRank0")->isHidden(); }},
      {{"get_circle_user", "get_circle_rank"}, "netErrorPicture",
       [](CircleHomeViewController& page) { return page.cricleTableView()->numberOfRowsInSection(0) >= 2; }},
  };
  apptest::logIn("101");
  for (const Case& broken : cases) {
    SCOPED_TRACE(broken.broken.size() == 2 ? "both" : broken.broken.front());
    for (const auto& knob : broken.broken) {
      // The settings are keyed by action name, so get_circle_user is refused through
      // get_circle_user.refuse. They are in place before the tab is made, which means its very
      // first requests already meet the refusal.
      _server->context().setSetting(knob + ".refuse", "5");
      _server->context().setSetting(knob + ".refuseMsg", kWords);
    }
    // Each case gets a new tab, so lists loaded by the retry of the case before cannot hide a
    // failure in this one.
    auto tab = CricleViewController::create();
    show(tab);
    ASSERT_TRUE(ui::testing::tap(tab->zibbQuanButton()));
    ASSERT_TRUE(waitForRequests());
    // This holds in all three cases. A refused list is not an empty one, and when only the rank
    // fails, user 101's joined circles are there.
    EXPECT_FALSE(find("circleNoJoined"));
    // A contains match leaves the page free to put words of its own around the server's message.
    EXPECT_TRUE(ui::testing::showsText(_window, kWords, ui::testing::TextMatch::contains));
    auto retry = find(broken.retryId);
    ASSERT_TRUE(retry);
    // The refusals are lifted before the tap, so the retry's request can succeed. It also leaves
    // the next case with only the refusals it sets itself.
    for (const auto& knob : broken.broken) {
      _server->context().clearSetting(knob + ".refuse");
      _server->context().clearSetting(knob + ".refuseMsg");
    }
    ASSERT_TRUE(ui::testing::tap(retry));
    ASSERT_TRUE(waitForRequests());
    EXPECT_TRUE(broken.content(*tab->circlesPage()));
    // All three failure views are looked for whichever case ran, so a retry that merely swaps one
    // kind of failure for another does not pass.
    EXPECT_FALSE(find("sectionRetry.joined"));
    EXPECT_FALSE(find("sectionRetry.rank"));
    EXPECT_FALSE(find("netErrorPicture"));
  }
}

TEST_F(CircleScreensTest, TheRedPointFollowsTheUnreadCount) {
  auto tab = openTab();
  // The tab's own question about unread comments has to be answered first. A reply arriving later
  // could change the count after the test has set it.
  ASSERT_TRUE(waitForCalls("get_comment_new_state", 1));
  drain();
  // Starting from an explicit 0 makes the next step a real change from 0 to 3. Nothing is waited
  // for between set and check, so the red point has to follow within the call to set.
  MessageCenter::sharedMessageCenter().plazaCommentNum().set(0);
  EXPECT_TRUE(tab->redView()->isHidden());
  MessageCenter::sharedMessageCenter().plazaCommentNum().set(3);
  EXPECT_FALSE(tab->redView()->isHidden());
  MessageCenter::sharedMessageCenter().plazaCommentNum().set(0);
  EXPECT_TRUE(tab->redView()->isHidden());

  // Logged out, the message button asks for a login and leaves the point.
  MessageCenter::sharedMessageCenter().plazaCommentNum().set(2);
  ASSERT_TRUE(ui::testing::tap(find("circleMessageButton")));
  settle();
  // Only the fact that some other screen came on top is checked. The count of 2 has to survive the
  // tap, because no messages were read.
  EXPECT_NE(_navigation->topViewController(), tab);
  EXPECT_FALSE(tab->redView()->isHidden());
}

TEST_F(CircleScreensTest, HotPostsPageUntilTheLastPageAndRenderToAPicture) {
  auto tab = openTab();
  auto hot = tab->hotPage();
  auto table = hot->tableView();
  // Matches the 10 posts openTab has waited for, so the first pull is measured against the real
  // start.
  std::size_t shown = 10;
  while (table->refreshFooter()->state() != ui::RefreshState::noMoreData) {
    pullUp(table, kPosts);
    // A pull may end in either of two ways. With pages of 10 and 40 posts in all, the pulls reach
    // 20, 30 and 40, and one more brings nothing and only changes the footer. Waiting for growth
    // alone would fail on that last pull.
    ASSERT_TRUE(waitFor([&] { return hot->posts().size() > shown || table->refreshFooter()->state() == ui::RefreshState::noMoreData; }));
    shown = hot->posts().size();
    // A limit for the loop: if the server kept handing out pages without an end, the test would
    // stop here instead of running on.
    ASSERT_LT(shown, 200u);
  }
  EXPECT_TRUE(showsToast("没有更多了"));
  // More than 30 posts means the list grew well past its first 10, so the loop did not end on an
  // early "no more data".
  EXPECT_GT(shown, 30u);

  // The pulls have left the list at its end. The picture is taken from the top, and only once the
  // images there have arrived.
  table->setContentOffset({0, 0});
  table->layoutIfNeeded();
  ASSERT_TRUE(waitForPictures());
  const auto path = _sandbox.path("circle-tab.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(path, "circle-tab");
  // Back at the top, the first post shows its writer.
  auto first = row(table, 0);
  ASSERT_TRUE(first);
  EXPECT_TRUE(testsupport::seesText(first->nameLabel()->text()));
}

// A next page reloads the list: the rows shown keep their cells with their
// pictures and tool bars (nothing in them is drawn afresh), and show the
// counts their posts have now.
TEST_F(CircleScreensTest, ANextPageKeepsTheRowsShownAsTheyAre) {
  auto tab = openTab();
  auto hot = tab->hotPage();
  auto table = hot->tableView();
  // At the end of the list, the next page on its way, held until the posts
  // shown have new counts.
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  // The hold is set after openTab, so the first page came through freely and only the next request
  // for posts waits at the gate.
  ASSERT_TRUE(testsupport::holdAction(_server->router(), devserver::ServerRole::comic, "Plaza_2_9/PlazaWorks", kPosts, gate));
  const std::size_t asked = callCount(kPosts);
  const std::size_t firstPage = hot->posts().size();
  table->layoutIfNeeded();
  // The furthest offset at which the list comes to rest. Content of 3000, a bottom inset of 50 and
  // a height of 700 give 2350, and the scroll then goes to 2410. The max keeps a list shorter than
  // its view from giving a negative offset.
  const double end = std::max(0.0, table->contentSize().height + table->contentInset().bottom - table->bounds().height());
  ASSERT_TRUE(ui::testing::scrollTo(table, {0, end + 60}));
  table->layoutIfNeeded();
  // Holds shared pointers, so the old cells and views stay alive through the reload. A new view
  // therefore cannot take an old one's address, and equal pointers later mean the same object.
  struct Shown {
    long row;
    std::shared_ptr<PlazaAnnouncementCell> cell;
    std::shared_ptr<ui::View> album;
    std::shared_ptr<ui::View> toolBar;
  };
  std::vector<Shown> shown;
  for (const auto& path : table->indexPathsForVisibleRows()) {
    auto cell = row(table, path.row);
    ASSERT_TRUE(cell);
    shown.push_back({path.row, cell, cell->albumView(), cell->bottomToolView()});
  }
  ASSERT_GT(shown.size(), 1u);
  // Changes the posts behind the cells without telling the cells. The labels can show the new
  // counts only if the reload fills the kept cells again.
  for (const auto& before : shown) before.cell->plazaModel()->praise += 5;
  // Opening the gate only now puts the reply, and the reload it causes, after the changed counts.
  gate->open();

  ASSERT_TRUE(waitForCalls(kPosts, asked + 1));
  // Both halves are needed: the new posts are in the list, and the footer has finished, so the
  // table is no longer in the middle of its refresh.
  ASSERT_TRUE(waitFor([&] { return hot->posts().size() > firstPage && !table->refreshFooter()->isRefreshing(); }));
  drain();
  std::size_t kept = 0;
  for (const auto& before : shown) {
    auto cell = row(table, before.row);
    // A row that has no cell after the reload cannot be compared and is passed over. The count of
    // kept rows, checked after the loop, stops the test from passing with nothing compared.
    if (!cell) continue;
    ++kept;
    EXPECT_EQ(cell, before.cell) << before.row;
    EXPECT_EQ(cell->albumView(), before.album) << before.row;
    EXPECT_EQ(cell->bottomToolView(), before.toolBar) << before.row;
    // The expected text goes through the same formatter as the row, so the check does not depend
    // on how a large count is written.
    EXPECT_EQ(cell->praiseCountLabel()->text(), CircleCountText::countText(cell->plazaModel()->praise)) << before.row;
  }
  EXPECT_GT(kept, 1u);
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(CircleScreensTest, APraiseFromARowCountsOnceAndTakesBack) {
  apptest::logIn("102");
  auto tab = openTab();
  auto first = row(tab->hotPage()->tableView(), 0);
  ASSERT_TRUE(first);
  // The post itself is kept, because the test waits on its count. The cell's button and label are
  // then read without fetching the row again, so the shown cell has to update in place.
  const auto post = first->plazaModel();
  const std::int64_t before = post->praise;
  ASSERT_FALSE(first->praiseButton()->isSelected());
  ASSERT_TRUE(ui::testing::tap(first->praiseButton()));
  ASSERT_TRUE(waitFor([&] { return post->praise == before + 1; }));
  EXPECT_TRUE(first->praiseButton()->isSelected());
  EXPECT_EQ(first->praiseCountLabel()->text(), std::to_string(before + 1));
  EXPECT_EQ(_server->lastCall("praise").parameter("tid"), post->idStr);

  ASSERT_TRUE(ui::testing::tap(first->praiseButton()));
  // The count has to return to exactly its starting value. With 7 praises the two taps give 8 and
  // then 7; a second praise would give 9.
  ASSERT_TRUE(waitFor([&] { return post->praise == before; }));
  EXPECT_FALSE(first->praiseButton()->isSelected());
}

TEST_F(CircleScreensTest, EachPostRowNamesItsControlsByThePost) {
  apptest::logIn("102");
  auto tab = openTab();
  // The second row is used on purpose: an id shared between rows, or a tap that went to the first
  // post, would show up in the comparisons.
  auto second = std::dynamic_pointer_cast<PlazaAnnouncementCell>(
      ui::testing::showRow(tab->hotPage()->tableView(), ui::IndexPath::forRow(1, 0)));
  ASSERT_TRUE(second);
  const std::string id = second->plazaModel()->idStr;
  // Compares objects, not texts: looking up the id on the screen must give the very view this cell
  // holds.
  EXPECT_EQ(find("postAvatar." + id), second->headImageView());
  EXPECT_EQ(find("postText." + id), second->contentLabel());
  EXPECT_EQ(find("postPraiseButton." + id), second->praiseButton());
  // A script's tap by the id praises that post, not the first row's.
  ASSERT_TRUE(ui::testing::tap(find("postPraiseButton." + id)));
  ASSERT_TRUE(waitForCalls("praise", 1));
  EXPECT_EQ(_server->lastCall("praise").parameter("tid"), id);
  drain();
  // checkScreen can report several kinds of finding. Only repeated ids fail here, and the
  // finding's line is printed to tell which one it was.
  for (const auto& finding : ui::testing::checkScreen()) {
    EXPECT_NE(finding.kind, ui::testing::FindingKind::duplicateId) << finding.line;
  }
}

TEST_F(CircleScreensTest, CommentEventsChangeOnlyTheirPostsCount) {
  auto tab = openTab();
  auto first = row(tab->hotPage()->tableView(), 0);
  ASSERT_TRUE(first);
  const auto post = first->plazaModel();
  const std::int64_t before = post->comment_num;
  // The events are posted straight to the center, without a server call. The counts are read right
  // after each post, so the handling has to be done by the time post returns.
  auto& center = foundation::NotificationCenter::defaultCenter();
  // A work_id other than this post's must leave its count alone.
  center.post(PlazaAnnouncementCell::kWriteCommentNotification, foundation::Value{{"work_id", "1"}});
  EXPECT_EQ(post->comment_num, before);
  center.post(PlazaAnnouncementCell::kWriteCommentNotification, foundation::Value{{"work_id", post->idStr}});
  EXPECT_EQ(post->comment_num, before + 1);
  // The delete event names the post under workId, the write event under work_id. The 50 events are
  // meant to outnumber the comments: starting from 4, the first four reach 0 and the other 46 must
  // leave it there.
  for (int i = 0; i < 50; ++i) {
    center.post(PlazaAnnouncementCell::kDeleteCommentNotification, foundation::Value{{"workId", post->idStr}});
  }
  EXPECT_EQ(post->comment_num, 0);
  EXPECT_EQ(first->commentCountLabel()->text(), "0");
}

TEST_F(CircleScreensTest, MyPostsDeleteAnOwnPostAfterTheQuestion) {
  apptest::logIn("102");
  auto mine = MyWorksViewController::create();
  show(mine);
  ASSERT_TRUE(waitFor([&] { return !mine->posts().empty(); }));
  drain();
  EXPECT_EQ(_server->lastCall(kPosts).parameter("type"), "user_works_list");
  // Taken after the list has settled, as the base for the check that exactly one post goes.
  const std::size_t count = mine->posts().size();
  auto first = row(mine->tableView(), 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->delOrRepOrAdministerBtn()->title(), "删除");
  // The id is copied before the deletion, since row 0 belongs to another post afterwards.
  const std::string id = first->plazaModel()->idStr;

  ASSERT_TRUE(ui::testing::tap(first->delOrRepOrAdministerBtn()));
  settle();
  ASSERT_TRUE(ui::testing::isAlertVisible());
  ASSERT_TRUE(ui::testing::pressAlertButton("确定"));
  // The question closes before its answer runs.
  advance(1);
  ASSERT_TRUE(waitForCalls("delete_works_status", 1));
  // A missing reply code becomes -1 and so fails as well. The time sent with the request is
  // printed on failure.
  EXPECT_EQ(_server->lastCall("delete_works_status").code.value_or(-1), 0)
      << _server->lastCall("delete_works_status").parameter("time");
  ASSERT_TRUE(waitFor([&] { return mine->posts().size() == count - 1; }));
  EXPECT_TRUE(showsToast("删除成功"));
  EXPECT_NE(mine->posts().front()->idStr, id);
  EXPECT_EQ(_server->lastCall("delete_works_status").parameter("works_id"), id);
}

// A tap on a post's row opens that post, in each list of posts.
TEST_F(CircleScreensTest, ARowOpensItsPostInEveryList) {
  // The section differs by screen: the circle page keeps its posts in section 1, the other lists
  // in section 0.
  struct Case {
    const char* list;
    std::function<std::shared_ptr<ui::ViewController>()> make;
    long section;
  };
  apptest::logIn("102");
  const std::vector<Case> cases{
      {"hot posts", [] { return std::static_pointer_cast<ui::ViewController>(CricleHotViewController::create()); }, 0},
      {"circle page",
       [] { return std::static_pointer_cast<ui::ViewController>(PlazaPersonPageTableVC::create("801")); }, 1},
      {"my posts", [] { return std::static_pointer_cast<ui::ViewController>(MyWorksViewController::create()); }, 0},
      {"tag list",
       [] { return std::static_pointer_cast<ui::ViewController>(TagsListViewController::create("1", "同人")); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    auto screen = c.make();
    show(screen);
    // The circle page is not a CirclePostListViewController, so the two kinds of screen are
    // brought down to the same pair, a table and a way to read the posts. The lambdas hold the
    // screen by shared pointer, which keeps it alive as long as they are.
    std::shared_ptr<ui::TableView> table;
    std::function<std::vector<std::shared_ptr<PlazaAnnounceModel>>()> posts;
    if (auto page = std::dynamic_pointer_cast<PlazaPersonPageTableVC>(screen)) {
      table = page->tableView();
      posts = [page] { return page->posts(); };
    } else {
      auto list = std::dynamic_pointer_cast<CirclePostListViewController>(screen);
      ASSERT_TRUE(list);
      table = list->tableView();
      posts = [list] { return list->posts(); };
    }
    // Two posts are needed because row 0 is left out of the search below and row 1 is the
    // fallback.
    ASSERT_TRUE(waitFor([&] { return posts().size() >= 2; }));
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    // A post without pictures or links, whose row has nothing else to tap;
    // else a tap on the row's author name.
    long row = -1;
    const auto shown = posts();
    // Starts at 1, so opening the first post whatever row was tapped would be noticed. If no post
    // qualifies, row stays -1 and the author's name in row 1 is tapped instead.
    for (std::size_t i = 1; i < shown.size() && row < 0; ++i) {
      const auto& post = shown[i];
      if (post->pictureCount() == 0 && post->content.find("http") == std::string::npos) row = static_cast<long>(i);
    }
    const bool plain = row >= 1;
    if (!plain) row = 1;
    const std::string id = shown[static_cast<std::size_t>(row)]->idStr;
    // The row has to be on screen before it can be selected or its cell fetched. In the middle it
    // also keeps clear of the table's edges.
    table->scrollToRowAtIndexPath(ui::IndexPath{c.section, row}, ui::TableViewScrollPosition::middle, false);
    table->layoutIfNeeded();
    drain();
    if (plain) {
      ASSERT_TRUE(ui::testing::selectRow(table, ui::IndexPath{c.section, row}));
    } else {
      auto cell = std::dynamic_pointer_cast<PlazaAnnouncementCell>(table->cellForRowAtIndexPath(ui::IndexPath{c.section, row}));
      ASSERT_TRUE(cell);
      ASSERT_TRUE(ui::testing::tap(cell->nameLabel()));
    }
    settle();
    auto detail = std::dynamic_pointer_cast<PlazaPostsDetailTVC>(_navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->worksID(), id);
    // The post's own requests finish before the window and the navigation are dropped, so none of
    // them runs on into the next case.
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    _window.reset();
    _navigation.reset();
    drain();
  }
}

TEST_F(CircleScreensTest, ATagListShowsItsPostsWithoutActions) {
  auto tags = TagsListViewController::create("1", "同人");
  show(tags);
  ASSERT_TRUE(waitFor([&] { return !tags->posts().empty(); }));
  drain();
  for (const auto& post : tags->posts()) {
    bool tagged = false;
    // A post may carry several tags, and one of them with tag_id 1 is enough.
    for (const auto& tag : post->works_tag) tagged |= foundation::stringValue(tag, "tag_id") == "1";
    EXPECT_TRUE(tagged) << post->idStr;
  }
  auto first = row(tags->tableView(), 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->type(), PlazaAnnouncementCell::kNoAction);
  // The button still exists but has no superview, so it was taken out of the row, not merely
  // hidden.
  EXPECT_EQ(first->delOrRepOrAdministerBtn()->superview(), nullptr);
}

TEST_F(CircleScreensTest, ACirclePageJoinsSignsInAndLeaves) {
  apptest::logIn("105");
  // Declared before the observation that writes to it by reference, so it is destroyed after it.
  int joinEvents = 0;
  auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
      PlazaPersonPageTableVC::kJoinOrCancelNotification, [&](const auto&) { ++joinEvents; });
  auto page = PlazaPersonPageTableVC::create("804");
  show(page);
  // Waits for the user's standing in the circle as well as for the posts. Either alone would let
  // the test tap before the page knows that user 105 is not a member.
  ASSERT_TRUE(waitFor([&] { return page->masterInfo() == "0" && !page->posts().empty(); }));
  drain();
  EXPECT_FALSE(page->isMember());
  EXPECT_EQ(page->cover()->joinButton()->title(), "加入圈子");
  // Remembered as text: joining has to change it, and leaving has to bring back exactly this.
  const std::string members = page->cover()->memberLabel()->text();

  // Neither signing in nor posting is open to a user outside the circle; both taps are answered
  // with a message.
  ASSERT_TRUE(ui::testing::tap(page->cover()->signButton()));
  EXPECT_TRUE(showsToast("加入圈子后才能签到哦"));
  ASSERT_TRUE(ui::testing::tap(find("circlePostButton")));
  EXPECT_TRUE(showsToast("加入圈子后才能发布帖子哦"));

  ASSERT_TRUE(ui::testing::tap(page->cover()->joinButton()));
  ASSERT_TRUE(waitFor([&] { return page->isMember(); }));
  EXPECT_EQ(joinEvents, 1);
  EXPECT_TRUE(page->cover()->joinButton()->isSelected());
  EXPECT_NE(page->cover()->memberLabel()->text(), members);

  ASSERT_TRUE(ui::testing::tap(page->cover()->signButton()));
  ASSERT_TRUE(waitFor([&] { return page->cover()->signButton()->isSelected(); }));
  EXPECT_TRUE(showsToast("签到成功,Zibb票+1"));
  // Counted after the first sign-in. The second tap must leave the number as it is, so the page
  // answers it from what it already knows, without asking the server.
  const std::size_t signIns = callCount("do_circle_sign");
  ASSERT_TRUE(ui::testing::tap(page->cover()->signButton()));
  EXPECT_TRUE(showsToast("您今天已签到过了"));
  EXPECT_EQ(callCount("do_circle_sign"), signIns);

  ASSERT_TRUE(waitForPictures());

  const auto path = _sandbox.path("circle-page.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  ui::testing::keepScreenshot(path, "circle-page");
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText(page->cover()->memberLabel()->text()));

  // The same button joins and leaves, depending on the membership. Leaving sends the same
  // notification as joining, which takes the events from 1 to 2.
  ASSERT_TRUE(ui::testing::tap(page->cover()->joinButton()));
  ASSERT_TRUE(waitFor([&] { return !page->isMember(); }));
  EXPECT_EQ(joinEvents, 2);
  EXPECT_EQ(page->cover()->memberLabel()->text(), members);
}

// Deleting an own post from the circle page lowers the page's count, which
// stays at 0 when the count served was already behind the list.
TEST_F(CircleScreensTest, DeletingAPostLowersTheCircleCountDownToZero) {
  struct Case {
    const char* served;
    const char* shown;
  };
  // The replaced handler reads this through a reference, so the value assigned before each page is
  // made decides what that page is told.
  std::string served;
  auto& router = _server->router();
  // The server's own handler is fetched before it is replaced. The new one holds it by value and
  // calls it, so the reply stays complete apart from the one number changed.
  auto circleInfo = router.actionHandler(devserver::ServerRole::comic, "Plaza_2_9/PlazaCircle", "get_circle_info");
  ASSERT_TRUE(circleInfo);
  router.action(devserver::ServerRole::comic, "Plaza_2_9/PlazaCircle", "get_circle_info",
                [circleInfo, &served](const devserver::DevRequest& request, devserver::ServerContext& context) {
                  devserver::DevReply reply = circleInfo(request, context);
                  // Takes the payload out of the reply's envelope, because DevReply::success below
                  // wraps it again. A body that does not parse becomes an empty object.
                  foundation::Value data = foundation::dictValue(
                      foundation::parseJSON(reply.body).value_or(foundation::Value::object()), "data");
                  data["data"]["circle_info"]["article_num"] = served;
                  return devserver::DevReply::success(data);
                });
  apptest::logIn("102");
  // With 3 served, one deletion leaves 2. With 0 served, although the list does hold posts, the
  // count must stay at 0 and not become -1.
  for (const Case& c : {Case{"3", "帖子 2"}, Case{"0", "帖子 0"}}) {
    SCOPED_TRACE(c.served);
    served = c.served;
    auto page = PlazaPersonPageTableVC::create("801");
    show(page);
    ASSERT_TRUE(waitFor([&] { return !page->posts().empty(); }));
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    EXPECT_EQ(page->cover()->postLabel()->text(), std::string("帖子 ") + c.served);
    const auto& posts = page->posts();
    const auto own = std::find_if(posts.begin(), posts.end(), [](const auto& post) { return post->userid == "102"; });
    ASSERT_NE(own, posts.end());
    // The id is copied out before the deletion, because the iterator into the posts must not be
    // used once the list has changed.
    const std::string ownID = (*own)->idStr;
    // The count runs on through both passes, so each pass measures from its own start.
    const std::size_t deletes = callCount("delete_works_status");
    auto ownRow = std::dynamic_pointer_cast<PlazaAnnouncementCell>(
        ui::testing::showRow(page->tableView(), ui::IndexPath{1, static_cast<long>(own - posts.begin())}));
    ASSERT_TRUE(ownRow);
    ASSERT_EQ(ownRow->delOrRepOrAdministerBtn()->title(), "删除");
    ASSERT_TRUE(ui::testing::tap(ownRow->delOrRepOrAdministerBtn()));
    settle();
    ASSERT_TRUE(ui::testing::pressAlertButton("确定"));
    advance(1);
    ASSERT_TRUE(waitForCalls("delete_works_status", deletes + 1));
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    EXPECT_EQ(_server->lastCall("delete_works_status").parameter("works_id"), ownID);
    for (const auto& post : page->posts()) EXPECT_NE(post->idStr, ownID);
    EXPECT_EQ(page->cover()->postLabel()->text(), c.shown);
    _window.reset();
    _navigation.reset();
    drain();
  }
}

TEST_F(CircleScreensTest, ThePostButtonWearsItsTitleAndTheScrolledBarGoesBack) {
  apptest::logIn("101");
  // A plain screen beneath the circle page, so that going back has somewhere to lead and the end
  // of the test can recognise it.
  auto circles = FatherViewController::create("圈子");
  show(circles);
  auto page = PlazaPersonPageTableVC::create("801");
  _navigation->pushViewController(page, false);
  settle();
  // The posts and the circle come in replies of their own; the button
  // shows once the circle is known.
  ASSERT_TRUE(waitFor([&] { return page->posts().size() == 10 && page->circleLoaded(); }));
  ASSERT_TRUE(waitForRequests());

  auto button = std::dynamic_pointer_cast<ui::Button>(find("circlePostButton"));
  ASSERT_TRUE(button);
  // The visible part of the button must be as large as the button itself, so nothing covers or
  // cuts its face.
  const ui::Rect face = ui::testing::visibleRectInRoot(*button);
  EXPECT_EQ(face.size, button->bounds().size);
  auto title = button->titleLabel();
  ASSERT_TRUE(ui::testing::isVisible(*title));
  EXPECT_EQ(title->visibleText(), "发布");
  const ui::Rect words = ui::testing::visibleRectInRoot(*title);
  EXPECT_TRUE(face.contains(words));
  // The visible words must be at least as wide as the title's natural size, so no letter is cut
  // off. The 0.01 allows for rounding.
  EXPECT_GE(words.width() + 0.01, title->sizeThatFits({0, 0}).width);
  // The round yellow face reaches the button's left edge.
  const auto picture = ui::testing::snapshot(button, 2);
  const auto edge = picture->colorAt(6, picture->pixelHeight() / 2);
  // Much red, a good deal of green and little blue make yellow. Limits are used instead of an
  // exact colour, and the point lies close to the left edge at half height.
  EXPECT_GT(edge.red, 0.9);
  EXPECT_GT(edge.green, 0.65);
  EXPECT_LT(edge.blue, 0.2);

  // Scrolled, the white bar shows and its "<" takes the user back.
  ASSERT_TRUE(ui::testing::scrollTo(page->tableView(), {0, 400}));
  auto back = find("circleTopBarBack");
  ASSERT_TRUE(back);
  EXPECT_TRUE(ui::testing::isVisible(*back));
  ASSERT_TRUE(ui::testing::tap(back));
  settle();
  EXPECT_EQ(_navigation->topViewController(), circles);
}

TEST_F(CircleScreensTest, TheMasterCannotLeaveAndThePinnedPostsShowFirst) {
  apptest::logIn("101");
  auto page = PlazaPersonPageTableVC::create("801");
  show(page);
  ASSERT_TRUE(waitFor([&] { return page->masterInfo() == "1" && page->posts().size() == 10; }));
  drain();
  EXPECT_TRUE(page->isMember());
  // The pinned posts are kept in notices(), apart from the 10 ordinary posts waited for above.
  EXPECT_FALSE(page->notices().empty());
  // For the master the button brings only a message, and the membership must be unchanged after
  // it.
  ASSERT_TRUE(ui::testing::tap(page->cover()->joinButton()));
  EXPECT_TRUE(showsToast("圈主不能退出圈子哦"));
  EXPECT_TRUE(page->isMember());
  EXPECT_FALSE(page->cover()->manageButton()->isHidden());
}

TEST_F(CircleScreensTest, ACirclePagePreloadsBeforeTheEnd) {
  auto page = PlazaPersonPageTableVC::create("801");
  show(page);
  ASSERT_TRUE(waitFor([&] { return page->posts().size() >= 10; }));
  drain();
  auto table = page->tableView();
  const std::size_t loaded = page->posts().size();
  const std::size_t preloads = page->preLoadCount();
  // The row seven from the end comes into view: the next page is asked for.
  auto cell = PlazaAnnouncementCell::create();
  // Calls the page's display hook directly with a spare cell, so the result depends on the row
  // alone and not on scrolling. With 10 posts loaded the row is 3.
  page->willDisplayCell(*table, *cell, ui::IndexPath::forRow(static_cast<long>(loaded - 7), 1));
  ASSERT_TRUE(waitFor([&] { return page->posts().size() == loaded + 10; }));
  EXPECT_EQ(page->preLoadCount(), preloads + 1);
  // The next page starts at the number of posts already held, so 10 loaded posts ask for start 10,
  // with no gap and no overlap.
  EXPECT_EQ(_server->lastCall(kPosts).parameter("start"), std::to_string(loaded));
}

// A message about a comment or post deleted since shows so and opens nothing,
// by its text or by its quote.
TEST_F(CircleScreensTest, AMessageAboutADeletedItemDoesNotReactToTaps) {
  // The first message of each kind answers an item that is gone.
  auto& router = _server->router();
  auto served = router.actionHandler(devserver::ServerRole::comic, "Plaza_2_9/PlazaComment", "get_comment_reply_user");
  ASSERT_TRUE(served);
  router.action(devserver::ServerRole::comic, "Plaza_2_9/PlazaComment", "get_comment_reply_user",
                [served](const devserver::DevRequest& request, devserver::ServerContext& context) {
                  devserver::DevReply reply = served(request, context);
                  foundation::Value data = foundation::dictValue(
                      foundation::parseJSON(reply.body).value_or(foundation::Value::object()), "data");
                  // Local to the handler, so every reply marks its own first message of each kind.
                  bool post = false;
                  bool comment = false;
                  for (auto& row : data["data"]) {
                    // A reference picks the flag for this row's kind, so setting marked below sets
                    // that flag. Of a post, a post and a comment, the first and the third are
                    // marked as deleted.
                    bool& marked = foundation::stringValue(row, "reply_from_type") == "1" ? post : comment;
                    if (marked) continue;
                    row["is_reply_del"] = "1";
                    marked = true;
                  }
                  return devserver::DevReply::success(data);
                });
  apptest::logIn("101");
  auto messages = ZibbQuanCommentListViewController::create();
  show(messages);
  ASSERT_TRUE(waitFor([&] { return !messages->dataArr().empty(); }));
  drain();
  struct Case {
    bool onPost;
    const char* shown;
  };
  for (const Case& c : {Case{true, "此帖子已经被删除"}, Case{false, "此评论已经被删除"}}) {
    SCOPED_TRACE(c.shown);
    const auto& rows = messages->dataArr();
    long index = -1;
    // Finds the first message of the wanted kind, which is the one the handler marked. The search
    // ends as soon as index is no longer -1.
    for (std::size_t i = 0; i < rows.size() && index < 0; ++i) {
      if (rows[i]->model()->isCommentOnPost() == c.onPost) index = static_cast<long>(i);
    }
    ASSERT_GE(index, 0);
    ASSERT_TRUE(rows[static_cast<std::size_t>(index)]->model()->answeredIsDeleted());
    auto cell = std::dynamic_pointer_cast<ZibbQuanCommentTableViewCell>(
        ui::testing::showRow(messages->tableView(), ui::IndexPath::forRow(index, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->misLB()->text(), c.shown);
    // The text and the quote are tapped one after the other, and the message list must still be on
    // top after each.
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(cell, "messageText")));
    settle();
    EXPECT_EQ(_navigation->topViewController(), messages);
    ASSERT_TRUE(ui::testing::tap(cell->grayView()));
    settle();
    EXPECT_EQ(_navigation->topViewController(), messages);
  }
}

TEST_F(CircleScreensTest, CircleMessagesListTheUsersMessages) {
  // The master's first page holds comments on his posts and a reply to him.
  apptest::logIn("101");
  auto messages = ZibbQuanCommentListViewController::create();
  show(messages);
  ASSERT_TRUE(waitFor([&] { return !messages->dataArr().empty(); }));
  drain();
  EXPECT_TRUE(ui::testing::showsText(_window, "原帖：", ui::testing::TextMatch::contains));

  // A comment on the user's post opens the post; a reply to the user's
  // comment opens the comment's thread.
  auto tapMessage = [&](long index) {
    auto table = messages->tableView();
    table->scrollToRowAtIndexPath(ui::IndexPath::forRow(index, 0), ui::TableViewScrollPosition::top, false);
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0));
    // An ASSERT inside a lambda leaves only the lambda, not the test. The check of the top screen
    // after each call still runs.
    ASSERT_TRUE(cell);
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(cell, "messageText")));
    settle();
  };
  // Gives -1 when there is no such message, which the checks below turn into a failure. Both
  // returns are long because a lambda's deduced return type must be the same in each.
  const auto firstOf = [&](bool onPost) {
    const auto& rows = messages->dataArr();
    for (std::size_t index = 0; index < rows.size(); ++index) {
      if (rows[index]->model()->isCommentOnPost() == onPost) return static_cast<long>(index);
    }
    return -1L;
  };
  const long comment = firstOf(true);
  const long reply = firstOf(false);
  ASSERT_GE(comment, 0);
  ASSERT_GE(reply, 0);
  tapMessage(comment);
  EXPECT_NE(std::dynamic_pointer_cast<PlazaPostsDetailTVC>(_navigation->topViewController()), nullptr);
  // Without animation the message list is on top again at once, ready for the second tap.
  _navigation->popViewController(false);
  settle();
  tapMessage(reply);
  EXPECT_NE(std::dynamic_pointer_cast<PlazaPostsCommentDetailVC>(_navigation->topViewController()), nullptr);
}

}  // namespace
