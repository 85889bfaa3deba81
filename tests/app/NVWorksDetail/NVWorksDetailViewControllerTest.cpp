// The work page against the stand-in servers, driven as a user drives it:
// the header and counts, paging of the floors to an "end" of 0, floors with
// pictures and replies, praise / collect / comment counts after each action,
// the owner's delete and everyone else's report, the comment detail's
// refused delete, the praise list and pictures full screen.
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/FL_Button.h"
#include "app/My/KPLoginViewController.h"
#include "app/NVWorksDetail/FullScreen/FullScreenViewController.h"
#include "app/NVWorksDetail/Model/WorkFloorFrameModel.h"
#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/NVWorksDetail/View/NVCommetHeaderView.h"
#include "app/NVWorksDetail/View/WorkHeaderView.h"
#include "app/NVWorksDetail/ViewController/NVCommentDetailViewController.h"
#include "app/NVWorksDetail/ViewController/PraisePersonListViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/CommentKit/AddCommentImageView.h"
#include "app/Shared/CommentKit/NVWorkCommentPlugInTabBarView.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/AppStandInServers.h"
#include "testing/HeldAction.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/areas/PlazaWorkStore.h"

namespace {

// Puts back the state shared by the whole process: the logged-in user, settings, network handler,
// image downloader, timers and cached face strings. Clearing the reachability override with
// nullopt ends a network status that an earlier test may have forced.
void resetWorkPageState() {
  UserManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  GCDTimeManager::sharedInstance()->cancelAllTimer();
  SelectFaceString::clearAllCache();
}

class NVWorksDetailViewControllerTest : public NavigationWindowFixture {
 protected:
  NVWorksDetailViewControllerTest() : NavigationWindowFixture(resetWorkPageState) {}
  // The order matters: the test's own hold on the page goes first, then the window with its
  // screens, and the server last. The screens can then still reach a live server while they are
  // taken down.
  ~NVWorksDetailViewControllerTest() override {
    page.reset();
    closeNavigationWindow();
    _server.reset();
  }
  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    showNavigationWindow("书架");
  }

  // Opens the work through the app's route and waits for its first requests. The three callbacks
  // write into this fixture, so the page must not call them after the fixture is gone. A second
  // call replaces page, so a test that opens twice pops the old screen itself.
  void open(const std::string& worksID) {
    AppScreens::WorkDetailOpening opening;
    opening.worksID = worksID;
    opening.praised = [this](long long praise) { reportedPraise = praise; };
    opening.shared = [this](long long shares) { reportedShares = shares; };
    opening.deleted = [this](const std::string& id) { deletedWork = id; };
    page = std::dynamic_pointer_cast<NVWorksDetailViewController>(AppScreens::shared().workDetail(opening));
    ASSERT_TRUE(page);
    push(page, true);
    waitForRequests();
    // The header view is read by nearly every helper below, so a work that failed to load stops
    // here. The ASSERT leaves only this helper, though, and the calling test goes on.
    ASSERT_TRUE(page->infoView());
  }
  // Scrolls the table until the view shows.
  void reveal(const std::shared_ptr<ui::View>& view) {
    auto table = page->workDetailTableView();
    ASSERT_TRUE(view);
    // The view's bounds are converted to the table's coordinates first, because the table scrolls
    // by its own content and the view may sit several levels down.
    table->scrollRectToVisible(view->convertRect(view->bounds(), table.get()), false);
    drain();
  }
  // Button 1 counts the comments and button 2 the praises, which leaves the shares for button 0. A
  // button without a title reads as an empty string instead of failing.
  std::string countTitle(long index) { return page->infoView()->countButton(index)->title().value_or(""); }
  void tapCount(long index) {
    // A tap needs the button on screen, and the header may have scrolled away, so the button is
    // brought into view first.
    reveal(page->infoView()->countButton(index));
    ASSERT_TRUE(ui::testing::tap(page->infoView()->countButton(index)));
    waitForRequests();
  }
  void pullUp() {
    // Calls the page's own loading method instead of dragging the list, so a test can ask for the
    // next page from wherever the table stands.
    page->refreshFooter();
    waitForRequests();
    advance(0.05);
  }
  // Sends a comment through the bar.
  void comment(const std::string& text) {
    auto bar = page->commentBar();
    ASSERT_TRUE(ui::testing::tap(bar->plugInTextField()));
    ASSERT_TRUE(ui::testing::typeText(text));
    ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
    // The bar holds the text back for kSendDelay before it sends. Waiting for requests straight
    // after the tap could find none under way and return too early.
    advance(CommentPlugInTabBarView::kSendDelay + 0.05);
    waitForRequests();
  }
  // The section has to exist, as the index is not checked here. Tests make sure of the list's size
  // or emptiness before they ask.
  std::string floorText(long section) {
    return page->headerDataArr()[static_cast<std::size_t>(section)]->model()->contentStr;
  }

  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<NVWorksDetailViewController> page;
  // −1 stands for a callback that has not run. A real count is not negative on this page, so even
  // a reported 0 could be told apart from silence.
  long long reportedPraise = -1;
  long long reportedShares = -1;
  std::string deletedWork;
};

TEST_F(NVWorksDetailViewControllerTest, TheHeaderShowsTheWorkAndLoggedOutActionsOpenLogin) {
  open("1");
  EXPECT_TRUE(shows("读者小明"));
  EXPECT_TRUE(shows("第1号作品：今天画了一张新图，大家看看～"));
  EXPECT_EQ(page->infoView()->imageViewArr().size(), 2u);
  EXPECT_EQ(countTitle(1), "23");
  EXPECT_EQ(countTitle(2), "1");
  EXPECT_FALSE(page->cdn().empty());
  // Work pictures load their small form from the image server.
  ASSERT_TRUE(runUntil([&] { return page->infoView()->imageViewArr()[0]->image() != nullptr; }));
  // Without a login the request still names a user, and that user is "0".
  EXPECT_EQ(_server->calls("get_plaza_work_info").front().parameter("userid"), "0");
  // The loading HUD is gone.
  advance(ui::StatusHUD::kFadeDuration);
  EXPECT_FALSE(ui::StatusHUD::isVisible());

  tapCount(2);
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
  // The login page alone would not show that the praise was held back, so the server's log has to
  // be empty too.
  EXPECT_TRUE(_server->calls("add_plaza_works_praise").empty());
}

TEST_F(NVWorksDetailViewControllerTest, FloorsPageUntilAnEndOfZero) {
  open("1");
  // Work 1 has 23 floors and a page brings 10, so the list grows 10, 20, 23, and the pull after
  // that finds nothing more.
  EXPECT_EQ(page->headerDataArr().size(), 10u);
  // Newest first.
  EXPECT_EQ(page->headerDataArr()[0]->model()->floorCount, "23");
  EXPECT_EQ(page->endid(), "10");
  pullUp();
  EXPECT_EQ(page->headerDataArr().size(), 20u);
  // The next request starts where the last page ended: endid was "10" after the first page, and
  // the second page is asked for with start 10.
  EXPECT_EQ(_server->calls("plaza_get_comment").back().parameter("start"), "10");
  pullUp();
  EXPECT_EQ(page->headerDataArr().size(), 23u);
  // The next page's "end" is 0: no rows, the message, no more pulls. The
  // footer at the list's end does not say it again under the toast.
  auto table = page->workDetailTableView();
  ASSERT_TRUE(ui::testing::scrollTo(
      table, {0, std::max(0.0, table->contentSize().height + table->contentInset().bottom - table->bounds().height())}));
  pullUp();
  EXPECT_EQ(page->headerDataArr().size(), 23u);
  EXPECT_TRUE(toast(NVWorksDetailViewController::kNoMoreText));
  // The server's closing "end" of 0 is not taken over. The page keeps "23", the place it had
  // really reached, so the position does not fall back to the start.
  EXPECT_EQ(page->endid(), "23");
  auto footer = table->refreshFooter();
  EXPECT_FALSE(footer->isRefreshing());
  // At the end of the list the footer stays in view but changes its state. A hidden footer is the
  // sign for a work without comments, which a later test checks.
  EXPECT_EQ(footer->state(), ui::RefreshState::noMoreData);
  EXPECT_FALSE(footer->isFooterHidden());
  EXPECT_TRUE(testsupport::seesText("已经全部加载完毕"));
  EXPECT_TRUE(testsupport::seesText(NVWorksDetailViewController::kNoMoreText));

  // A pull-down brings the first page again, with more to follow: the footer is back.
  advance(2);
  table->refreshHeader()->beginRefreshing();
  advance(0.5);
  waitForRequests();
  advance(0.05);
  // The first page replaces the list: 10 floors, and not 23 + 10 = 33.
  EXPECT_EQ(page->headerDataArr().size(), 10u);
  EXPECT_FALSE(footer->isFooterHidden());
}

// A face in a floor the server sends shows as its picture, not as its code.
TEST_F(NVWorksDetailViewControllerTest, AFaceInAServedFloorShowsAsItsPicture) {
  open("1");
  long section = -1;
  // Looks for the first floor whose text holds a bracket, as face codes are written in brackets.
  // The −1 stays if there is none, and the ASSERT below then says that the served data no longer
  // suits this test.
  for (std::size_t i = 0; i < page->headerDataArr().size() && section < 0; ++i) {
    if (floorText(static_cast<long>(i)).find('[') != std::string::npos) section = static_cast<long>(i);
  }
  ASSERT_GE(section, 0) << "no served floor holds a face";
  auto table = page->workDetailTableView();
  // The floor's header view is asked for right after this, so its section is scrolled into view
  // and laid out first.
  table->scrollRectToVisible(table->rectForHeaderInSection(section), false);
  drain();
  ASSERT_TRUE(page->floorHeaderView(section));
  // Each floor view carries a tag made of the base and its section number, so for section 4 the
  // tag is the base plus 4. The lookup has to use the same section as the scroll.
  auto header = std::dynamic_pointer_cast<WorkHeaderView>(page->floorHeaderView(section)->viewWithTag(
      NVWorksDetailViewController::kFloorViewTagBase + static_cast<int>(section)));
  ASSERT_TRUE(header);
  const auto faces = header->contentLabel()->attachmentContentViews();
  // The face has to be a view inside the text. Had the code stayed as plain text, there would be
  // no attachment at all, and the message prints the floor's text to show it.
  ASSERT_EQ(faces.size(), 1u) << floorText(section);
  EXPECT_TRUE(testsupport::seesPicture(std::dynamic_pointer_cast<ui::ImageView>(faces[0])));
}

TEST_F(NVWorksDetailViewControllerTest, AWorkWithoutCommentsHidesTheFooterQuietly) {
  open("5");
  EXPECT_TRUE(page->headerDataArr().empty());
  EXPECT_TRUE(page->workDetailTableView()->refreshFooter()->isFooterHidden());
  // With no floors on the very first page there is nothing to announce as finished, so the footer
  // hides without the toast that ends a longer list.
  EXPECT_FALSE(toast(NVWorksDetailViewController::kNoMoreText));
}

TEST_F(NVWorksDetailViewControllerTest, FloorsShowPicturesRepliesAndOpenTheViewer) {
  open("1");
  // Oldest first: floor 1 has two pictures and nine replies.
  ASSERT_TRUE(ui::testing::tap(page->moreButton()));
  // The menu behind the button needs a moment to open before its sort entry can be tapped.
  advance(0.2);
  ASSERT_TRUE(ui::testing::tap(find("workSortButton")));
  waitForRequests();
  EXPECT_TRUE(page->commentSort());
  EXPECT_EQ(_server->calls("plaza_get_comment").back().parameter("sort"), "1");
  // A reference into the page's own model, read once more at the end of the test. Nothing in
  // between may load the floors again, or it could point at a model that is gone.
  const auto& first = *page->headerDataArr()[0]->model();
  EXPECT_EQ(first.floorCount, "1");
  EXPECT_EQ(first.commentPicArr.size(), 2u);
  auto table = page->workDetailTableView();
  // Of the nine replies three show at first. The tap on the footer's button adds four, which makes
  // 7, and for the rest the footer then offers "查看全部" instead of unfolding further.
  EXPECT_EQ(table->numberOfRowsInSection(0), 3);
  page->workDetailTableView()->scrollRectToVisible(page->workDetailTableView()->rectForFooterInSection(0), false);
  drain();
  ASSERT_TRUE(ui::testing::tap(find("moreReplies0")));
  drain();
  EXPECT_EQ(table->numberOfRowsInSection(0), 7);
  table->scrollRectToVisible(table->rectForFooterInSection(0), false);
  drain();
  EXPECT_TRUE(shows("查看全部"));

  page->workDetailTableView()->scrollRectToVisible(page->workDetailTableView()->rectForHeaderInSection(0), false);
  drain();
  ASSERT_TRUE(page->floorHeaderView(0));
  auto header = std::dynamic_pointer_cast<WorkHeaderView>(
      page->floorHeaderView(0)->viewWithTag(NVWorksDetailViewController::kFloorViewTagBase));
  ASSERT_TRUE(header);
  ASSERT_EQ(header->pictureViews().size(), 2u);
  // Pictures count from 0, so block 1 is the second picture and the viewer opens at "2/2". Its
  // title is the name of the floor's writer.
  header->tapCommentImageBlock(1);
  settle();
  auto viewer = std::dynamic_pointer_cast<FullScreenViewController>(visible());
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->currentOfAllPageLabel()->text(), "2/2");
  EXPECT_EQ(viewer->VcTitle(), first.nikeName);
}

TEST_F(NVWorksDetailViewControllerTest, AFloorPageForAnOrderLeftBeforeItCameNeverReplacesTheNewOrder) {
  open("1");
  ASSERT_EQ(page->headerDataArr()[0]->model()->floorCount, "23");
  // The oldest-first page is answered at once but lands only after the
  // newest-first one asked for next.
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  // Only requests with sort "1" are held, which is the oldest-first order. The newest-first
  // request sent after it passes straight through and so overtakes it.
  ASSERT_TRUE(testsupport::holdAnswer(_server->router(), devserver::ServerRole::comic, "Plaza/PlazaComment",
                                      "plaza_get_comment", gate, [](const devserver::DevRequest& request) {
                                        return request.param("sort") == "1";
                                      }));
  // The entry switches between the two orders, so the first call asks for oldest first and the
  // second returns to newest first.
  const auto tapSort = [&] {
    ASSERT_TRUE(ui::testing::tap(page->moreButton()));
    advance(0.2);
    ASSERT_TRUE(ui::testing::tap(find("workSortButton")));
    advance(0.2);
  };
  tapSort();
  // The second tap must wait until the server holds the first request. Otherwise the two could
  // arrive in the other order and the late answer would not be tested.
  ASSERT_TRUE(runUntil([&] { return gate->waiting() == 1u; }));
  tapSort();
  ASSERT_FALSE(page->commentSort());
  // The held page is logged once it is answered: two answered so far.
  ASSERT_TRUE(runUntil([&] { return _server->calls("plaza_get_comment").size() == 2u; }));
  EXPECT_EQ(_server->lastCall("plaza_get_comment").parameter("sort"), "0");
  // One request still open shows that the page has moved on while the old answer is outstanding,
  // which is the state this test needs before the gate opens.
  ASSERT_TRUE(runUntil([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().size() == 1; }));  // only the held one
  drain();

  gate->open();
  // An empty list of requests means the late answer has been dealt with, so the check that follows
  // cannot pass merely because it looked too soon.
  ASSERT_TRUE(runUntil([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  ASSERT_FALSE(page->headerDataArr().empty());
  // Work 1 has 23 floors, so floor 23 in front means newest first. Had the late page been taken,
  // floor 1 would stand here.
  EXPECT_EQ(page->headerDataArr()[0]->model()->floorCount, "23") << "newest first, as the order chosen last";
}

TEST_F(NVWorksDetailViewControllerTest, PraiseCollectAndShareCountsFollowEachAction) {
  apptest::logIn("8");
  open("1");
  EXPECT_EQ(countTitle(2), "1");
  tapCount(2);
  EXPECT_EQ(countTitle(2), "2");
  EXPECT_TRUE(page->infoView()->countButton(2)->isSelected());
  // The count also goes out through the opening's callback, so the screen that opened the work can
  // follow it.
  EXPECT_EQ(reportedPraise, 2);
  // The new praise goes to the front of the names, before the person who had praised earlier.
  EXPECT_EQ(page->infoView()->praisePersonLabel()->text(), "圈友8,圈友200等赞过");
  // A second praise sends nothing.
  advance(1.5);
  tapCount(2);
  EXPECT_TRUE(toast(NVWorksDetailViewController::kAlreadyPraisedText));
  // The toast alone could come together with a second request. The log still holding one call, and
  // the count still at 2, show that the page decided by itself.
  EXPECT_EQ(_server->calls("add_plaza_works_praise").size(), 1u);
  EXPECT_EQ(countTitle(2), "2");

  auto collect = page->infoView()->collectButton();
  reveal(collect);
  ASSERT_TRUE(ui::testing::tap(collect));
  waitForRequests();
  EXPECT_TRUE(collect->isSelected());
  // A collected work gets an id that the page keeps in cid. The second tap then takes the collect
  // back, and the server accepts it with code 0.
  EXPECT_FALSE(page->cid().empty());
  advance(1.5);
  ASSERT_TRUE(ui::testing::tap(collect));
  waitForRequests();
  EXPECT_FALSE(collect->isSelected());
  EXPECT_EQ(_server->calls("del_plaza_work_collect").back().code, 0);

  // Opened again, the server remembers the praise.
  _navigation->popViewController(false);
  settle();
  open("1");
  EXPECT_EQ(countTitle(2), "2");
  // A new page object has no memory of the earlier tap, so the selected button must come from the
  // server's reply.
  EXPECT_TRUE(page->infoView()->countButton(2)->isSelected());
  // Praised before this page opened: a tap sends nothing either.
  advance(1.5);
  tapCount(2);
  EXPECT_TRUE(toast(NVWorksDetailViewController::kAlreadyPraisedText));
  // The server's log covers the whole test, so the single call is still the one made on the first
  // page.
  EXPECT_EQ(_server->calls("add_plaza_works_praise").size(), 1u);
  EXPECT_EQ(countTitle(2), "2");
}

// Counts a server should never send: none shows below zero, and the user's
// praise of a work whose count is beyond any real one still adds one.
TEST_F(NVWorksDetailViewControllerTest, CountsBeyondReasonShowSoundlyAndAPraiseStillAddsOne) {
  apptest::logIn("8");
  // Replaces the whole reply of the work request. The praise, twenty digits long, does not fit a
  // signed 64-bit number, and the share and comment counts are negative, one given as text and one
  // as a number.
  _server->context().setSetting("get_plaza_work_info.rawReply", R"({"code":0,"msg":"","data":{
      "work_info":{"author":"读者小明","content":"x","praise":"99999999999999999999","share_count":"-3",
                   "comment_num":-7},
      "praised":"0","work_pic":[],"work_praise":[],"work_tag":[]}})");
  open("1");
  EXPECT_EQ(countTitle(0), "0");
  EXPECT_EQ(countTitle(1), "0");
  // 万 is ten thousand, so the oversized count shows shortened, with one decimal, instead of
  // wrapping round to a negative number.
  EXPECT_EQ(countTitle(2), "900719925474.1万");

  tapCount(2);
  EXPECT_EQ(_server->calls("add_plaza_works_praise").size(), 1u);
  // One decimal of 万 is a step of 1000, so a single praise does not change the text. That the
  // count did rise shows only in the number reported below.
  EXPECT_EQ(countTitle(2), "900719925474.1万");
  // The limit applies to the number taken from the server. The user's own praise is added after
  // it, so the result may lie one above the limit.
  EXPECT_EQ(reportedPraise, workcount::kLargestCount + 1);
}

TEST_F(NVWorksDetailViewControllerTest, ACommentRaisesTheCountAndShowsFirst) {
  apptest::logIn("8");
  open("3");
  // Read from the page and not written in as a number, so the test does not depend on how many
  // comments the served work starts with.
  const std::string before = countTitle(1);
  comment("abcd");
  EXPECT_TRUE(toast(NVWorksDetailViewController::kShortCommentText));
  EXPECT_TRUE(_server->calls("plaza_write_comment").empty());
  // Leaves the editing that the refused text had open, so the second comment starts with a fresh
  // tap on the field.
  page->commentBar()->StopEdit();
  advance(2);
  comment("这张画的配色真好看");
  // Works because the served count is a plain number. A shortened title would lose everything
  // after its first digits here.
  EXPECT_EQ(countTitle(1), std::to_string(std::stoi(before) + 1));
  ASSERT_FALSE(page->headerDataArr().empty());
  // The floors run newest first, so the new comment must be section 0, and its user id shows that
  // it is the logged-in user's own.
  EXPECT_EQ(floorText(0), "这张画的配色真好看");
  EXPECT_EQ(page->headerDataArr()[0]->model()->userid, "8");
}

// A comment needs 5 characters and holds at most 120: four are refused
// here, five go, and a 121st is cut off with a toast before sending.
TEST_F(NVWorksDetailViewControllerTest, ACommentIsHeldBetweenFiveAndOneHundredTwentyCharacters) {
  apptest::logIn("8");
  open("3");
  // One row per boundary: 4 is refused, 5 goes, 120 goes whole, and 121 goes as 120 with a toast.
  // The toast field is empty where none may appear.
  struct Case {
    std::string typed;
    std::string sent;  // "" when nothing goes
    std::string toast;
  };
  const Case cases[] = {
      {"abcd", "", NVWorksDetailViewController::kShortCommentText},
      {"abcde", "abcde", ""},
      {std::string(120, 'a'), std::string(120, 'a'), ""},
      {std::string(121, 'b'), std::string(120, 'b'), "最多输入120个字哦~"},
  };
  // The server's log keeps growing over the rounds, so the expected number of calls is added up
  // with it: 0, 1, 2, 3.
  std::size_t sent = 0;
  auto bar = page->commentBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    bar->plugInTextField()->setText("");
    ASSERT_TRUE(ui::testing::tap(bar->plugInTextField()));
    ASSERT_TRUE(ui::testing::typeText(c.typed));
    // Compares two truths, so it checks both that the toast comes at 121 characters and that it
    // stays away at 120. It is read before the send, because the cut happens while typing.
    EXPECT_EQ(toast("最多输入120个字哦~"), c.toast == "最多输入120个字哦~");
    ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
    advance(CommentPlugInTabBarView::kSendDelay + 0.05);
    waitForRequests();
    EXPECT_EQ(toast(NVWorksDetailViewController::kShortCommentText), c.toast == NVWorksDetailViewController::kShortCommentText);
    if (!c.sent.empty()) ++sent;
    const auto calls = _server->calls("plaza_write_comment");
    // An ASSERT, as the next check reads the last call. For the refused text the count must not
    // move, which shows that nothing was sent.
    ASSERT_EQ(calls.size(), sent);
    if (!c.sent.empty()) {
      EXPECT_EQ(calls.back().parameter("content"), c.sent);
    }
    page->commentBar()->StopEdit();
    // Time for this round's toasts to go. The next round may check that the same toast is absent,
    // and one left over would fail it.
    advance(3);
  }
}

TEST_F(NVWorksDetailViewControllerTest, ARefusedCommentShowsTheMessageInTheScreensOwnToastPlace) {
  apptest::logIn("8");
  open("3");
  const std::string before = countTitle(1);
  // The server is told to answer this request with code 3 and the words below, so the comment
  // reaches it and comes back refused.
  _server->context().setSetting("plaza_write_comment.refuse", "3");
  _server->context().setSetting("plaza_write_comment.refuseMsg", "评论太频繁了");
  comment("这张画的配色真好看");
  ASSERT_TRUE(toast("评论太频繁了"));
  std::shared_ptr<ui::ProgressHUD> shown;
  // Several HUDs may be up at once, so the toast is picked out by its text before its place and
  // parent are checked.
  for (const auto& hud : ui::testing::visibleHUDs(_window)) {
    if (hud.text == "评论太频繁了") shown = std::dynamic_pointer_cast<ui::ProgressHUD>(hud.view);
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->superview(), page->view()) << "the toast lies over the screen's view";
  // The toast lies over the page, so it must let touches through to the list and the bar below.
  EXPECT_FALSE(shown->isUserInteractionEnabled());
  // The box is converted to the coordinates of the page's view, because the fixed height is
  // measured from the top of that view and not from the HUD.
  const ui::Rect box = shown->bezelView()->convertRect(shown->bezelView()->bounds(), page->view().get());
  EXPECT_NEAR(box.midY(), NVWorksDetailViewController::kTipCentreY, 1) << "250 below the top, not the centred place";
  // The count rises only for a comment the server took, so a refusal leaves it where it was.
  EXPECT_EQ(countTitle(1), before);
  EXPECT_EQ(page->commentBar()->plugInTextField()->text(), "") << "the refused text is gone from the bar";
  advance(NVWorksDetailViewController::kTipSeconds + ui::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_FALSE(toast("评论太频繁了"));
  // The local pointer keeps the HUD alive, so this checks that it was really taken out of the page
  // and not just made invisible.
  EXPECT_EQ(shown->superview(), nullptr);
}

TEST_F(NVWorksDetailViewControllerTest, APraiseThatRaisesTheLevelToastsAndStoresTheRecordsLevel) {
  apptest::logIn("8");
  open("1");
  // The answer to the praise also carries a score record. The level in the toast is its exp_lv_id,
  // 7, and not the added score of 5 or the added experience of 10.
  _server->context().setSetting(
      "add_plaza_works_praise.rawReply",
      R"({"code":0,"msg":"","data":{"praise":2,"get_score":{"record":"完成任务 点赞作品","add_score":"5",)"
      R"("add_exp":"10","reward":[{"id":"3","description":"头像框"}],"exp_lv_id":"7"}}})");
  tapCount(2);
  EXPECT_TRUE(toast("升到7级"));
  // The level is stored as well as shown, so other screens that read this key find the new one.
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(UIViewControllerKP_helper::kExpLevelKey), "7");
}

TEST_F(NVWorksDetailViewControllerTest, ACommentWithPicturesUploadsThemInOrderAndShowsThemInItsFloor) {
  apptest::logIn("8");
  foundation::UserDefaults::standardUserDefaults().setString(UIViewControllerKP_helper::kExpLevelKey, "6");
  open("5");
  auto bar = page->commentBar();
  ASSERT_TRUE(ui::testing::tap(bar->addPicButton()));
  // The picture button moves the bar, and the pictures are handed over once that move has ended.
  advance(CommentPlugInTabBarView::kMoveDuration);
  // Three copies of one picture, 40 × 30. The width shows up again in the finished floor, which
  // proves that the size went to the server and came back.
  bar->commentImageView()->pickPictures(NVWorkCommentPlugInTabBarView::Pictures(
      3, graphics::Image::solidColor(graphics::Color::hex(0x3d7bd9), {40, 30})));
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  advance(CommentPlugInTabBarView::kSendDelay + 0.05);
  waitForRequests();
  // Work 5 starts without floors, so the first one to appear must be the new comment.
  ASSERT_TRUE(runUntil([&] { return !page->headerDataArr().empty(); }));
  const auto uploads = _server->calls("plazacomment");
  ASSERT_EQ(uploads.size(), 3u);
  // Pages count from 1 and must arrive as 1, 2, 3, because the server's log is in order of
  // arrival. Uploads that overtook each other would fail here.
  for (std::size_t i = 0; i < uploads.size(); ++i) EXPECT_EQ(uploads[i].parameter("page"), std::to_string(i + 1));
  EXPECT_EQ(_server->calls("comment_prepare_upload").front().parameter("page_count"), "3");
  // The text is empty: with pictures the comment goes although it is below the five characters
  // asked of plain text.
  EXPECT_EQ(_server->calls("comment_prepare_upload").front().parameter("content"), "");
  EXPECT_TRUE(toast("评论成功"));
  EXPECT_EQ(countTitle(1), "1");
  const auto& floor = *page->headerDataArr()[0]->model();
  ASSERT_EQ(floor.commentPicArr.size(), 3u);
  EXPECT_EQ(floor.commentPicArr[0]->picWidth, "40");
  // After a success the bar has to drop its pictures, or the next comment would carry them again.
  EXPECT_TRUE(bar->getCommentImageArr()->empty());
}

TEST_F(NVWorksDetailViewControllerTest, TheOwnerDeletesAndOthersReport) {
  apptest::logIn("9");
  open("2");
  // Both checks run before the menu is opened, so the choice between report and delete is already
  // made when the work has loaded.
  EXPECT_TRUE(find("workReportButton"));
  EXPECT_FALSE(find("workDeleteButton"));
  ASSERT_TRUE(ui::testing::tap(page->moreButton()));
  advance(0.2);
  ASSERT_TRUE(ui::testing::tap(find("workReportButton")));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("灌水"));
  waitForRequests();
  // The reason tapped in the alert goes to the server as a number, and this one is type "1".
  EXPECT_EQ(_server->calls("report_plaza_work").back().parameter("type"), "1");
  EXPECT_TRUE(toast("举报成功，我们会尽快核实"));

  // The server refuses a delete from anyone but the owner.
  _navigation->popViewController(false);
  settle();
  advance(2);
  // The owner needs a page of their own: the old one was popped, and the buttons are chosen when
  // the page opens.
  apptest::logIn(devserver::PlazaWorkStore::kOwnerOfWorkTwo);
  std::string removed;
  // Declared after the string it writes to, so it is destroyed first and cannot write into a
  // string that is gone. It is kept in a variable so that it lasts until the delete has been
  // announced.
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      NVWorksDetailViewController::kDeleteWorkFinish,
      [&](const foundation::NotificationCenter::Notification& note) {
        // The work's id travels as the notification's object. The pointer is null when the object
        // is of another type, and then removed stays empty.
        if (const auto* id = note.objectAs<std::string>()) removed = *id;
      });
  open("2");
  ASSERT_TRUE(find("workDeleteButton"));
  ASSERT_TRUE(ui::testing::tap(page->moreButton()));
  advance(0.2);
  ASSERT_TRUE(ui::testing::tap(find("workDeleteButton")));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  settle();
  // A delete is told twice, to the screen that opened the work through its callback and to
  // everyone else through the notification. Both must name the same work.
  EXPECT_EQ(deletedWork, "2");
  EXPECT_EQ(removed, "2");
  EXPECT_EQ(visible(), _root);
  EXPECT_EQ(_server->calls("del_plaza_work_info").back().code, 0);
}

TEST_F(NVWorksDetailViewControllerTest, TheCommentDetailKeepsARefusedDeleteAndCountsItsPraise) {
  apptest::logIn("8");
  open("3");
  // Floor 4 is an editor's.
  long editorFloor = -1;
  // Finds the floor by its writer's type instead of a fixed place, as the order of the floors
  // depends on the sort. If several matched, the last would be used.
  for (std::size_t i = 0; i < page->headerDataArr().size(); ++i) {
    if (page->headerDataArr()[i]->model()->user_type == "1") editorFloor = static_cast<long>(i);
  }
  ASSERT_GE(editorFloor, 0);
  // Held by its own pointer, so the same floor can be looked at again after the detail page has
  // changed its praise.
  const auto floor = page->headerDataArr()[static_cast<std::size_t>(editorFloor)];
  page->workDetailTableView()->scrollRectToVisible(page->workDetailTableView()->rectForHeaderInSection(editorFloor), false);
  drain();
  ASSERT_TRUE(ui::testing::tap(page->floorHeaderView(editorFloor)));
  settle();
  waitForRequests();
  auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(visible());
  ASSERT_TRUE(detail);
  // A writer of user type "1" shows the delete button to everyone; the
  // server decides.
  ASSERT_TRUE(find("commentDeleteButton"));
  ASSERT_TRUE(ui::testing::tap(detail->rightButton()));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_TRUE(toast("只能删除自己的评论"));
  // A refused delete must leave the user on the comment. Only an accepted one closes the page, as
  // the last test of this file shows.
  EXPECT_EQ(visible(), detail);

  // Read before the tap, because the praise changes this very model.
  const long long support = floor->model()->support;
  advance(2);
  ASSERT_TRUE(ui::testing::tap(detail->commtView()->praiseFLButton()));
  waitForRequests();
  EXPECT_TRUE(detail->commtView()->praiseFLButton()->isSelected());
  EXPECT_EQ(detail->commtView()->praiseFLButton()->title().value_or(""), std::to_string(support + 1));
  // The detail page and the floor share the count, so the list is already right when the user goes
  // back, without loading again.
  EXPECT_EQ(floor->model()->support, support + 1);
}

TEST_F(NVWorksDetailViewControllerTest, TheCommentDetailsAvatarsOpenTheirWritersPages) {
  open("1");
  page->workDetailTableView()->scrollRectToVisible(page->workDetailTableView()->rectForHeaderInSection(0), false);
  drain();
  ASSERT_TRUE(ui::testing::tap(page->floorHeaderView(0)));
  settle();
  waitForRequests();
  auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(visible());
  ASSERT_TRUE(detail);
  // The loop below takes the first two replies by index, so at least two have to be there.
  ASSERT_GE(detail->dataArr().size(), 2u);
  // The comment's own avatar, then each reply's by the reply's id.
  std::vector<std::string> avatars = {"commentHeaderAvatar"};
  // The identifier is built from the reply's id and not from its row, so each avatar is tied to
  // its own reply even if rows are reused.
  for (std::size_t i = 0; i < 2; ++i) avatars.push_back("reply_" + detail->dataArr()[i]->rid + "_avatar");
  for (const std::string& identifier : avatars) {
    SCOPED_TRACE(identifier);
    auto avatar = find(identifier);
    ASSERT_TRUE(avatar);
    ASSERT_TRUE(ui::testing::isVisible(*avatar));
    ASSERT_TRUE(ui::testing::tap(avatar));
    settle();
    // Checks that some other screen came up. Popping then has to lead back to the same detail
    // page, or the next avatar could not be found.
    EXPECT_NE(visible(), detail);
    _navigation->popViewController(false);
    settle();
    ASSERT_EQ(visible(), detail);
  }
}

TEST_F(NVWorksDetailViewControllerTest, ThePraiseListPagesToItsEnd) {
  apptest::logIn("8");
  open("3");
  // The praise comes first, so that the logged-in user is among the names the list shows.
  tapCount(2);
  reveal(page->infoView()->praisePersonLabel());
  ASSERT_TRUE(ui::testing::tap(page->infoView()->praisePersonLabel()));
  settle();
  waitForRequests();
  auto list = std::dynamic_pointer_cast<PraisePersonListViewController>(visible());
  ASSERT_TRUE(list);
  // The four include the praise just given. They all fit the first page, so the pull that follows
  // brings nothing and ends the list.
  EXPECT_EQ(list->praiseListModelArr().size(), 4u);
  EXPECT_TRUE(shows("圈友8"));
  list->refreshFooter();
  waitForRequests();
  advance(0.05);
  EXPECT_EQ(list->praiseListModelArr().size(), 4u);
  EXPECT_TRUE(toast(PraisePersonListViewController::kNoMoreText));
  EXPECT_EQ(list->praiseListTableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
}

TEST_F(NVWorksDetailViewControllerTest, APictureOfAWorkPage) {
  open("1");
  auto downloader = net::ImageViewLoader::sharedImageDownloader();
  // Both numbers have to be 0, as a picture that is still queued is not active yet and would
  // appear only after the screenshot.
  ASSERT_TRUE(runUntil([&] { return downloader->activeCount() == 0 && downloader->queuedCount() == 0; }));
  const std::filesystem::path png = _sandbox.path("work-page.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, png, 2));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(png, "work-page.png");
}

}  // namespace

namespace {

// The ids in the order the list shows them, so one comparison checks both which replies came and
// how they are sorted.
std::vector<std::string> replyIDs(const NVCommentDetailViewController& detail) {
  std::vector<std::string> ids;
  for (const auto& reply : detail.dataArr()) ids.push_back(reply->rid);
  return ids;
}

}  // namespace

TEST_F(NVWorksDetailViewControllerTest, FromAMessageTheRepliesStartAtItsReplyAndPageBothWays) {
  apptest::logIn("8");
  bool deleted = false;
  AppScreens::PlazaCommentDetailOpening opening;
  // Floor 1 of work 1 has nine replies; the message is about the sixth.
  opening.cid = "100106";
  opening.commentid = "1001";
  opening.works_id = "1";
  opening.replyUserName = "圈友406";
  opening.isNeedRefresh = true;
  opening.deleted = [&deleted] { deleted = true; };
  auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(AppScreens::shared().plazaCommentDetail(opening));
  ASSERT_TRUE(detail);
  push(detail, true);
  waitForRequests();
  EXPECT_EQ(_server->lastCall("plaza_get_comment_reply").parameter("start"), "100106");
  // The type gives the direction: "2" starts at a given reply, "0" goes back to the earlier ones
  // and "1" goes on to the later ones.
  EXPECT_EQ(_server->lastCall("plaza_get_comment_reply").parameter("type"), "2");
  // The reply asked for is part of the answer: from the sixth of nine come 6, 7, 8 and 9, which
  // leaves the first five for paging back.
  EXPECT_EQ(replyIDs(*detail), (std::vector<std::string>{"100106", "100107", "100108", "100109"}));
  ASSERT_TRUE(find("commentSeeWorkButton"));
  EXPECT_FALSE(find("commentDeleteButton"));

  // "查看顶部" pages back: the earlier replies go above, then the top is reached.
  // Below the comment's pictures.
  auto table = detail->commentDetailTableView();
  table->scrollRectToVisible(table->rectForHeaderInSection(0), false);
  drain();
  ASSERT_TRUE(shows(NVCommentDetailViewController::kSeeTopText));
  ASSERT_TRUE(ui::testing::tap(find("commentSeeTopButton")));
  waitForRequests();
  EXPECT_EQ(_server->lastCall("plaza_get_comment_reply").parameter("type"), "0");
  EXPECT_TRUE(toast("加载数据成功"));
  // Five earlier replies join the four already shown, and the first in front shows that they were
  // put above and not appended.
  ASSERT_EQ(detail->dataArr().size(), 9u);
  EXPECT_EQ(detail->dataArr().front()->rid, "100101");
  advance(2);
  // The list has grown upwards, so its top has to be scrolled into view again before the button
  // can be tapped.
  table->scrollRectToVisible(table->rectForHeaderInSection(0), false);
  drain();
  ASSERT_TRUE(ui::testing::tap(find("commentSeeTopButton")));
  waitForRequests();
  EXPECT_TRUE(toast("已经到顶啦"));
  drain();
  // Once the top is reached there is nothing left to ask for, so the button goes and the nine
  // replies stay as they are.
  EXPECT_FALSE(find("commentSeeTopButton"));
  EXPECT_EQ(detail->dataArr().size(), 9u);

  // Paging on past the last reply ends the list.
  advance(2);
  detail->commentDetailTableView()->refreshFooter()->beginRefreshing();
  advance(0.5);
  waitForRequests();
  // Going on, start is no longer a reply's id but the number of replies already shown, 9.
  EXPECT_EQ(_server->lastCall("plaza_get_comment_reply").parameter("start"), "9");
  EXPECT_EQ(_server->lastCall("plaza_get_comment_reply").parameter("type"), "1");
  EXPECT_TRUE(toast(NVCommentDetailViewController::kNoMoreText));
  EXPECT_FALSE(detail->commentDetailTableView()->refreshFooter()->isFooterHidden());
  EXPECT_EQ(detail->commentDetailTableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);

  // A reply goes to the message's reply under its comment.
  advance(2);
  // Three characters go through here, fewer than the five a comment on a work needs. The call goes
  // straight to the page and does not pass through the bar.
  detail->postCommentText("说得好");
  waitForRequests();
  // Two ids go out: cid names the reply that is answered and mid the comment it stands under.
  EXPECT_EQ(_server->lastCall("plaza_write_reply").parameter("cid"), "100106");
  EXPECT_EQ(_server->lastCall("plaza_write_reply").parameter("mid"), "1001");

  // "查看作品" opens the work.
  ASSERT_TRUE(ui::testing::tap(find("commentSeeWorkButton")));
  settle();
  waitForRequests();
  auto work = std::dynamic_pointer_cast<NVWorksDetailViewController>(visible());
  ASSERT_TRUE(work);
  EXPECT_EQ(_server->lastCall("get_plaza_work_info").parameter("works_id"), "1");
  // The callback is for a comment deleted from this page, and nothing in this test deletes one.
  EXPECT_FALSE(deleted);
}

// A comment that did not come (gone, or its replies refused) is a failure
// in the server's words over the page, never a blank page; the retry asks
// again for what failed and brings the page.
namespace {

// Scrolled to where the list ends.
void scrollToEnd(ui::TableView& list) {
  // The layout before makes the content height current, and the one after brings up the views at
  // the end so they can be found. A list shorter than its frame stays at 0 instead of scrolling to
  // a negative place.
  list.layoutIfNeeded();
  const double end = std::max(0.0, list.contentSize().height - list.bounds().height());
  list.setContentOffset({0, end});
  list.layoutIfNeeded();
}

}  // namespace

TEST_F(NVWorksDetailViewControllerTest, ACommentDetailThatFailsToOpenSaysSoAndAsksAgain) {
  struct Case {
    const char* name;
    const char* commentid;
    // Null in the first case, because there the server needs no setting: it has no comment with
    // that id and says so itself.
    const char* refused;  // the request refused on opening, or none
    const char* words;
    // Where the failure says so: the page's, or under the comment that
    // came, the replies' own place.
    const char* failure;
  };
  const Case cases[] = {
      {"a comment that is gone", "999999", nullptr, "评论不存在或已删除", "netErrorPicture"},
      {"refused replies", "1001", "plaza_get_comment_reply", "回复暂时看不了", "sectionRetry.listEnd"},
      {"a refused comment", "1001", "plaza_get_comment", "评论暂时看不了", "netErrorPicture"},
  };
  apptest::logIn("8");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refused) {
      _server->context().setSetting(std::string(c.refused) + ".refuse", "5");
      _server->context().setSetting(std::string(c.refused) + ".refuseMsg", c.words);
    }
    // Filled by position, so the order of the fields matters: the reply, the comment, the work,
    // the name, then no refresh and no callback.
    AppScreens::PlazaCommentDetailOpening opening{"100101", c.commentid, "1", "圈友401", false, nullptr};
    auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(AppScreens::shared().plazaCommentDetail(opening));
    ASSERT_TRUE(detail);
    push(detail, false);
    waitForRequests();
    // The replies' place is under the comment, at the list's end.
    if (auto list = detail->commentDetailTableView()) scrollToEnd(*list);
    ASSERT_TRUE(find(c.failure));
    // The words, then that a tap asks again (the page's or the place's hint).
    const std::string hint = std::string(c.failure) == "netErrorPicture" ? "点击重新加载" : "点击重试";
    EXPECT_TRUE(shows(std::string(c.words) + "，" + hint));
    EXPECT_TRUE(testsupport::screenLooksRight());

    // Only a refusal can be lifted and tried again. A comment that is gone would fail the same way
    // each time.
    if (c.refused) {
      _server->context().clearSetting(std::string(c.refused) + ".refuse");
      _server->context().clearSetting(std::string(c.refused) + ".refuseMsg");
      const std::size_t asked = _server->calls(c.refused).size();
      ASSERT_TRUE(ui::testing::tap(find(c.failure)));
      waitForRequests();
      // Exactly one more request: the tap asks again for what failed, and does so once.
      EXPECT_EQ(_server->calls(c.refused).size(), asked + 1);
      EXPECT_FALSE(find(c.failure));
      // The list opens at 100101, the first of the nine replies, so the retry has to end with all
      // of them, whichever request had failed.
      EXPECT_EQ(detail->dataArr().size(), 9u);
    }
    _navigation->popToRootViewController(false);
    settle();
  }
}

// Replies refused before the comment came: the comment, once it comes,
// shows, and under it the replies' place says they failed; a tap there
// asks for them again.
TEST_F(NVWorksDetailViewControllerTest, ACommentThatComesAfterItsRepliesFailedLeavesTheFailureOnTop) {
  apptest::logIn("8");
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  // No condition is given here, so each request for the comment is held, while the replies are
  // answered and refused at once.
  ASSERT_TRUE(testsupport::holdAnswer(_server->router(), devserver::ServerRole::comic, "Plaza/PlazaComment",
                                      "plaza_get_comment", gate));
  _server->context().setSetting("plaza_get_comment_reply.refuse", "5");
  _server->context().setSetting("plaza_get_comment_reply.refuseMsg", "回复暂时看不了");
  AppScreens::PlazaCommentDetailOpening opening{"100101", "1001", "1", "圈友401", false, nullptr};
  auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(AppScreens::shared().plazaCommentDetail(opening));
  ASSERT_TRUE(detail);
  push(detail, false);
  // Both have to be true together: the comment still held and the failure already up. With no
  // comment to show yet, the failure takes the whole page.
  ASSERT_TRUE(runUntil([&] { return gate->waiting() == 1u && find("netErrorPicture") != nullptr; }));
  gate->open();
  waitForRequests();
  ASSERT_TRUE(detail->commentDetailTableView());
  // Once the comment is there it must not stay covered, so the failure moves from the whole page
  // to the end of the list.
  EXPECT_FALSE(find("netErrorPicture"));
  scrollToEnd(*detail->commentDetailTableView());
  EXPECT_TRUE(shows("回复暂时看不了，点击重试"));

  _server->context().clearSetting("plaza_get_comment_reply.refuse");
  _server->context().clearSetting("plaza_get_comment_reply.refuseMsg");
  const std::size_t asked = _server->calls("plaza_get_comment_reply").size();
  ASSERT_TRUE(ui::testing::tap(find("sectionRetry.listEnd")));
  waitForRequests();
  // The retry asks for the replies once more. The comment is already on the page by then.
  EXPECT_EQ(_server->calls("plaza_get_comment_reply").size(), asked + 1);
  EXPECT_FALSE(find("sectionRetry.listEnd"));
  EXPECT_EQ(detail->dataArr().size(), 9u);
}

// A later page that fails keeps the replies shown, with the words and the
// retry at the list's end; the retry asks for that page again.
TEST_F(NVWorksDetailViewControllerTest, ACommentDetailsLaterPageThatFailsKeepsItsRows) {
  apptest::logIn("8");
  // Floor 1 of work 1 has nine replies; the list opens at the first.
  AppScreens::PlazaCommentDetailOpening opening{"100101", "1001", "1", "圈友401", false, nullptr};
  auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(AppScreens::shared().plazaCommentDetail(opening));
  ASSERT_TRUE(detail);
  push(detail, false);
  waitForRequests();
  ASSERT_EQ(detail->dataArr().size(), 9u);

  _server->context().setSetting("plaza_get_comment_reply.refuse", "5");
  _server->context().setSetting("plaza_get_comment_reply.refuseMsg", "回复暂时看不了");
  auto footer = detail->commentDetailTableView()->refreshFooter();
  footer->beginRefreshing();
  // The pull needs a moment before it sends its request, so time has to pass before the requests
  // are waited for.
  advance(0.5);
  waitForRequests();
  EXPECT_EQ(_server->lastCall("plaza_get_comment_reply").parameter("start"), "9");
  EXPECT_EQ(detail->dataArr().size(), 9u);
  // The full-page failure is for a page with nothing to show. Here nine replies are on it, and
  // covering them would take away what the user was reading.
  EXPECT_FALSE(find("netErrorPicture"));
  EXPECT_TRUE(toast("回复暂时看不了"));
  // The failure is shown by the footer itself, which therefore has to stay in view as the place
  // for the retry.
  EXPECT_TRUE(RefreshFooterRetry::isShowingFailure(*footer));
  EXPECT_FALSE(footer->isFooterHidden());

  _server->context().clearSetting("plaza_get_comment_reply.refuse");
  _server->context().clearSetting("plaza_get_comment_reply.refuseMsg");
  const std::size_t asked = _server->calls("plaza_get_comment_reply").size();
  advance(3);
  footer->beginRefreshing();
  advance(0.5);
  waitForRequests();
  EXPECT_EQ(_server->calls("plaza_get_comment_reply").size(), asked + 1);
  // The failed page did not move the position, so the same start of 9 is asked for again and no
  // replies are skipped.
  EXPECT_EQ(_server->lastCall("plaza_get_comment_reply").parameter("start"), "9");
  // Nine replies were all there are, so the retried page is empty and the list ends in the
  // ordinary way, with the failure gone from the footer.
  EXPECT_TRUE(toast(NVCommentDetailViewController::kNoMoreText));
  EXPECT_FALSE(RefreshFooterRetry::isShowingFailure(*footer));
  EXPECT_EQ(detail->dataArr().size(), 9u);
}

TEST_F(NVWorksDetailViewControllerTest, ACommentDeletedFromItsDetailIsRememberedForTheMessages) {
  apptest::logIn("8");
  open("5");
  comment("我自己的评论，马上删掉");
  // Work 5 has no comments of its own, so the one just sent is the only floor and section 0 is
  // sure to be the user's own.
  ASSERT_EQ(page->headerDataArr().size(), 1u);
  // Copied as a string before the delete, since the floor and its model leave the page's list
  // together with the comment.
  const std::string commentID = page->headerDataArr()[0]->model()->ids;
  page->commentBar()->StopEdit();
  page->workDetailTableView()->scrollRectToVisible(page->workDetailTableView()->rectForHeaderInSection(0), false);
  drain();
  ASSERT_TRUE(ui::testing::tap(page->floorHeaderView(0)));
  settle();
  waitForRequests();
  auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(visible());
  ASSERT_TRUE(detail);
  ASSERT_TRUE(ui::testing::tap(find("commentDeleteButton")));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  settle();
  // An accepted delete closes the detail and returns to the same work page, which has to drop the
  // floor from its list.
  EXPECT_EQ(visible(), page);
  EXPECT_TRUE(page->headerDataArr().empty());
  // The id is stored under a key of its own, so that screens holding messages about this comment
  // can tell that it no longer exists.
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(NVWorksDetailViewController::kDeletedCommentKey),
            commentID);
}
