// The blocks the novel detail page places: the reward block with its rolling
// announcements, the author zone and comments block, and the book strips.
#include <gtest/gtest.h>

#include "app/General/Utility/GCDTimeManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/nvDetail/NVDetailAuthorCommentView.h"
#include "app/nvDetail/NVDetailFansView.h"
#include "app/nvDetail/NVDetailWorksView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "tests/app/nvDetail/NVDetailScreensTestSupport.h"

namespace {

using foundation::Value;

// The numbers the tests expect are worked out for this width: it gives 40-point avatars and puts
// the last avatar's right edge at 330. A change here means working them out again.
constexpr double kWidth = 375;

// Builds the blocks straight from made-up content, with no detail page around them. The base
// fixture supplies the window, the root screen and the manual clock; the helpers here supply the
// content and step the announcement timer one fire at a time.
class NVDetailBlocksTest : public nvdetailtest::NovelScreensFixture {
 protected:
  // Shows a block on the root screen, so it can be tapped.
  template <typename T>
  std::shared_ptr<T> place(std::shared_ptr<T> block) {
    // Blocks pile up on the root screen until the test removes them, so tests that loop over cases
    // take each block off again. The drain runs the work that adding the block has queued.
    _root->view()->addSubview(block);
    drain();
    return block;
  }

  // Each award reads as "用户读者0 送了 鲜花x3", with the index in the nickname, so a test can tell which
  // award is showing. Counts and times are strings here.
  static std::vector<std::shared_ptr<AwardListModel>> awards(int count, std::int64_t createtime = 0) {
    std::vector<std::shared_ptr<AwardListModel>> list;
    for (int i = 0; i < count; ++i) {
      list.push_back(AwardListModel::modelWithDictionary(
          Value{{"nickname", "读者" + std::to_string(i)}, {"goods_id", "1"}, {"goods_name", "鲜花"},
                {"goods_count", "3"}, {"createtime", std::to_string(createtime)}}));
    }
    return list;
  }
  // The head pictures point at the machine itself, so loading an avatar never reaches an outside
  // host.
  static std::vector<Value> fans(int count) {
    std::vector<Value> list;
    for (int i = 0; i < count; ++i) list.push_back(Value{{"head", "http://127.0.0.1:1/head.png"}});
    return list;
  }
  // The coin "1" is what lets the block show; with "0" the same lists give a block of height 0, as
  // the height test checks.
  static NVDetailFansView::Content rewards(int fanCount, int awardCount) {
    return {"1", fans(fanCount), "12.3万", awards(awardCount)};
  }
  // Starts the clock a second off the timer's beat, so each tick() holds
  // one fire and lets its scroll finish.
  void offBeat() { advance(1); }
  // One tick of the announcement timer: it fires on the timer queue, the
  // tick runs on the main thread, then the scroll plays.
  void tick() {
    // With an interval T and the clock at 1 after offBeat(), this goes to T + 0.5, just past the
    // fire at T. The drain runs the tick on the main thread, and the last half second plays the
    // scroll and ends at T + 1. A whole interval has passed, so the next call starts from the same
    // place relative to the beat.
    advance(NVDetailFansView::kAnnounceInterval - 0.5);
    drain();
    advance(0.5);
  }
};

TEST_F(NVDetailBlocksTest, AwardAgeAndNicknameTexts) {
  // A fixed present keeps the date case stable: 216000 seconds, or two and a half days, before it
  // falls on 12 November 2023.
  const std::int64_t now = 1'700'000'000;
  struct Case {
    std::int64_t age;
    const char* text;
  };
  // The cases sit on both sides of each limit. Below 300 seconds the text is "刚刚". Minutes are
  // cut, so 3599 / 60 = 59.98 gives 59. Hours are rounded, so 5400 / 3600 = 1.5 gives 2 and 215999
  // gives 60. From 216000 seconds, 60 hours, the date takes over.
  for (const Case& c : {Case{299, "刚刚"}, Case{300, "5分钟前"}, Case{3599, "59分钟前"}, Case{3600, "1小时前"},
                        Case{5400, "2小时前"}, Case{215999, "60小时前"}, Case{216000, "23-11-12"}}) {
    SCOPED_TRACE(c.age);
    EXPECT_EQ(NVDetailFansView::ageText(now - c.age, now), c.text);
  }
  // Five characters stay whole. From six on, the first six are shown with three dots, so a name of
  // exactly six gets the dots although nothing is cut from it.
  EXPECT_EQ(NVDetailFansView::nicknameText("一二三四五"), "一二三四五");
  EXPECT_EQ(NVDetailFansView::nicknameText("一二三四五六"), "一二三四五六...");
  EXPECT_EQ(NVDetailFansView::nicknameText("一二三四五六七八"), "一二三四五六...");
}

TEST_F(NVDetailBlocksTest, RewardBlockHeightFollowsWhatItHolds) {
  const double a = NVDetailFansView::avatarSide(kWidth);
  EXPECT_DOUBLE_EQ(a, 40);
  // One content and what it should give: the block's height, and whether the avatar row and the
  // announcement strip show.
  struct Case {
    const char* coin;
    int fans, awards;
    double height;
    bool avatars, strip;
  };
  // With 40-point avatars the heights are 200 for avatars and strip, 90 for avatars alone and 140
  // for the strip alone. A coin of "0" or an empty one brings the height to 0 even with eight fans
  // and three awards, and so does having neither fans nor awards.
  const Case cases[] = {{"1", 8, 3, a + 160, true, true}, {"1", 2, 0, a + 50, true, false},
                        {"1", 0, 2, 140, false, true},    {"0", 8, 3, 0, false, false},
                        {"", 8, 3, 0, false, false},      {"1", 0, 0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.coin) + " " + std::to_string(c.fans) + " " + std::to_string(c.awards));
    auto block = place(NVDetailFansView::create(kWidth, {c.coin, fans(c.fans), "", awards(c.awards)}));
    EXPECT_DOUBLE_EQ(block->frame().height(), c.height);
    auto row = block->zhanliView();
    // A row that was never made and one that is hidden both count as not shown, so the block may
    // do either.
    EXPECT_EQ(row && !row->isHidden(), c.avatars);
    auto strip = block->announcementSV();
    EXPECT_EQ(strip && !strip->isHidden(), c.strip);
    if (c.avatars && !c.strip) {
      // The view tagged 1234 belongs to the avatar row, yet it depends on the strip: it must be
      // there when announcements follow the avatars and absent when the avatars stand alone.
      EXPECT_FALSE(row->viewWithTag(1234));
    }
    if (c.avatars && c.strip) {
      EXPECT_TRUE(row->viewWithTag(1234));
    }
    if (c.strip && !c.avatars) {
      // Without avatars the strip moves up to 35, the place it has when nothing stands above it
      // but the top of the block.
      EXPECT_DOUBLE_EQ(strip->frame().y(), 35);
    }
    block->removeFromSuperview();
  }
}

TEST_F(NVDetailBlocksTest, SixAvatarsOfEightFansAndTheTotal) {
  auto block = place(NVDetailFansView::create(kWidth, rewards(8, 0)));
  std::vector<std::shared_ptr<ui::View>> avatars;
  // The avatars are found by their accessibility identifier anywhere in the tree, so the test does
  // not depend on how the row nests them.
  for (const auto& view : ui::testing::allViews(block)) {
    if (view->accessibilityIdentifier() == "fanAvatar") avatars.push_back(view);
  }
  ASSERT_EQ(avatars.size(), 6u);
  // At 40 points a side, the sixth avatar runs from 290 to 330, which leaves 45 points free on its
  // right.
  EXPECT_DOUBLE_EQ(avatars.back()->frame().maxX(), 330);
  EXPECT_TRUE(ui::testing::showsText(block, "总战力12.3万"));
  // An empty total is shown as 0. The one fan is needed, since a block with neither fans nor
  // awards has no height.
  auto none = place(NVDetailFansView::create(kWidth, {"1", fans(1), "", {}}));
  EXPECT_TRUE(ui::testing::showsText(none, "总战力0"));
}

TEST_F(NVDetailBlocksTest, TapsOnTheBlockAndTheAnnouncementsGoToThePage) {
  auto block = place(NVDetailFansView::create(kWidth, rewards(3, 2)));
  Value tapped;
  int announcements = 0;
  // The avatar row hands the page a dictionary, and its title entry is checked below; the strip's
  // callback carries nothing, so its calls are counted.
  block->onZhanliClick = [&](const Value& info) { tapped = info; };
  block->onAnnouncementClick = [&] { ++announcements; };
  ASSERT_TRUE(ui::testing::tap(block->zhanliView()));
  EXPECT_EQ(foundation::stringValue(tapped, "zhanliTitle"), "粉丝贡献榜");
  ASSERT_TRUE(ui::testing::tap(block->announcementSV()));
  EXPECT_EQ(announcements, 1);
}

TEST_F(NVDetailBlocksTest, OneAwardRollsAFullRowAndWraps) {
  auto block = place(NVDetailFansView::create(kWidth, rewards(0, 1)));
  // The block asks this callback whether its page is on screen before it scrolls. Without a true
  // answer the pages would move on while the offset stayed put.
  block->isForeground = [] { return true; };
  offBeat();
  auto strip = block->announcementSV();
  EXPECT_TRUE(ui::testing::showsText(strip, "用户读者0 送了 鲜花x3"));
  // One award makes two full rows of 100, one more than there are awards, so there is a row to
  // roll to: 5 + 200 = 205.
  EXPECT_DOUBLE_EQ(strip->contentSize().height, 5 + 2 * 100);
  tick();
  EXPECT_EQ(block->annoucePage(), 1);
  EXPECT_DOUBLE_EQ(strip->contentOffset().y, 100);
  tick();
  // The second tick ends on the same page and offset as the first: past the last row the roll
  // starts over and scrolls to page 1 again.
  EXPECT_EQ(block->annoucePage(), 1);
  EXPECT_DOUBLE_EQ(strip->contentOffset().y, 100);
}

TEST_F(NVDetailBlocksTest, ThreeAwardsRollHalfRowsAndWrapToTheFirst) {
  auto block = place(NVDetailFansView::create(kWidth, rewards(2, 3)));
  // The callback reads this variable by reference, so changing it later moves the page off screen
  // without building the block again.
  bool foreground = true;
  block->isForeground = [&] { return foreground; };
  offBeat();
  auto strip = block->announcementSV();
  // Three awards make five half rows of 50, two more than the awards, which gives 255. The extra
  // rows let the roll run past the third award before it starts over.
  EXPECT_DOUBLE_EQ(strip->contentSize().height, 5 + 5 * 50);
  // Pages 1, 2 and 3 stand at 50, 100 and 150; the fourth tick starts over and ends at page 1,
  // offset 50.
  for (const double offset : {50.0, 100.0, 150.0, 50.0}) {
    tick();
    EXPECT_DOUBLE_EQ(strip->contentOffset().y, offset);
  }
  // Off screen the pages move on without scrolling.
  foreground = false;
  tick();
  // The page was 1 after the wrap, so this tick makes it 2 while the offset stays at 50. After the
  // timer is suspended a further tick leaves it at 2.
  EXPECT_EQ(block->annoucePage(), 2);
  EXPECT_DOUBLE_EQ(strip->contentOffset().y, 50);
  block->suspendAnnounceTimer();
  tick();
  EXPECT_EQ(block->annoucePage(), 2);
}

TEST_F(NVDetailBlocksTest, StoppingTheRollLeavesAnotherScreensAnnounceTimerRunning) {
  auto block = place(NVDetailFansView::create(kWidth, rewards(2, 3)));
  auto timers = GCDTimeManager::sharedInstance();
  // Creating the block is enough to start its timer, with no call from the test. The manager is
  // shared and finds timers by name.
  ASSERT_TRUE(timers->hasTimer(NVDetailFansView::kAnnounceTimerName));
  // A comic detail page below schedules its roller under the same name.
  timers->scheduledDispatchTimerWithName(NVDetailFansView::kAnnounceTimerName, 4, std::nullopt, true,
                                         GCDTimeManager::kActionReplace, [] {});
  // The name now belongs to a timer the block did not schedule. Cancelling by name alone would
  // stop the other screen's roll.
  block->suspendAnnounceTimer();
  EXPECT_TRUE(timers->hasTimer(NVDetailFansView::kAnnounceTimerName));

  // Its own timer the block stops.
  block->startAnnouceTimer();
  // Starting again took the name back from the other timer, so this time the suspend leaves no
  // timer under it.
  block->suspendAnnounceTimer();
  EXPECT_FALSE(timers->hasTimer(NVDetailFansView::kAnnounceTimerName));
}

TEST_F(NVDetailBlocksTest, CommentBadgeShortensTheCount) {
  struct Case {
    // An absent count is a case of its own: the badge then shows "0" and is 20 wide instead of 35.
    std::optional<std::string> count;
    const char* text;
    double width;
  };
  // Up to 9999 the count is shown whole. 12345 is 1.2345 ten-thousands and keeps one decimal;
  // 123456 is 12.3456 and keeps none.
  const Case cases[] = {{"9999", "9999", 35}, {"12345", "1.2万", 35}, {"123456", "12万", 35}, {std::nullopt, "0", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NVDetailAuthorCommentView::Content content;
    content.commentNum = c.count;
    auto block = NVDetailAuthorCommentView::create(kWidth, content, false, {});
    EXPECT_EQ(block->badgeLabel()->text(), c.text);
    EXPECT_DOUBLE_EQ(block->badgeLabel()->frame().width(), c.width);
    // The block's own count is compared where one was given; it holds the shortened text, not the
    // number passed in.
    if (c.count) {
      EXPECT_EQ(block->commentNum(), c.text);
    }
  }
}

// Taps of the block, counted.
class BlockTaps : public NVDetailAuthorCommentViewDelegate {
 public:
  // Each callback adds its own word and the id it was given, so comparing the whole list checks
  // which callbacks ran, in what order and for which item.
  std::vector<std::string> taps;
  void commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) override {
    taps.push_back("deleteOrReport " + std::to_string(type) + " " + commentid);
  }
  void authorCommentViewWithClickUserViewWithCommentid(const std::string& id) override { taps.push_back("quote " + id); }
  void authorCommentViewWithDeleteBtnWithCommentid(const std::string& id) override { taps.push_back("delete " + id); }
  void authorCommentViewWithReportBtnWithCommentid(const std::string& id) override { taps.push_back("report " + id); }
  void jumpToAuthorReply(const Value& entry) override { taps.push_back("entry " + foundation::stringValue(entry, "id")); }
  void goToMoreAuthorComments() override { taps.push_back("more authors"); }
  void goToCommentReplyVC(const Value& comment) override {
    taps.push_back("comment " + foundation::stringValue(comment, "id"));
  }
  void goToMoreComments() override { taps.push_back("more comments"); }
};

// Makes the given number of reader comments, with ids 900, 901 and so on, and always two author
// entries, with ids 800 and 801.
NVDetailAuthorCommentView::Content commentsContent(int comments, const std::string& end) {
  NVDetailAuthorCommentView::Content content;
  content.commentNum = std::to_string(comments);
  content.commentEnd = end;
  for (int i = 0; i < comments; ++i) {
    content.commentsArray.push_back(CommentModel::modelWithDictionary(
        Value{{"id", "90" + std::to_string(i)}, {"content", "评论" + std::to_string(i)}, {"userid", "102"},
              {"username", "读者"}, {"creat_at", "1700000000"}}));
  }
  // Both entries carry a reply and its text; they differ in mes_id, so that is what makes one a
  // plain row and the other a row answering a reader.
  const char* mes[] = {"0", "12"};
  for (int i = 0; i < 2; ++i) {
    Value entry{{"id", "80" + std::to_string(i)}, {"content", "作者的话" + std::to_string(i)}, {"mes_id", mes[i]},
                {"reply", "901"}, {"reply_data", Value{{"content", "读者的评论"}}}, {"userid", "201"}};
    content.authorCommentsArr.push_back(entry);
    // The author entries go in both as plain dictionaries and as models, in the same order, so
    // that an index means the same entry in either list.
    content.authorCommentsArray.push_back(AuthorCommentModel::modelWithDictionary(entry));
  }
  return content;
}

TEST_F(NVDetailBlocksTest, CommentListShowsThreeRowsAndTheMoreButton) {
  auto taps = std::make_shared<BlockTaps>();
  for (const char* end : {"20", "0"}) {
    SCOPED_TRACE(end);
    auto block = place(NVDetailAuthorCommentView::create(kWidth, commentsContent(5, end), false, taps));
    auto list = block->containerView();
    EXPECT_EQ(list->subviews().size(), 3u);
    // Three rows of one-line comments (20.27 each) and 95; the block adds
    // 113 for its tabs and button.
    const double rows = 3 * (20.2725 + 95);
    EXPECT_NEAR(block->commentContainerHeight(), rows, 1e-3);
    EXPECT_NEAR(block->frame().height(), rows + 113, 1e-3);
    // An end of "0" leaves the count out of the title; with "20" the title shows the 5 comments
    // there are, not the 20.
    EXPECT_EQ(*block->goToMoreBtn()->currentTitle(), std::string(end) == "0" ? "查看更多评论" : "查看更多评论（5）");
    EXPECT_TRUE(ui::testing::findByAccessibilityId(block, "leftHighlightedView")->isHidden());
    block->removeFromSuperview();
  }
  auto block = place(NVDetailAuthorCommentView::create(kWidth, commentsContent(5, "20"), false, taps));
  ASSERT_TRUE(ui::testing::tap(block->goToMoreBtn()));
  ASSERT_TRUE(ui::testing::tapAvoidingControls(block->containerView()->subviews()[1]));
  // The second row holds index 1, so its id is 901. Comparing the whole list also shows that
  // building the blocks reported no tap.
  EXPECT_EQ(taps->taps, (std::vector<std::string>{"more comments", "comment 901"}));
}

TEST_F(NVDetailBlocksTest, AuthorZoneRowsAndTabSwitching) {
  auto taps = std::make_shared<BlockTaps>();
  auto block = place(NVDetailAuthorCommentView::create(kWidth, commentsContent(2, "0"), true, taps));
  int heightChanges = 0;
  block->onHeightChange = [&] { ++heightChanges; };
  EXPECT_TRUE(block->isAuthorAreaSelected());
  // One-line texts are 20.27 high: a plain author row adds 60, one that
  // answers a one-line reader comment 135.
  const double plain = 20.2725 + 60;
  // The two rows are 80.27 and 175.55 high, 255.82 together, and the block is 368.82 with its tabs
  // and button.
  const double answering = 20.2725 + 20.2725 + 135;
  EXPECT_NEAR(block->authorContainerHeight(), plain + answering, 1e-3);
  EXPECT_NEAR(block->frame().height(), plain + answering + 113, 1e-3);
  EXPECT_EQ(*block->goToMoreBtn()->currentTitle(), "查看全部");
  // Built with the author zone selected, "评论" keeps its full colour.
  EXPECT_TRUE(ui::testing::findByAccessibilityId(block, "rightHighlightedView")->isHidden());

  // Tapping the tab that is already selected changes no height and must not report one, or the
  // page would lay out its blocks for nothing.
  ASSERT_TRUE(ui::testing::tap(block->authorAreaBtn()));
  EXPECT_EQ(heightChanges, 0);
  ASSERT_TRUE(ui::testing::tap(block->commentsAreaBtnView()));
  ASSERT_TRUE(ui::testing::tap(block->commentsAreaBtnView()));
  // Both taps on the comments tab report, the second one too, although the tab was selected by
  // then.
  EXPECT_EQ(heightChanges, 2);
  EXPECT_FALSE(block->isAuthorAreaSelected());
  EXPECT_DOUBLE_EQ(block->frame().height(), block->commentContainerHeight() + 113);
  ASSERT_TRUE(ui::testing::tap(block->authorAreaBtn()));
  EXPECT_EQ(heightChanges, 3);
  EXPECT_TRUE(block->isAuthorAreaSelected());

  ASSERT_TRUE(ui::testing::tapAvoidingControls(block->containerView()->subviews()[0]));
  EXPECT_EQ(taps->taps.back(), "entry 800");

  // With the author zone selected and no entries, the button carries the notice and takes no taps,
  // and the block shrinks to the 113 of its tabs and button.
  NVDetailAuthorCommentView::Content empty;
  auto lazy = place(NVDetailAuthorCommentView::create(kWidth, empty, true, taps));
  EXPECT_EQ(*lazy->goToMoreBtn()->currentTitle(), "作者太懒啦~什么都没说(＞﹏＜)");
  EXPECT_FALSE(lazy->goToMoreBtn()->isUserInteractionEnabled());
  EXPECT_DOUBLE_EQ(lazy->frame().height(), 113);
}

TEST_F(NVDetailBlocksTest, DeleteAndReportAlerts) {
  // Type 1 asks for a report and type 0 for a deletion, while the alerts' tags run the other way:
  // 0 on the report, 1 on the deletion. Code handling the answer must not mix the two.
  auto report = NVDetailAuthorCommentView::deleteOrReportAlert(1, "901", {});
  ASSERT_TRUE(report);
  EXPECT_EQ(report->title(), "举报原因选择");
  EXPECT_EQ(report->tag(), 0);
  std::vector<std::string> buttons;
  for (long i = 0; i < report->numberOfButtons(); ++i) buttons.push_back(report->buttonTitleAtIndex(i));
  // Cancel stands at index 0, so the reasons start at 1.
  EXPECT_EQ(buttons, (std::vector<std::string>{"取消", "色情", "灌水", "广告", "其他"}));
  EXPECT_EQ(report->cancelButtonIndex(), 0);
  // The alert itself carries the comment's id, so the answer can be matched to its comment later.
  EXPECT_EQ(foundation::stringValue(report->userInfo(), "commentid"), "901");

  auto remove = NVDetailAuthorCommentView::deleteOrReportAlert(0, "902", {});
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->title(), "提示");
  EXPECT_EQ(remove->message(), "是否删除该评论？");
  EXPECT_EQ(remove->tag(), 1);
  EXPECT_EQ(remove->buttonTitleAtIndex(1), "删除");
  // Types other than these two, such as 2, give no alert, so a caller has to check for null.
  EXPECT_FALSE(NVDetailAuthorCommentView::deleteOrReportAlert(2, "903", {}));
}

TEST_F(NVDetailBlocksTest, BookStripsAndThePlacesBelowTheComments) {
  const double c = NVDetailWorksView::itemHeight(kWidth);
  auto books = [](int count) {
    std::vector<Value> list;
    for (int i = 0; i < count; ++i) {
      list.push_back(Value{{"bookid", std::to_string(5001 + i)}, {"title", "书" + std::to_string(i)}, {"thumb", ""}});
    }
    return list;
  };
  struct Case {
    NVDetailWorksView::Kind kind;
    int count;
    double height;
  };
  using Kind = NVDetailWorksView::Kind;
  // The similar strip keeps room for two rows even with one book. The same-author strip grows with
  // its books: two fit in one row, and a third adds a row and 15 points, from c + 58 to 2c + 73.
  // With no books either strip has height 0 and no subviews.
  const Case cases[] = {{Kind::similar, 1, 2 * c + 73}, {Kind::similar, 2, 2 * c + 73}, {Kind::similar, 0, 0},
                        {Kind::sameAuthor, 2, c + 58},  {Kind::sameAuthor, 3, 2 * c + 73}, {Kind::sameAuthor, 0, 0}};
  for (const Case& s : cases) {
    SCOPED_TRACE(s.count);
    auto strip = NVDetailWorksView::create(kWidth, s.kind, books(s.count));
    EXPECT_DOUBLE_EQ(strip->frame().height(), s.height);
    EXPECT_EQ(strip->subviews().empty(), s.count == 0);
  }

  auto similar = place(NVDetailWorksView::create(kWidth, Kind::similar, books(7)));
  Value chosen;
  similar->onSelectBook = [&](const Value& book) { chosen = book; };
  // Seven similar books are cut to four, while the same-author strip further down shows all five
  // of its books.
  EXPECT_EQ(similar->collectionView()->numberOfItemsInSection(0), 4);
  EXPECT_EQ(similar->collectionView()->tag(), NVDetailWorksView::kSimilarTag);
  ASSERT_TRUE(ui::testing::selectItem(similar->collectionView(), ui::IndexPath::forItem(2, 0)));
  // Item 2 is the third book, and ids count up from 5001.
  EXPECT_EQ(foundation::stringValue(chosen, "bookid"), "5003");
  EXPECT_TRUE(ui::testing::showsText(similar, "同类小说"));

  auto sameAuthor = place(NVDetailWorksView::create(kWidth, Kind::sameAuthor, books(5)));
  EXPECT_EQ(sameAuthor->collectionView()->numberOfItemsInSection(0), 5);
  int more = 0;
  sameAuthor->onSeeMore = [&] { ++more; };
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(sameAuthor, "该作者的其他作品")));
  EXPECT_EQ(more, 1);

  auto scroll = ui::ScrollView::create({0, 0, kWidth, 600});
  auto block = NVDetailAuthorCommentView::create(kWidth, commentsContent(1, "0"), false, {});
  // The block starts at 300 and is 228.27 high with its one comment, so it ends at 528.27.
  block->setFrame({0, 300, kWidth, block->frame().height()});
  auto none = NVDetailWorksView::create(kWidth, Kind::sameAuthor, {});
  NVDetailAuthorCommentView::placeBelowComments(*scroll, *block, none.get(), similar.get());
  EXPECT_DOUBLE_EQ(none->frame().y(), block->frame().maxY());
  EXPECT_DOUBLE_EQ(none->frame().height(), 0);
  // The empty strip adds neither height nor gap: the similar books stand 9 below the comments, at
  // 537.27, as if the strip were not there.
  EXPECT_DOUBLE_EQ(similar->frame().y(), block->frame().maxY() + 9);
  EXPECT_DOUBLE_EQ(scroll->contentSize().height, similar->frame().maxY() + 5);
}

}  // namespace

namespace {

// To the compiler a picture's name is just a string, so a misspelled or missing picture shows up
// when it is loaded, not when the code is built.
TEST(NVDetailScreensPictures, EveryIconOfTheScreensLoads) {
  for (const char* name : {"icon_order_down", "icon_editor_delete", "nv_icon_mulu_gou", "nv_icon_shuqian_kuang1",
                           "nv_icon_shuqian_kuang2", "nv_icon_shuqian_gou", "icon_bookDetail_fansMore", "nv_icon_more",
                           "icon_cover", "icon_mine_avatar", "icon_award_prop_01", "icon_award_prop_06"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(graphics::Image::named(name));
  }
}

}  // namespace
