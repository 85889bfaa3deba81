// The novel detail page as a user sees it, against the stand-in servers: what
// it shows, the requests one opening sends and when the page counts itself
// complete, the memory and database caches on the manual clock, the upper
// blocks' layout, the taps that open other screens, and a picture of the
// page to look at.
//
// Fixture novels (tools/devserver/areas/NovelDetailRequests.cpp): 5001 has
// 12 illustrations, two tag rows, rewards and fans; 5002 no illustrations;
// 5004 takes no rewards; chapters 1-5 form the first volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Comments/NVComments/NVAuthorReplyViewController.h"
#include "app/Comments/NVComments/NVCommentsViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/MemoryHandle.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/My/KPLoginViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/NVHomeParsing.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "app/nvDetail/IllustrationsCell.h"
#include "app/nvDetail/NVAllChaptersViewController.h"
#include "app/nvDetail/NVChatuViewController.h"
#include "app/nvDetail/NVDetailAuthorCommentView.h"
#include "app/nvDetail/NovelInfoModel.h"
#include "app/nvDetail/NovelInfoView.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace {

using foundation::Value;

constexpr const char* kRichNovel = "5001";      // 12 illustrations, two tag rows, rewards
constexpr const char* kPlainNovel = "5002";     // no illustrations, one tag row
constexpr const char* kNoRewardNovel = "5004";  // takes no rewards

// Puts back the process-wide state one test could leave to the next: database, downloads, login,
// settings, caches, timers and screen routes. A leftover cache entry would keep a page from
// sending the requests a test counts.
void resetNovelDetailState() {
  NVDataBase::dataBase().closeDataBase();
  NVNovelDownloader::resetShareInstance();
  net::ImageViewLoader::setSharedImageDownloader(nullptr);
  UserManager::resetForTesting();
  MyCollectInfoMgr::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
  MemoryHandle::defaultHandle().deleteAllData();
  GCDTimeManager::sharedInstance()->cancelAllTimer();
  SelectFaceString::clearAllCache();
  AppScreens::resetForTesting();
}

// Keeps the stand-in's answers waiting until opened. It opens when destroyed,
// so no server thread is left waiting after a failed test.
class NVDetailReplyGate {
 public:
  NVDetailReplyGate() = default;
  // A copy would share the state, and its destructor would open the gate for the original too,
  // before the test is ready.
  NVDetailReplyGate(const NVDetailReplyGate&) = delete;
  NVDetailReplyGate& operator=(const NVDetailReplyGate&) = delete;
  ~NVDetailReplyGate() { open(); }

  void open() {
    {
      // The flag changes under the lock, so a server thread that has just found the gate closed
      // cannot miss the wake-up that follows.
      const std::lock_guard lock(_state->mutex);
      _state->open = true;
    }
    _state->opened.notify_all();
  }
  // For a server thread: returns once the gate is open.
  std::function<void()> waiter() const {
    // The function holds the state itself and not the gate, so a server thread may still be inside
    // it when the gate is destroyed.
    return [state = _state] {
      std::unique_lock lock(state->mutex);
      // The condition is checked before sleeping and after each wake-up, so a request that arrives
      // after the opening passes at once and a stray wake-up changes nothing.
      state->opened.wait(lock, [&] { return state->open; });
    };
  }

 private:
  // Shared between the gate and the functions it hands out, and freed with the last of them.
  struct State {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

class NVDetailViewControllerTest : public NavigationWindowFixture {
 protected:
  NVDetailViewControllerTest() : NavigationWindowFixture(resetNovelDetailState) {}
  ~NVDetailViewControllerTest() override {
    // The page and the window go before the server, so no screen outlives the servers it talks to.
    _page.reset();
    closeNavigationWindow();
    _server.reset();
  }

  void SetUp() override {
    // The servers must be up before a screen is shown, since a screen may send requests as soon as
    // it appears. If they fail to start, the assertion ends the test here.
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    showNavigationWindow("书架");
  }

  // A user id that reads as a positive number means logged in, and the page then waits for more
  // answers. It is read at the time of the call, so logging in must come before open().
  long target() const {
    return foundation::intValue(Value(UserManager::userid())) > 0 ? NVDetailViewController::kCountsLoggedIn
                                                                   : NVDetailViewController::kCountsLoggedOut;
  }

  // Pushes a detail page of the novel and waits until it counts itself
  // complete, unless told not to.
  std::shared_ptr<NVDetailViewController> open(const std::string& bookId, bool waitUntilLoaded = true,
                                               Value basicInfo = Value::object()) {
    _page = NVDetailViewController::create();
    _page->setBookid(bookId);
    _page->setBasicInfoDic(std::move(basicInfo));
    // The push is animated, so settle() has to carry the clock past the transition before the test
    // looks at the page.
    _navigation->pushViewController(_page, true);
    settle();
    if (waitUntilLoaded) {
      // The count may pass the target, because the comments asked for on appearance are counted
      // too; hence at least, not exactly. Waiting for idle as well lets late answers land before
      // the test checks anything.
      EXPECT_TRUE(runUntil([&] { return _page->flag() >= target() && idle(); })) << "counted " << _page->flag();
      drain();
    }
    return _page;
  }
  void goBack() {
    _navigation->popToRootViewController(false);
    // The fixture's own reference has to go as well, or the popped page would stay alive into the
    // next opening.
    _page.reset();
    settle();
  }
  // Moves the manual clock just past the end of a push or pop; without this the transition would
  // never finish.
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool showsContaining(const std::string& text) {
    return ui::testing::showsText(_window, text, ui::testing::TextMatch::contains);
  }
  // Views named prefix0, prefix1, ... in order, up to the first missing.
  std::vector<std::shared_ptr<ui::View>> numbered(const std::string& prefix) {
    std::vector<std::shared_ptr<ui::View>> found;
    while (auto view = find(prefix + std::to_string(found.size()))) found.push_back(view);
    return found;
  }
  // Counts the calls since the servers started or since the last clearCalls().
  std::size_t callCount(const std::string& action) const { return _server->calls(action).size(); }
  // Expects an id the fixtures know; the lookup's result is used without a check.
  const devserver::FixtureBook& novel(const std::string& id) const { return *_server->fixtures().novel(id); }
  // Reads back when a reply was put in the database, in whole seconds. Entries are looked up by
  // book, reply type and app version, so the version asked for must be the running one.
  std::int64_t storedSeconds(const std::string& id, const char* type) {
    const Value stored =
        NVHomeParsing::toRequestWithBookid(id, type, foundation::Device::current().bundleShortVersion());
    return static_cast<std::int64_t>(foundation::doubleValue(stored, "time"));
  }
  void scrollToShow(const std::shared_ptr<ui::View>& view) {
    auto scroll = _page->bigScrollView();
    if (!view || !scroll) return;
    // The view may be nested deeply, so its top is first turned into the scroll view's
    // coordinates.
    const double top = view->convertPoint({0, 0}, scroll.get()).y;
    const double maximum = std::max(0.0, scroll->contentSize().height - scroll->bounds().height());
    // Leaves 80 points above the view, within the range the page can scroll. With a maximum of
    // 700, a top at 500 scrolls to 420, one at 1000 to 700 and one at 50 to 0.
    ui::testing::scrollTo(scroll, {0, std::min(maximum, std::max(0.0, top - 80))});
    drain();
  }

  std::unique_ptr<devserver::DevServer> _server;
  // Keeps the open page reachable for the helpers; open() replaces it and goBack() clears it.
  std::shared_ptr<NVDetailViewController> _page;
};

TEST_F(NVDetailViewControllerTest, AFirstVisitShowsTheNovelFromTheServers) {
  auto page = open(kRichNovel);
  const auto& rich = novel(kRichNovel);
  EXPECT_TRUE(shows("书籍详情"));
  EXPECT_TRUE(shows(rich.title));
  EXPECT_TRUE(shows("作者：" + rich.author));
  EXPECT_TRUE(shows("插图：画师1"));
  EXPECT_TRUE(shows("开始阅读"));
  EXPECT_TRUE(shows("收藏"));
  EXPECT_TRUE(shows("分享"));
  EXPECT_TRUE(shows("打赏"));
  EXPECT_TRUE(shows("目录"));
  EXPECT_TRUE(shows("共10章"));
  // The newest three chapters, newest first.
  const auto rows = numbered("nvDetailChapterRow");
  ASSERT_EQ(rows.size(), 3u);
  // The fixture lists its ten chapters oldest first, so index 9 is the newest; the three rows show
  // indexes 9, 8 and 7.
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(rows[0])->text(), rich.chapters[9].name);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(rows[2])->text(), rich.chapters[7].name);
  // Three chapter rows of 30 and 166 for the rest of the block make 256.
  EXPECT_DOUBLE_EQ(page->infoView()->frame().height(), 30 * 3 + 166);
  // The block lies further down the page, so it is brought into view before its title is looked
  // for.
  scrollToShow(page->illustrationsView());
  EXPECT_TRUE(shows("插图"));
  scrollToShow(page->tipView());
  EXPECT_TRUE(shows("作品标签"));
  EXPECT_EQ(page->illustrationsArray().size(), 12u);
  EXPECT_FALSE(page->fansContributionArray().empty());
  EXPECT_FALSE(page->awardListArray().empty());
  EXPECT_FALSE(page->commentsArray().empty());
  EXPECT_FALSE(ui::testing::isHUDShowing(_window));
  // The book's info dictionary keeps the chapters and their archive base.
  EXPECT_EQ(foundation::arrayValue(page->novelInfoPlistDic(), "chapters").size(), 10u);
  EXPECT_FALSE(foundation::stringValue(page->novelInfoPlistDic(), "cdn").empty());
  // The reply's "data" list is kept under "chapters", so the dictionary does not hold it a second
  // time under its old name.
  EXPECT_FALSE(foundation::hasKey(page->novelInfoPlistDic(), "data"));
}

TEST_F(NVDetailViewControllerTest, ThePageCompletesAtEightAnswersLoggedOutAndTenLoggedIn) {
  auto page = open(kRichNovel);
  // Logged out: 8, with the comments of the appearance counted too.
  EXPECT_EQ(page->flag(), 9);
  EXPECT_EQ(page->isShow(), 2);
  for (const char* action : {"get_book_info", "get_chapter_list", "get_same_books", "get_book_pic",
                             "get_author_comment", "get_pay_user_cartoon_give", "get_book_coin_rank"}) {
    EXPECT_EQ(callCount(action), 1u) << action;
  }
  EXPECT_EQ(callCount("get_comment"), 2u) << "the opening and the appearance";
  // With nobody logged in there is no collection to ask about.
  EXPECT_EQ(callCount("get_collect"), 0u);
  EXPECT_EQ(_server->lastCall("get_book_info").parameter("ui"), "NVDetailVC");
  EXPECT_EQ(_server->lastCall("get_pay_user_cartoon_give").parameter("book_type"), "1");
  goBack();
  MemoryHandle::defaultHandle().deleteAllData();

  apptest::logIn("101");
  // Forgets the calls of the first opening, so the counts below belong to the second one alone.
  _server->clearCalls();
  clock().advance(600);
  page = open(kPlainNovel);
  // Logged in, this request and hit_collect join the opening, which is why the page waits for ten
  // answers instead of eight.
  EXPECT_EQ(callCount("get_collect"), 1u);
  EXPECT_EQ(callCount("hit_collect"), 1u);
  EXPECT_GE(page->flag(), NVDetailViewController::kCountsLoggedIn);
  // A completed page leaves its replies in memory under "NVBD" and the book's id; the next opening
  // reads them from there.
  EXPECT_NE(MemoryHandle::defaultHandle().loadDataFromMemoryByKey(std::string("NVBD") + kPlainNovel), nullptr);
}

TEST_F(NVDetailViewControllerTest, TheMemoryEntryIsACopyOfTheRepliesAndServesTheNextOpening) {
  auto page = open(kRichNovel);
  const auto entry = MemoryHandle::defaultHandle().loadDataFromMemoryByKey(std::string("NVBD") + kRichNovel);
  ASSERT_NE(entry, nullptr);
  // Replies that come after the page completed are saved with it too.
  for (const char* type : {NVDetailViewController::kBookInfoCacheType, NVDetailViewController::kChapterInfoCacheType,
                           NVDetailViewController::kSameWorksCacheType, NVDetailViewController::kBookPicCacheType,
                           "time"}) {
    EXPECT_TRUE(foundation::hasKey(*entry, type)) << type;
  }
  // If the page and the cache shared one dictionary, later changes to the page would alter what
  // the next opening reads. The lines below change the page's dictionary and find the entry as it
  // was.
  EXPECT_NE(entry.get(), page->memoryDict().get()) << "the cache keeps its own copy";
  const Value saved = *entry;
  (*page->memoryDict())["bookInfoCacheType"] = Value::object();
  EXPECT_EQ(*entry, saved);
  goBack();

  // Offline, the memory entry alone shows the book, and only the
  // appearance's comment request goes out.
  _server->clearCalls();
  // This sets what the app believes about the network. The servers keep running, so the comment
  // request still goes out and can be counted.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto again = open(kRichNovel, false);
  runUntil([&] { return callCount("get_comment") >= 1 && idle(); });
  EXPECT_TRUE(shows(novel(kRichNovel).title));
  EXPECT_EQ(callCount("get_book_info"), 0u);
  EXPECT_EQ(callCount("get_chapter_list"), 0u);
  EXPECT_EQ(callCount("get_comment"), 1u);
  // The memory entry makes this a repeat visit, so the page has something to show and does not
  // report the missing network.
  EXPECT_FALSE(again->isFirst());
  EXPECT_FALSE(ui::testing::isHUDShowingText(_window, NVDetailViewController::kNetworkFailureText));
}

TEST_F(NVDetailViewControllerTest, StoredRepliesStandInWhileFreshOnTheManualClock) {
  open(kRichNovel);
  // The steps below are measured from the time the first opening stored, not from the current
  // time.
  const std::int64_t stored = storedSeconds(kRichNovel, NVDetailViewController::kBookInfoCacheType);
  ASSERT_GT(stored, 0);
  goBack();

  struct Step {
    std::int64_t after;
    std::size_t bookInfo;
    std::size_t chapters;
  };
  // The chapter list is fresh for 61 seconds, the other replies for 181.
  const Step steps[] = {{60, 0, 0}, {61, 0, 1}, {180, 0, 1}, {181, 1, 1}};
  for (const Step& step : steps) {
    // Emptying the memory cache leaves the database as the one place a stored reply can come from;
    // otherwise the memory entry would answer whatever its age.
    MemoryHandle::defaultHandle().deleteAllData();
    _server->clearCalls();
    // The half second puts the clock in the middle of a second, so cutting to whole seconds cannot
    // tip a case over to the next one.
    clock().setNow(static_cast<double>(stored + step.after) + 0.5);
    auto page = open(kRichNovel);
    EXPECT_EQ(callCount("get_book_info"), step.bookInfo) << step.after;
    EXPECT_EQ(callCount("get_same_books"), step.bookInfo) << step.after;
    EXPECT_EQ(callCount("get_book_pic"), step.bookInfo) << step.after;
    EXPECT_EQ(callCount("get_chapter_list"), step.chapters) << step.after;
    EXPECT_TRUE(shows(novel(kRichNovel).title));
    EXPECT_FALSE(page->isFirst());
    goBack();
    if (step.bookInfo || step.chapters) break;  // a new request stores a new time
  }
}

// A reply with code 0 whose data is not where the page reads it is a
// failure: it fills nothing, and it is not stored to stand in for the next
// opening.
TEST_F(NVDetailViewControllerTest, RepliesWithoutTheirDataAreFailuresAndAreNotKept) {
  // Valid JSON with the success code, but "data" inside holds an object where a list is read.
  // Looking at the code alone would take it for a good reply, so the page has to check the types
  // as well.
  constexpr const char* kWrongTypes = R"({"code":"0","msg":7,"data":{"data":{"0":{"id":1}},"end":[]}})";
  struct Case {
    const char* action;
    const char* cacheType;
    const char* bookId;
  };
  // Each case uses a novel of its own, so no reply stored by an earlier case can stand in for the
  // one being spoiled.
  const Case cases[] = {{"get_book_info", NVDetailViewController::kBookInfoCacheType, kRichNovel},
                        {"get_chapter_list", NVDetailViewController::kChapterInfoCacheType, kPlainNovel},
                        {"get_book_pic", NVDetailViewController::kBookPicCacheType, "5003"},
                        {"get_same_books", NVDetailViewController::kSameWorksCacheType, kNoRewardNovel}};
  const std::string version = foundation::Device::current().bundleShortVersion();
  for (const Case& c : cases) {
    _server->context().setSetting(std::string(c.action) + ".rawReply", kWrongTypes);
    // The usual wait is skipped, since a page whose reply is spoiled need not reach its full
    // count; the next line waits for the request itself.
    open(c.bookId, false);
    EXPECT_TRUE(runUntil([&] { return callCount(c.action) > 0 && idle(); })) << c.action;
    drain();
    // Nothing may be stored under this reply's type. A kept bad reply would be served again while
    // it was fresh.
    EXPECT_TRUE(NVHomeParsing::toRequestWithBookid(c.bookId, c.cacheType, version).is_null()) << c.action;
    if (std::string(c.action) == "get_book_info") {
      // The book's failure, not a page of empty fields.
      EXPECT_TRUE(find("netErrorPicture")) << c.action;
      EXPECT_FALSE(testsupport::seesText("人气：", ui::testing::TextMatch::contains)) << c.action;
    }
    _server->context().clearSetting(std::string(c.action) + ".rawReply");
    goBack();
    MemoryHandle::defaultHandle().deleteAllData();

    open(c.bookId);
    EXPECT_TRUE(shows(novel(c.bookId).title)) << c.action;
    // The label must hold more than its caption: the text is found as a part of something longer,
    // but not alone.
    EXPECT_TRUE(showsContaining("人气：") && !shows("人气：")) << c.action;
    EXPECT_FALSE(NVHomeParsing::toRequestWithBookid(c.bookId, c.cacheType, version).is_null()) << c.action;
    goBack();
    MemoryHandle::defaultHandle().deleteAllData();
  }
}

TEST_F(NVDetailViewControllerTest, AFirstVisitShowsTheListItemAtOnce) {
  // Really offline: the stand-in's replies would replace the list item.
  _server->stop();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  // The list the user came from already knows the title and author. The page shows them at once,
  // before any reply.
  auto page = open(kRichNovel, false, Value{{"title", "列表里的书名"}, {"author", "列表作者"}});
  // Nothing is cached for this novel, so the page still counts as a first visit although it shows
  // the list's values.
  EXPECT_TRUE(page->isFirst());
  EXPECT_TRUE(shows("列表里的书名"));
  EXPECT_TRUE(shows("作者：列表作者"));
  EXPECT_TRUE(runUntil([&] { return idle(); }));
  drain();
  EXPECT_TRUE(ui::testing::isHUDShowingText(_window, NVDetailViewController::kNetworkFailureText));
}

TEST_F(NVDetailViewControllerTest, TheBlocksStackWithTheirGapsAndHeights) {
  auto page = open(kRichNovel);
  const double width = ui::Screen::mainScreen().bounds().width();
  const auto header = page->bookHeadView();
  // The header grows with the screen: a width of 360 gives 215 + 45 = 260.
  EXPECT_DOUBLE_EQ(header->frame().height(), width * 43 / 72 + 45);
  EXPECT_DOUBLE_EQ(page->infoView()->frame().minY(), header->frame().maxY() + 9);
  EXPECT_DOUBLE_EQ(page->illustrationsView()->frame().minY(), page->infoView()->frame().maxY() + 9);
  EXPECT_DOUBLE_EQ(page->illustrationsView()->frame().height(), 175);
  // A second tag row adds 34 points: the novel with one row has 89 further down.
  EXPECT_DOUBLE_EQ(page->tipView()->frame().height(), 123) << "two tag rows";
  // 12 illustrations: ten shown, and the title leads to the rest.
  auto grid = std::dynamic_pointer_cast<ui::CollectionView>(find("nvDetailIllustrationsGrid"));
  ASSERT_TRUE(grid);
  // The grid stops at ten pictures although the page holds all twelve.
  EXPECT_EQ(page->numberOfItemsInSection(*grid, 0), 10);
  EXPECT_TRUE(find("nvDetailIllustrationsArrow"));
  // Two tags in the second row: the first at 25, the second centred.
  const auto tags = numbered("nvDetailTag");
  // The first row holds one tag, so tags 1 and 2 share the second row.
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_DOUBLE_EQ(tags[1]->frame().minX(), 25);
  EXPECT_DOUBLE_EQ(tags[2]->frame().midX(), width / 2);
  EXPECT_DOUBLE_EQ(tags[1]->frame().minY(), 75);
  // The reply gives paths; the page puts the host in front. The small picture has the same name
  // with _s before the extension.
  EXPECT_EQ(page->bigPicArray()[0], page->hostStr() + "chatu/5001/1.jpg");
  EXPECT_EQ(page->smallPicArray()[0], page->hostStr() + "chatu/5001/1_s.jpg");
  // At least, not exactly: the book strips may stand below the comments and make the content
  // longer.
  EXPECT_GE(page->bigScrollView()->contentSize().height, page->authorAndCommentView()->frame().maxY() + 5);
  goBack();

  auto plain = open(kPlainNovel);
  EXPECT_DOUBLE_EQ(plain->illustrationsView()->frame().height(), 0);
  // With no illustrations the block has no height and its 9-point gap goes too, so its top meets
  // the info block's bottom.
  EXPECT_DOUBLE_EQ(plain->illustrationsView()->frame().minY(), plain->infoView()->frame().maxY());
  EXPECT_DOUBLE_EQ(plain->tipView()->frame().height(), 89) << "one tag row";
  EXPECT_FALSE(find("nvDetailIllustrationsArrow"));
}

TEST_F(NVDetailViewControllerTest, TheCommentBlockIsBuiltOnceTheWorkersLaidOutItsTexts) {
  auto page = open(kRichNovel);
  const auto before = page->authorAndCommentView();
  ASSERT_TRUE(before);
  page->createAuthorAndCommentViewWithSelctedAuthorView(false);
  // Runs the main loop but not the workers, which stops the build halfway: the layout work is
  // waiting and the old block still stands.
  loop().drain();
  EXPECT_EQ(page->authorAndCommentView(), before) << "the block was built before the workers laid out its texts";
  EXPECT_GT(executor().pendingCount(), 0u);
  // Now the workers run too, and the main loop puts the new block in place.
  drain();
  const auto block = page->authorAndCommentView();
  ASSERT_TRUE(block);
  EXPECT_NE(block, before);
  // The old block must leave the page, or two comment blocks would lie on top of each other.
  EXPECT_EQ(before->superview(), nullptr);
  // The rows stand as a block built at once would place them: one-line
  // comments, 20.27 of text and 95 each.
  const std::size_t shown = std::min<std::size_t>(3, page->commentsArray().size());
  for (std::size_t i = 0; i < shown; ++i) {
    // The row height below holds for one line of text, so the test first makes sure the fixture's
    // comments are short enough for one.
    ASSERT_LT(foundation::text::composedCharacterCount(page->commentsArray()[i]->content), 12u) << "one line";
  }
  const double rows = static_cast<double>(shown) * (20.2725 + 95);
  EXPECT_NEAR(block->commentContainerHeight(), rows, 1e-3);
  // The rows and 113 of tabs, button and margins.
  EXPECT_NEAR(block->frame().height(), rows + 113, 1e-3);
  EXPECT_GE(page->bigScrollView()->contentSize().height, block->frame().maxY() + 5);
  scrollToShow(block);
  EXPECT_TRUE(showsContaining(page->commentsArray()[0]->username));
}

// The comment block stands below the fold with its full height, but its
// rows are made only when their place scrolls into view, before the frame
// that shows them.
TEST_F(NVDetailViewControllerTest, TheCommentRowsAreMadeWhenTheirPlaceScrollsIntoView) {
  auto page = open(kRichNovel);
  // Built again with the page in place (an early answer builds the block
  // on an empty page, in view).
  page->createAuthorAndCommentViewWithSelctedAuthorView(false);
  drain();
  const auto block = page->authorAndCommentView();
  ASSERT_TRUE(block);
  const auto scroll = page->bigScrollView();
  // The rest of the test means nothing unless the block starts out of view, so a change in the
  // fixtures that moves it up fails here.
  ASSERT_GT(block->frame().minY(), scroll->bounds().maxY()) << "the block starts below the fold";
  const auto rows = block->containerView();
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->subviews().empty()) << "rows made below the fold";
  // Both heights are taken before the rows exist, to compare with after they are made.
  const double blockHeight = block->frame().height();
  const double contentHeight = scroll->contentSize().height;

  scrollToShow(block);
  ASSERT_FALSE(page->commentsArray().empty());
  ASSERT_EQ(rows->subviews().size(), std::min<std::size_t>(3, page->commentsArray().size()));
  EXPECT_TRUE(showsContaining(page->commentsArray()[0]->username));
  EXPECT_DOUBLE_EQ(block->frame().height(), blockHeight) << "nothing moves when the rows come";
  EXPECT_DOUBLE_EQ(scroll->contentSize().height, contentHeight);
  // The last row ends exactly where the container does, so the height set aside for the rows was
  // the height they needed.
  EXPECT_DOUBLE_EQ(rows->subviews().back()->frame().maxY(), rows->frame().height());

  // Once shown, the other tab's rows come with the tap.
  ASSERT_TRUE(ui::testing::tap(block->authorAreaBtn()));
  drain();
  EXPECT_EQ(block->containerView()->subviews().size(),
            std::min<std::size_t>(3, page->authorCommentsArray().size()));
}

// Each step of the opening asks for the whole page again; only the blocks
// whose content changed are built again, in their own place among the
// blocks, and everything below them follows.
TEST_F(NVDetailViewControllerTest, AskingForThePageAgainRebuildsOnlyTheBlocksThatChanged) {
  auto page = open(kRichNovel);
  // The order matters: the checks below pick blocks by position, where 1 is the info block and 6
  // the similar books.
  auto blocks = [&] {
    return std::vector<std::shared_ptr<ui::View>>{page->bookHeadView(),      page->infoView(),
                                                  page->illustrationsView(), page->tipView(),
                                                  page->fansView(),          page->authorAndCommentView(),
                                                  page->similarWorksView(),  page->sameAuthorWorksView()};
  };
  // Gives the block's position among the scroll view's subviews, or their number if it is not
  // there.
  auto placeOf = [&](const std::shared_ptr<ui::View>& view) {
    const auto& all = page->bigScrollView()->subviews();
    return std::find(all.begin(), all.end(), view) - all.begin();
  };
  const auto built = blocks();
  const auto scroll = page->bigScrollView();
  const double contentHeight = scroll->contentSize().height;

  page->createUI();
  drain();
  EXPECT_EQ(page->bigScrollView(), scroll);
  // This compares the blocks themselves, not their looks: a rebuilt block with the same content
  // would fail.
  EXPECT_EQ(blocks(), built) << "nothing changed, nothing is built again";
  EXPECT_DOUBLE_EQ(scroll->contentSize().height, contentHeight);

  // The same answers with the similar books emptied and the newest chapter
  // renamed.
  const Value& stored = *page->memoryDict();
  // A copy, so that renaming the chapter does not touch the page's own stored reply and the change
  // arrives as a new answer.
  Value chapters = stored[NVDetailViewController::kChapterInfoCacheType];
  Value& list = chapters["data"]["data"];
  ASSERT_FALSE(list.empty());
  // The last chapter in the list is the newest, which the info block shows in its first row.
  list[list.size() - 1]["name"] = "新的一章";
  Value same = stored[NVDetailViewController::kSameWorksCacheType];
  // Emptying a list that was already empty would change nothing, and the test would then prove
  // nothing.
  ASSERT_FALSE(same["data"]["data"].empty());
  same["data"]["data"] = Value::array();
  const auto infoPlace = placeOf(built[1]);
  const auto similarPlace = placeOf(built[6]);
  page->configDataWithBookInfoD(stored[NVDetailViewController::kBookInfoCacheType], chapters, same,
                                stored[NVDetailViewController::kBookPicCacheType]);
  drain();
  const auto now = blocks();
  // The six blocks whose content stayed the same must be the very same objects, even though those
  // below the info block may have moved.
  for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 7u}) EXPECT_EQ(now[i], built[i]) << "block " << i;
  ASSERT_NE(now[1], built[1]);
  ASSERT_NE(now[6], built[6]);
  // A rebuilt block takes the old one's position among the subviews instead of being added at the
  // end.
  EXPECT_EQ(placeOf(now[1]), infoPlace);
  EXPECT_EQ(placeOf(now[6]), similarPlace);
  EXPECT_TRUE(shows("新的一章"));
  // The kept blocks stand where a page built whole would place them.
  EXPECT_DOUBLE_EQ(now[2]->frame().minY(), now[1]->frame().maxY() + 9);
  EXPECT_DOUBLE_EQ(now[3]->frame().minY(), now[2]->frame().maxY() + 9);
  EXPECT_GE(scroll->contentSize().height, now[5]->frame().maxY() + 5);
  EXPECT_TRUE(page->SameBooksArray().empty());
}

TEST_F(NVDetailViewControllerTest, IllustrationsArrivingAfterThePageCompletedAreShown) {
  // The illustrations' reply waits until the page has counted every other answer.
  NVDetailReplyGate gate;
  _server->router().action(
      devserver::ServerRole::novel, "BookDetail", "get_book_pic",
      [wait = gate.waiter()](const devserver::DevRequest& request, devserver::ServerContext& context) {
        wait();
        std::vector<Value> pictures;
        for (int n = 1; n <= 12; ++n) {
          pictures.push_back(Value{{"id", std::to_string(n)}, {"url", "chatu/" + request.param("id") + "/" +
                                                                          std::to_string(n) + ".jpg"}});
        }
        return devserver::DevReply::success(
            Value{{"data", pictures}, {"src_host", context.baseURL(devserver::ServerRole::novel)}});
      });
  // The usual wait would not end here, as it also needs the servers idle and this request is being
  // held back.
  auto page = open(kRichNovel, false);
  // Logged out, an opening can count nine answers, so the target of eight is reached without the
  // illustrations.
  ASSERT_TRUE(runUntil([&] { return page->flag() >= target(); })) << "counted " << page->flag();
  drain();
  ASSERT_TRUE(page->illustrationsArray().empty());
  // A completed page without the reply shows no illustration block; the answer arriving later has
  // to make room for it.
  EXPECT_DOUBLE_EQ(page->illustrationsView()->frame().height(), 0);

  gate.open();
  EXPECT_TRUE(runUntil([&] { return find("nvDetailIllustrationsGrid") != nullptr && idle(); }));
  drain();
  auto grid = std::dynamic_pointer_cast<ui::CollectionView>(find("nvDetailIllustrationsGrid"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(page->numberOfItemsInSection(*grid, 0), 10);
  EXPECT_DOUBLE_EQ(page->illustrationsView()->frame().height(), 175);
  // The blocks below have to move down for the new one instead of being covered by it.
  EXPECT_DOUBLE_EQ(page->tipView()->frame().minY(), page->illustrationsView()->frame().maxY() + 9);
  EXPECT_GE(page->bigScrollView()->contentSize().height, page->authorAndCommentView()->frame().maxY() + 5);
  // The saved copy holds the late reply too.
  const auto entry = MemoryHandle::defaultHandle().loadDataFromMemoryByKey(std::string("NVBD") + kRichNovel);
  // The entry was first saved when the page completed, before this reply came, so the late reply
  // has to be saved as well.
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(foundation::hasKey(*entry, NVDetailViewController::kBookPicCacheType));
}

TEST_F(NVDetailViewControllerTest, TheRewardButtonComesWithGetCoinAndAsksForTheNetwork) {
  auto page = open(kNoRewardNovel);
  EXPECT_FALSE(page->dashangBtn());
  const double round = page->readView()->frame().minX();
  // Without the reward button the space left of the round read button, less 160, is split into
  // three equal gaps.
  EXPECT_DOUBLE_EQ(page->collectBtn()->frame().minX(), (round - 160) / 3);
  goBack();

  page = open(kRichNovel);
  ASSERT_TRUE(page->dashangBtn());
  const double width = ui::Screen::mainScreen().bounds().width();
  // With the reward button the whole width, less 320, is split into four: a width of 375 would put
  // the collect button at 13.75.
  EXPECT_DOUBLE_EQ(page->collectBtn()->frame().minX(), (width - 320) / 4);
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  // The network is asked about before the login: offline, a logged-out reader sees the network
  // message and not the login screen.
  ASSERT_TRUE(ui::testing::tap(page->dashangBtn()));
  drain();
  EXPECT_TRUE(ui::testing::isHUDShowingText(_window, NVDetailViewController::kNetworkFailureText));
  EXPECT_FALSE(page->propssheet());
  // The same tap with the network back gets past the first check and stops at the login.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  ASSERT_TRUE(ui::testing::tap(page->dashangBtn()));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible())) << "logged out";
}

TEST_F(NVDetailViewControllerTest, AChapterRowOpensTheReaderOverTheHiddenCatalogue) {
  auto page = open(kRichNovel);
  const auto rows = numbered("nvDetailChapterRow");
  ASSERT_FALSE(rows.empty());
  ASSERT_TRUE(ui::testing::tap(rows[0]));
  settle();
  const auto& stack = _navigation->viewControllers();
  // The root screen, the detail page, the catalogue and the reader make four, so going back from
  // the reader leads to the catalogue.
  ASSERT_GE(stack.size(), 4u);
  auto catalogue = std::dynamic_pointer_cast<NVAllChaptersViewController>(stack[stack.size() - 2]);
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->bookId, kRichNovel);
  EXPECT_EQ(foundation::arrayValue(catalogue->novelInfoPlistDic, "chapters").size(), 10u);
  EXPECT_NE(stack.back(), page);
}

TEST_F(NVDetailViewControllerTest, TheCatalogueArrowOpensTheCatalogueAtItsChapters) {
  open(kRichNovel);
  ASSERT_TRUE(ui::testing::tap(find("nvDetailMuluArrow")));
  settle();
  auto catalogue = std::dynamic_pointer_cast<NVAllChaptersViewController>(_navigation->viewControllers().back());
  ASSERT_TRUE(catalogue);
  // An offset of 0 shows the catalogue's chapters, its first page.
  EXPECT_EQ(catalogue->scrollViewContentOffsetWidth, 0);
}

TEST_F(NVDetailViewControllerTest, AnIllustrationOpensTheViewerAtItsIndexOverTheCatalogue) {
  auto page = open(kRichNovel);
  auto grid = std::dynamic_pointer_cast<ui::CollectionView>(find("nvDetailIllustrationsGrid"));
  ASSERT_TRUE(grid);
  // Calls the page's selection method directly, as the grid would. Indexes start at 0, so this is
  // the third picture.
  page->didSelectItemAtIndexPath(*grid, ui::IndexPath::forItem(2, 0));
  settle();
  auto viewer = std::dynamic_pointer_cast<NVChatuViewController>(_navigation->viewControllers().back());
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->currentIndex, 2);
  // The viewer gets all twelve pictures, not just the ten the grid shows.
  EXPECT_EQ(viewer->imageCount, 12);
  EXPECT_EQ(viewer->picModelArr.size(), 12u);
  const auto& stack = _navigation->viewControllers();
  EXPECT_TRUE(std::dynamic_pointer_cast<NVAllChaptersViewController>(stack[stack.size() - 2]));
}

TEST_F(NVDetailViewControllerTest, CollectingLoggedOutOpensTheLoginScreen) {
  auto page = open(kRichNovel);
  ASSERT_TRUE(ui::testing::tap(page->collectBtn()));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
}

TEST_F(NVDetailViewControllerTest, CollectingLoggedInStoresTheBookAndSelectsTheButton) {
  // The login comes before the opening, because an opening while logged in also asks for the
  // collection and waits for two more answers.
  apptest::logIn("101");
  auto page = open(kPlainNovel);
  EXPECT_FALSE(page->collectBtn()->isSelected());
  ASSERT_TRUE(ui::testing::tap(page->collectBtn()));
  runUntil([&] { return callCount("add_collect") >= 1 && idle(); });
  drain();
  EXPECT_TRUE(page->collectBtn()->isSelected());
  // The stored book is looked up by its id and the user's together, so each user has a shelf of
  // their own.
  EXPECT_FALSE(NVDataBase::dataBase().selectNVDataWithItemBid(kPlainNovel, "101").empty());
  EXPECT_EQ(_server->lastCall("add_collect").parameter("bid"), kPlainNovel);
}

TEST_F(NVDetailViewControllerTest, CollectAndUncollectSucceedOnlyOnCodeZero) {
  // A 200 whose body is not JSON reads as a reply without "code": a failure.
  bool garbled = true;
  const auto shelfAnswer = [&garbled](const devserver::DevRequest& request, devserver::ServerContext&) {
    if (garbled) return devserver::DevReply::bytes("<html>busy</html>", "text/html");
    return devserver::DevReply::success(Value{{"bookid", request.param("bid")}, {"title", "海上小说"}});
  };
  _server->router().action(devserver::ServerRole::novel, "BookShelf", "add_collect", shelfAnswer);
  _server->router().action(devserver::ServerRole::novel, "BookShelf", "del_collect", shelfAnswer);
  apptest::logIn("101");
  auto page = open(kPlainNovel);
  auto tapCollect = [&](const char* action) {
    // Counting from before the tap makes sure it sends exactly one request, however many went
    // before.
    const std::size_t before = callCount(action);
    EXPECT_TRUE(ui::testing::tap(page->collectBtn()));
    EXPECT_TRUE(runUntil([&] { return callCount(action) == before + 1 && idle(); }));
    drain();
  };
  auto stored = [&] { return !NVDataBase::dataBase().selectNVDataWithItemBid(kPlainNovel, "101").empty(); };

  tapCollect("add_collect");
  EXPECT_FALSE(page->collectBtn()->isSelected());
  // A failed add leaves neither a selected button nor a stored book, so the screen and the
  // database agree with the server.
  EXPECT_FALSE(stored());
  EXPECT_TRUE(ui::testing::isHUDShowingText(_window, "添加收藏失败"));

  garbled = false;
  tapCollect("add_collect");
  EXPECT_TRUE(page->collectBtn()->isSelected());
  EXPECT_TRUE(stored());

  garbled = true;
  advance(3);
  tapCollect("del_collect");
  // A failed removal likewise changes nothing: the button stays selected and the book stays stored
  // until the server confirms.
  EXPECT_TRUE(page->collectBtn()->isSelected());
  EXPECT_TRUE(stored());
  EXPECT_TRUE(ui::testing::isHUDShowingText(_window, "取消收藏失败"));

  garbled = false;
  tapCollect("del_collect");
  EXPECT_FALSE(page->collectBtn()->isSelected());
  EXPECT_FALSE(stored());
  // The shelf takes a list of ids.
  EXPECT_EQ(_server->lastCall("del_collect").parameter("bid"), std::string("[") + kPlainNovel + "]");
}

TEST_F(NVDetailViewControllerTest, AVisitCopiesTheHitTimeToTheCollectionList) {
  _server->router().action(devserver::ServerRole::novel, "BookShelf", "hit_collect",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::success(Value{{"time", "1700001234"}});
                           });
  apptest::logIn("101");
  // Two books start with the same hit time, so an update that missed the book's id would show in
  // the other one.
  auto other = NVCaseModel::modelWithDict(Value{{"bid", kRichNovel}, {"hit_time", "1"}});
  auto visited = NVCaseModel::modelWithDict(Value{{"bid", kPlainNovel}, {"hit_time", "1"}});
  // The list is set before the opening, since the visit updates the entries already there.
  MyCollectInfoMgr::shareInstance().setNvCollectInfoArray({other, visited});
  open(kPlainNovel);
  ASSERT_EQ(callCount("hit_collect"), 1u);
  EXPECT_EQ(_server->lastCall("hit_collect").parameter("bid"), kPlainNovel);
  // The new time is written into the model the list holds, and the test's own pointer sees it.
  EXPECT_EQ(foundation::stringValue(visited->hit_time), "1700001234");
  EXPECT_EQ(foundation::stringValue(other->hit_time), "1");
}

// A block of the page whose request fails (an HTML 502) or is refused still
// counts: the page completes, its spinner goes and the other blocks show.
TEST_F(NVDetailViewControllerTest, ABlockThatFailsStillLetsThePageComplete) {
  apptest::logIn("101");
  // These six requests fill parts of the page the reader can do without; the book's own info and
  // chapter list are not among them.
  for (const char* action : {"get_same_books", "get_book_pic", "get_pay_user_cartoon_give", "get_author_comment",
                             "get_book_coin_rank", "hit_collect"}) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(action) + (refused ? " refused" : " 502"));
      if (refused) {
        // A refusal is a proper reply with an error code, while the other case is a body that is
        // not JSON under status 502. The page must count both.
        _server->context().setSetting(std::string(action) + ".refuse", "3");
      } else {
        _server->context().setSetting(std::string(action) + ".rawReply", "<html>502 Bad Gateway</html>");
        _server->context().setSetting(std::string(action) + ".rawStatus", "502");
      }
      auto page = open(kPlainNovel);
      EXPECT_GE(page->flag(), NVDetailViewController::kCountsLoggedIn);
      EXPECT_FALSE(ui::testing::isHUDShowing(_window));
      EXPECT_TRUE(shows(novel(kPlainNovel).title));
      // Clears all three settings, whichever were used, so the next case starts from normal
      // answers.
      for (const char* knob : {".refuse", ".rawReply", ".rawStatus"}) {
        _server->context().clearSetting(std::string(action) + knob);
      }
      goBack();
      // Without this the next opening would be served from memory, and the failure set up for it
      // would never be asked for.
      MemoryHandle::defaultHandle().deleteAllData();
    }
  }
}

TEST_F(NVDetailViewControllerTest, ContributionsAreShortenedFromTenThousand) {
  struct Case {
    const char* given;
    const char* shown;
  };
  // From 10000 the number is given in ten-thousands: one decimal at first, so 99998 is 9.9998 and
  // rounds to 10.0, and none for 123456, which is 12.3456. Smaller numbers and an empty text pass
  // through unchanged.
  const Case cases[] = {{"9999", "9999"}, {"10000", "1.0万"}, {"99998", "10.0万"}, {"123456", "12万"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(NVDetailViewController::shortContribution(c.given), c.shown) << c.given;
}

TEST_F(NVDetailViewControllerTest, UnfoldingTheIntroductionMovesTheBlocksBelow) {
  auto page = open(kRichNovel);
  // Kept to check that the second tap brings back exactly this height.
  const double folded = page->infoView()->frame().height();
  ASSERT_TRUE(ui::testing::tap(page->novelInfoView()));
  drain();
  EXPECT_GT(page->infoView()->frame().height(), folded);
  EXPECT_DOUBLE_EQ(page->illustrationsView()->frame().minY(), page->infoView()->frame().maxY() + 9);
  ASSERT_TRUE(ui::testing::tap(page->novelInfoView()));
  drain();
  EXPECT_DOUBLE_EQ(page->infoView()->frame().height(), folded);
  // The tag block does not return to its first height: with two rows it is 123 on a new page and
  // 117 after the fold.
  EXPECT_DOUBLE_EQ(page->tipView()->frame().height(), 117) << "the fold keeps the shorter tag height";
}

TEST_F(NVDetailViewControllerTest, APictureOfThePage) {
  auto page = open(kRichNovel);
  // Let the cover and the illustrations arrive.
  const auto placeholder = graphics::Image::named("icon_cover_home03");
  EXPECT_TRUE(runUntil(
      [&] { return page->bookHeadIV()->image() != nullptr && page->bookHeadIV()->image() != placeholder; }, 10));
  EXPECT_TRUE(runUntil(
      [&] {
        const auto cells = ui::testing::findAll<IllustrationsCell>(_window);
        // A check over no cells is true, so the test first makes sure that there are cells.
        return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const auto& cell) {
          return cell->illustrationIV()->image() != nullptr;
        });
      },
      10));
  advance(1);
  drain();
  // The picture is drawn into the test's sandbox first and then handed over to be kept under its
  // own name.
  const auto rendered = _sandbox.path("nvdetail-page.png");
  EXPECT_TRUE(ui::testing::renderToPNG(_window, rendered));
  ui::testing::keepScreenshot(rendered, "nvdetail-page.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesPicture(page->bookHeadIV()));
  // The lower half: tags, rewards, comments.
  scrollToShow(page->tipView());
  advance(1);
  drain();
  const auto lower = _sandbox.path("nvdetail-page-lower.png");
  EXPECT_TRUE(ui::testing::renderToPNG(_window, lower));
  ui::testing::keepScreenshot(lower, "nvdetail-page-lower.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(NVDetailViewControllerTest, APostedCommentGoesFirstAndMissingKeysAreLeftOut) {
  auto page = open(kRichNovel);
  const std::size_t before = page->commentsArr().size();
  const std::string countBefore = page->commentNum();
  page->goToMoreComments();
  settle();
  auto list = std::dynamic_pointer_cast<NVCommentsViewController>(visible());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->sharedUrl, page->bookPageURL());
  EXPECT_EQ(list->commentsArr.size(), before);
  // A post reply without "head" and "user_title".
  list->commentsVCBackToDetailBlock(
      Value{{"bid", kRichNovel}, {"content", "新评论"}, {"time", "1700000000"}, {"id", "99"}, {"userid", "101"},
            {"username", "读者"}, {"user_lv_title", Value{{"exp_lv_id", "3"}}}});
  // The new comment is added in front of the loaded ones, and the list itself is one longer.
  ASSERT_EQ(page->commentsArr().size(), before + 1);
  const Value& entry = page->commentsArr().front();
  EXPECT_EQ(foundation::stringValue(entry, "content"), "新评论");
  // The post's reply calls its time "time", while a comment on the page calls it "creat_at"; the
  // entry is renamed to match the others.
  EXPECT_EQ(foundation::stringValue(entry, "creat_at"), "1700000000");
  EXPECT_EQ(foundation::stringValue(entry, "floor_id"), "1");
  // Keys the reply did not have stay absent rather than being filled with empty values.
  EXPECT_FALSE(foundation::hasKey(entry, "head"));
  EXPECT_FALSE(foundation::hasKey(entry, "user_title"));
  // The dictionaries and the models built from them must stay in step, so the new comment leads
  // both lists.
  EXPECT_EQ(page->commentsArray().front()->content, "新评论");
  EXPECT_EQ(page->commentNum(), countBefore) << "the count waits for the server";
}

TEST_F(NVDetailViewControllerTest, TheAuthorReplyScreenOpensOnlyWithItsComment) {
  auto page = open(kRichNovel);
  ASSERT_FALSE(page->authorCommentsArr().empty());
  // An entry answering a comment the server no longer knows opens nothing.
  Value entry = page->authorCommentsArr().front();
  entry["mes_id"] = "1";
  entry["reply"] = "12345";
  page->jumpToAuthorReply(entry);
  runUntil([&] { return idle(); });
  settle();
  // The request for the comment comes back without one, and the reader stays on the detail page.
  EXPECT_EQ(visible(), page);
  // The entry answering the newest comment opens it.
  page->jumpToAuthorReply(page->authorCommentsArr().front());
  // The comment is fetched before its screen is pushed, so the test waits for the screen and not
  // just for its transition.
  runUntil([&] { return std::dynamic_pointer_cast<NVAuthorReplyViewController>(visible()) != nullptr; });
  settle();
  auto thread = std::dynamic_pointer_cast<NVAuthorReplyViewController>(visible());
  ASSERT_TRUE(thread);
  EXPECT_EQ(foundation::stringValue(thread->commentDic, "id"),
            foundation::stringValue(page->authorCommentsArr().front(), "reply"));
  // The screen is told which author entry was tapped, so it can start from that one.
  EXPECT_EQ(thread->startID, foundation::stringValue(page->authorCommentsArr().front(), "id"));
}

TEST_F(NVDetailViewControllerTest, ReadingStartsAtTheHistoryMarkElseAtTheFirstChapter) {
  // The reader is seen through the route table's novel reader, put back afterwards.
  struct RestoreMakers {
    // Runs when the test ends, also when an assertion ends it early, so no later test gets the
    // recording reader, which refers to this test's variables.
    ~RestoreMakers() { AppScreens::resetForTesting(); }
  } restore;
  std::vector<std::shared_ptr<E_Mark>> marks;
  // Stands in for the real reader: it notes the mark it is given and returns a plain screen to
  // push.
  AppScreens::shared().novelReader = [&](const Value&, const std::shared_ptr<E_Mark>& mark) {
    marks.push_back(mark);
    return std::static_pointer_cast<ui::ViewController>(FatherViewController::create("reader"));
  };
  auto page = open(kRichNovel);
  EXPECT_TRUE(shows("开始阅读"));
  ASSERT_TRUE(ui::testing::tap(page->readView()));
  settle();
  goBack();

  HistoryMark mark;
  mark.bookID = kRichNovel;
  mark.volumeID = "500101";
  // The fifth chapter, so that it cannot be confused with the first one the page falls back to.
  mark.chapterID = novel(kRichNovel).chapters[4].id;
  mark.originalParagraphIdx = "3";
  // Saved between the two openings, since the page looks for a mark when it opens and picks the
  // button's text by it.
  NVDataBase::dataBase().addNVLocalBookHistoryByHistoryMark(mark);
  page = open(kRichNovel);
  EXPECT_TRUE(shows("继续阅读"));
  ASSERT_TRUE(ui::testing::tap(page->readView()));
  settle();

  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0]->chapterID, std::optional<std::string>(novel(kRichNovel).chapters[0].id));
  // Without a history mark the reader gets the first chapter and no paragraph, so it starts at the
  // chapter's beginning.
  EXPECT_FALSE(marks[0]->originalParagraphIdx.has_value());
  EXPECT_EQ(marks[1]->chapterID, mark.chapterID);
  EXPECT_EQ(marks[1]->originalParagraphIdx, std::optional<std::string>("3"));
}

}  // namespace
