// The comment block and the author-zone block of the detail pages: what
// they show for a comment, the praise toggle on both APIs, and where their
// buttons and the quoted box send a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/General/Views/LevelHeaderView.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentView.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/CommentKit/KPComments/CommentView.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/app/Comments/KPComments/KPCommentViewsTestSupport.h"

namespace {

using foundation::Value;

// Stands in for the delegate of both block types and writes every callback into one list, so a
// test can compare targets, ids and the order of taps in a single check. The leading word tells
// which callback ran: a report on comment 501 becomes "comment 1 501", while the author block's
// report on 901 becomes "report 901".
class RecordingCommentDelegate : public CommentViewDelegate, public AuthorCommentViewDelegate {
 public:
  // One callback serves both actions here, so the type number has to be part of the record: 1 is a
  // report and 0 a delete, as OwnCommentDeletesOthersReport shows.
  void commentViewWithDeleteOrReportBtnWithType(long type, const std::string& commentid) override {
    calls.push_back("comment " + std::to_string(type) + " " + commentid);
  }
  void authorCommentViewWithClickUserViewWithCommentid(const std::string& replyID) override {
    calls.push_back("quoted " + replyID);
  }
  void authorCommentViewWithDeleteBtnWithCommentid(const std::string& commentid) override {
    calls.push_back("delete " + commentid);
  }
  void authorCommentViewWithReportBtnWithCommentid(const std::string& commentid) override {
    calls.push_back("report " + commentid);
  }
  std::vector<std::string> calls;
};

// A comment by user 77 that shows everything optional except the top mark. Numbers are strings, as
// the model expects them from the API. The content holds both a raw plus and an escaped one (%2B),
// so decoding in the wrong order would give "hello world 1" instead of "hello world+1".
Value commentItem() {
  return Value{{"id", "501"},          {"userid", "77"},        {"username", "读者甲"},
               {"head", ""},           {"user_type", "0"},      {"top_index", "0"},
               {"creat_at", "1000"},   {"content", "hello+world%2B1"},
               {"support", "12"},      {"is_praise", "0"},      {"reply_count", "3"},
               {"user_lv_title", Value{{"exp_lv_id", "7"}}},  {"user_title", Value{{"cur_title", "盟主"}}}};
}

// An author's answer with the id 901 that quotes comment 501. The two ids differ on purpose: a tap
// on the quoted box must report "reply", while delete and report must use "id". A "mes_id" of "1"
// makes the box appear, and the level "0" and empty title leave both badges out.
Value authorItem() {
  return Value{{"id", "901"},        {"userid", "5"},       {"username", "作者乙"},  {"head", ""},
               {"creat_at", "1000"}, {"content", "thanks"}, {"mes_id", "1"},        {"reply", "501"},
               {"reply_data", Value{{"username", "读者甲"}, {"content", "a+question"}}},
               {"user_lv_title", Value{{"exp_lv_id", "0"}}}, {"user_title", Value{{"cur_title", ""}}}};
}

class KPCommentBlocksTest : public kpcommentviewstest::KPCommentsFixture {
 protected:
  // Puts a block on the root screen so that taps can reach it, then drains the main loop before
  // anything is measured. The view type is set before the model. Blocks from repeated calls share
  // the same frame, so a test that builds several in a row and taps them removes the earlier one
  // first.
  std::shared_ptr<CommentView> commentBlock(const Value& item, long viewType = CommentView::kComicViewType) {
    auto model = CommentModel::modelWithDictionary(item);
    auto block = CommentView::create({0, 0, kWidth, 200});
    block->setViewType(viewType);
    block->setDelegate(_delegate);
    block->setModel(model);
    _root->view()->addSubview(block);
    drain();
    return block;
  }
  std::shared_ptr<AuthorCommentView> authorBlock(const Value& item) {
    auto block = AuthorCommentView::create({0, 0, kWidth, 240});
    block->setDelegate(_delegate);
    block->setModel(AuthorCommentModel::modelWithDictionary(item));
    _root->view()->addSubview(block);
    drain();
    return block;
  }

  // Shared by all blocks of one test, so the calls of two blocks end up in one list in tap order.
  std::shared_ptr<RecordingCommentDelegate> _delegate = std::make_shared<RecordingCommentDelegate>();
};

TEST_F(KPCommentBlocksTest, CommentShowsItsFieldsAndDecodesPlusAsBlank) {
  auto block = commentBlock(commentItem());
  EXPECT_EQ(block->userNameLabel()->text(), "读者甲");
  EXPECT_EQ(block->userContentLabel()->attributedText()->string(), "hello world+1");
  EXPECT_EQ(block->praiseBtn()->currentTitle().value_or(""), "12");
  EXPECT_EQ(block->commentNumBtn()->currentTitle().value_or(""), "3");
  EXPECT_FALSE(block->praiseBtn()->isSelected());
  EXPECT_TRUE(block->authorSignIV()->isHidden());
  // The label's text carries a blank on each side of the title as padding.
  EXPECT_EQ(block->chengweiLabel()->text(), " 盟主 ");
  EXPECT_FALSE(block->chengweiLabel()->isHidden());
  EXPECT_EQ(block->levelIV()->frame().width(), 41);
  // The grey box holds the text, 10 points in, and ends 10 below the praise button.
  EXPECT_EQ(block->userContentLabel()->frame().x(), 10);
  EXPECT_EQ(block->commentView()->frame().width(), kWidth - 81);
  // The praise button's bottom edge can be used as a height because the button is measured from
  // the top of the grey box.
  EXPECT_DOUBLE_EQ(block->commentView()->frame().height(), block->praiseBtn()->frame().maxY() + 10);
}

// Lays out the header row for four mixes of top mark, level and title. A visible mark moves the
// name 27 points to the right, from a gap of 12 to 39, and an empty top index counts as unmarked
// just like "0".
TEST_F(KPCommentBlocksTest, TopMarkLevelAndTitlePlacement) {
  struct Case {
    const char* topIndex;
    const char* level;
    const char* title;
    double nameGap;   // from the avatar's right edge
    bool levelShown;
    bool titleShown;
  };
  // The titles cover the edge of what counts as blank: spaces and tabs, and the literal text
  // "null", hide the label, but a lone line break still shows it.
  for (const Case& c : {Case{"0", "7", "盟主", 12, true, true}, Case{"", "0", " \t", 12, false, false},
                        Case{"1", "0", "null", 39, false, false}, Case{"2", "3", "\n", 39, true, true}}) {
    SCOPED_TRACE(std::string(c.topIndex) + "/" + c.level + "/" + c.title);
    Value item = commentItem();
    item["top_index"] = c.topIndex;
    item["user_lv_title"] = Value{{"exp_lv_id", c.level}};
    item["user_title"] = Value{{"cur_title", c.title}};
    auto block = commentBlock(item);
    const double avatarRight = block->headView()->frame().maxX();
    // The gap doubles as the flag for the mark: 12 is expected exactly when the mark is hidden.
    EXPECT_EQ(block->zhidingLabel()->isHidden(), c.nameGap == 12);
    EXPECT_DOUBLE_EQ(block->userNameLabel()->frame().x() - avatarRight, c.nameGap);
    EXPECT_EQ(block->levelIV()->frame().width(), c.levelShown ? 41 : 0);
    EXPECT_EQ(block->chengweiLabel()->isHidden(), !c.titleShown);
    // Without a level the title starts 6 points after the name.
    if (!c.levelShown) {
      EXPECT_DOUBLE_EQ(block->chengweiLabel()->frame().x() - block->userNameLabel()->frame().maxX(), 6);
    }
    block->removeFromSuperview();
  }
}

// Sixty wide letters exceed both limits, so the label width must equal the cap itself: 375 - 230 =
// 145 for a comment and 375 - 210 = 165 for an author's answer.
TEST_F(KPCommentBlocksTest, LongNameIsCutAtTheWidthLimit) {
  Value item = commentItem();
  item["username"] = std::string(60, 'W');
  EXPECT_DOUBLE_EQ(commentBlock(item)->userNameLabel()->frame().width(), kWidth - 230);
  Value author = authorItem();
  author["username"] = std::string(60, 'W');
  EXPECT_DOUBLE_EQ(authorBlock(author)->authorNameLabel()->frame().width(), kWidth - 210);
}

// Empty, zero and negative counts must all read "0", on the praise button as well as on the reply
// button.
TEST_F(KPCommentBlocksTest, CountsBelowOneShowZero) {
  for (const char* support : {"", "0", "-4"}) {
    Value item = commentItem();
    item["support"] = support;
    item["reply_count"] = support;
    auto block = commentBlock(item);
    EXPECT_EQ(block->praiseBtn()->currentTitle().value_or(""), "0") << support;
    EXPECT_EQ(block->commentNumBtn()->currentTitle().value_or(""), "0") << support;
    block->removeFromSuperview();
  }
}

TEST_F(KPCommentBlocksTest, OwnCommentDeletesOthersReport) {
  auto others = commentBlock(commentItem());
  EXPECT_EQ(others->deleteOrReportButton()->currentTitle().value_or(""), "举报");
  ASSERT_TRUE(ui::testing::tap(others->deleteOrReportButton()));
  others->removeFromSuperview();

  // The comment's userid is 77, so from here on it belongs to the viewer. The second block is
  // built after the login, since its button title depends on who is logged in.
  apptest::logIn("77");
  auto own = commentBlock(commentItem());
  EXPECT_EQ(own->deleteOrReportButton()->currentTitle().value_or(""), "删除");
  ASSERT_TRUE(ui::testing::tap(own->deleteOrReportButton()));
  EXPECT_EQ(_delegate->calls, (std::vector<std::string>{"comment 1 501", "comment 0 501"}));
}

// Follows one comment through a full round trip: praise sends type 1 and raises 12 to 13, and the
// second tap sends type 0 and brings it back to 12. The model is held here to check that it
// changes along with the button.
TEST_F(KPCommentBlocksTest, PraiseAndWithdrawOnTheComicApi) {
  apptest::logIn("9");
  answer("give_comment_praise", R"({"code":0})");
  auto model = CommentModel::modelWithDictionary(commentItem());
  auto block = CommentView::create({0, 0, kWidth, 200});
  // No view type is set, so this also pins that a new block uses the comic API.
  block->setModel(model);
  _root->view()->addSubview(block);

  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  waitForRequests();
  auto request = lastSent("give_comment_praise");
  // Stops the test before a missing part would be dereferenced below.
  ASSERT_NE(request.part("type"), nullptr);
  EXPECT_EQ(request.part("type")->content, "1");
  EXPECT_EQ(request.part("commentid")->content, "501");
  EXPECT_EQ(request.part("userid")->content, "9");
  EXPECT_TRUE(block->praiseBtn()->isSelected());
  EXPECT_EQ(block->praiseBtn()->currentTitle().value_or(""), "13");
  EXPECT_EQ(model->support, "13");
  EXPECT_EQ(model->is_praise, "1");

  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  waitForRequests();
  EXPECT_EQ(lastSent("give_comment_praise").part("type")->content, "0");
  EXPECT_FALSE(block->praiseBtn()->isSelected());
  EXPECT_EQ(model->support, "12");
  EXPECT_EQ(model->is_praise, "0");
}

TEST_F(KPCommentBlocksTest, RefusedPraiseChangesNothing) {
  apptest::logIn("9");
  answer("give_comment_praise", R"({"code":1,"msg":"no"})");
  auto block = commentBlock(commentItem());
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  waitForRequests();
  // Proves that the request did go out, so the unchanged button is the result of the refusal and
  // not of a tap that was lost.
  EXPECT_EQ(sent("give_comment_praise"), 1u);
  EXPECT_FALSE(block->praiseBtn()->isSelected());
  EXPECT_EQ(block->praiseBtn()->currentTitle().value_or(""), "12");
}

// A praised comment with a count of 0 has nothing left to withdraw. The tap clears the praised
// state locally, without a request, and the count stays at 0 instead of dropping to -1.
TEST_F(KPCommentBlocksTest, PraisedWithZeroCountResetsWithoutSending) {
  apptest::logIn("9");
  Value item = commentItem();
  item["is_praise"] = "1";
  item["support"] = "0";
  auto block = commentBlock(item);
  ASSERT_TRUE(block->praiseBtn()->isSelected());
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  drain();
  EXPECT_EQ(sent("give_comment_praise"), 0u);
  EXPECT_FALSE(block->praiseBtn()->isSelected());
  EXPECT_EQ(block->praiseBtn()->currentTitle().value_or(""), "0");
  EXPECT_EQ(std::static_pointer_cast<CommentModel>(block->model())->is_praise, "0");
}

// On the novel side the count rises to 13 after a successful answer, but is_praise in the model
// stays "0", unlike on the comic side.
TEST_F(KPCommentBlocksTest, NovelPraiseGoesToTheNovelApiAndKeepsIsPraise) {
  apptest::logIn("9");
  answerNovel("give_comment_praise", R"({"code":0})");
  auto block = commentBlock(commentItem(), CommentView::kNovelViewType);
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  waitForRequests();
  ASSERT_EQ(_server.requestCount("/novel/app/"), 1u);
  EXPECT_EQ(_server.lastRequest("/novel/app/").param("c"), "BookComment");
  EXPECT_EQ(block->model()->support, "13");
  EXPECT_EQ(block->model()->is_praise, "0");
}

// Walks through the guards in the order the tap meets them: network, login, view type. Each step
// lifts the guard before it, and none of them may send a request.
TEST_F(KPCommentBlocksTest, PraiseGuardsOfflineLoggedOutAndOtherViewTypes) {
  // Offline comes first, even for a logged-out viewer.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto block = commentBlock(commentItem());
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  drain();
  EXPECT_TRUE(toast("网络连接失败，请检查设置"));
  EXPECT_EQ(visible(), _root);

  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  // With this view type a logged-out viewer still gets the login screen, which shows that the
  // login check comes before the one for the view type.
  block->setViewType(2);
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(visible()), nullptr);
  // Back to the root screen, so that the later check on visible() can tell that no new login
  // screen was opened.
  _navigation->popToRootViewController(false);
  settle();

  apptest::logIn("9");
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  drain();
  EXPECT_EQ(visible(), _root);
  EXPECT_EQ(_server.requests().size(), 0u);
}

TEST_F(KPCommentBlocksTest, SecondTapWhilePraiseIsUnderWayIsIgnored) {
  apptest::logIn("9");
  _server.route("/app/")
      .query("a", "give_comment_praise")
      .reply(testsupport::ScriptedReply::html(R"({"code":0})"))
      .hold();
  auto block = commentBlock(commentItem());
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  ASSERT_TRUE(ui::testing::tap(block->praiseBtn()));
  ASSERT_TRUE(runUntil([&] { return _server.heldCount() == 1; }));
  _server.release();
  waitForRequests();
  EXPECT_EQ(sent("give_comment_praise"), 1u);
  // One step up from 12; a second tap that got through would have changed the count again.
  EXPECT_EQ(block->praiseBtn()->currentTitle().value_or(""), "13");
}

TEST_F(KPCommentBlocksTest, AuthorBlockQuotesTheAnsweredComment) {
  auto block = authorBlock(authorItem());
  EXPECT_FALSE(block->replyBox()->isHidden());
  EXPECT_EQ(block->userNameLabel()->text(), "读者甲");
  EXPECT_EQ(block->userContentLabel()->attributedText()->string(), "a question");
  EXPECT_FALSE(block->authorSignIV()->isHidden());
  EXPECT_TRUE(block->authorFloorNumLabel()->isHidden());
  EXPECT_TRUE(block->userFloorNumLabel()->isHidden());
  EXPECT_EQ(block->levelIV()->frame().width(), 0);
  EXPECT_TRUE(block->chengweiLabel()->isHidden());
  EXPECT_DOUBLE_EQ(block->replyBox()->frame().y(), block->authorContentLabel()->frame().maxY() + 7);
  // The box ends 5 points below the quoted text, which is measured from the box's own top.
  EXPECT_DOUBLE_EQ(block->replyBox()->frame().height(), block->userContentLabel()->frame().maxY() + 5);

  ASSERT_TRUE(ui::testing::tap(block->replyBox()));
  ASSERT_TRUE(ui::testing::tap(block->deleteOrReportButton()));
  // The quoted box hands over 501, the comment being answered, and the button hands over 901, the
  // answer itself. Nobody is logged in, so the button reports.
  EXPECT_EQ(_delegate->calls, (std::vector<std::string>{"quoted 501", "report 901"}));
}

TEST_F(KPCommentBlocksTest, AuthorBlockWithoutAnswerHidesTheBoxAndOwnEntryDeletes) {
  apptest::logIn("5");
  Value item = authorItem();
  // The quoted data is still in the item, so "mes_id" alone decides here that the box is hidden.
  item["mes_id"] = "0";
  auto block = authorBlock(item);
  EXPECT_TRUE(block->replyBox()->isHidden());
  EXPECT_FALSE(block->authorSignIV()->isHidden());
  EXPECT_EQ(block->deleteOrReportButton()->currentTitle().value_or(""), "删除");
  ASSERT_TRUE(ui::testing::tap(block->deleteOrReportButton()));
  EXPECT_EQ(_delegate->calls, (std::vector<std::string>{"delete 901"}));
}

}  // namespace
