// The comment rows, the main-comment header and the comment thread screen
// as a user meets them: heights, what they show, paging, and reply, praise,
// report and delete against the stand-in servers.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Typing.h"

#include "app/Comments/TMComments/KPCommentsDetailCell.h"
#include "app/Comments/TMComments/TMCommentsDetailCell.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/Comments/TMComments/TMCommentsDetailModel.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/General/Views/ViewsTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/PersonalHomePageController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentAuthorCell.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "testing/AppStandInServers.h"
#include "testing/LocalServer.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace {

using foundation::Value;

// Puts a bare screen in a navigation stack and lets the tests hang single rows on it. A tap that
// leads elsewhere pushes onto that stack, so the tests read its result through top().
class TMCommentRowsTest : public AppWindowFixture {
 protected:
  // Starts logged out. The tests that expect the login screen depend on no user being left over
  // from an earlier test.
  TMCommentRowsTest() {
    UserManager::resetForTesting();
    screen = showScreenInNavigation();
  }
  // The user and the server settings outlive a single test. One test points the comic base at a
  // local server that ends with its body, so without the reset later tests would inherit that
  // address.
  ~TMCommentRowsTest() override {
    UserManager::resetForTesting();
    MHXfrSettings::resetToDefaults();
  }

  // The row has to hang in the shown screen before it can be tapped. It is laid out once here,
  // still empty; the tests fill it afterwards and read the frames that result.
  template <class Row>
  std::shared_ptr<Row> place(std::shared_ptr<Row> row, double height = 200) {
    row->setFrame({0, 100, 375, height});
    screen->view()->addSubview(row);
    row->layoutIfNeeded();
    return row;
  }

  // A complete record that a test changes only where it matters. The default author is 102 while
  // the tests log in as 101, so the row offers to report the comment unless the test passes userid
  // 101.
  static Value comment(Value fields) {
    Value item{{"id", "90001"}, {"userid", "102"}, {"username", "读者"}, {"content", "好看"}, {"creat_at", "0"},
               {"support", "7"}, {"reply_count", "3"}, {"is_praise", "0"}};
    // A key in fields replaces the default of that name and a new key is added: {"support", "12"}
    // turns the 7 into 12 and leaves id 90001 as it was.
    item.update(fields);
    return item;
  }

  std::shared_ptr<ui::ViewController> top() const { return screen->navigationController()->topViewController(); }
  std::shared_ptr<ui::ViewController> screen;
};

// With this text the heights come to 130.5449 for the list rows and the header and 108.5449 for
// the reply rows. The tolerance of 1e-3 absorbs rounding in the font measurement but would catch a
// line or margin that is off.
TEST_F(TMCommentRowsTest, HeightsAddTheRowFrameToTheTextHeight) {
  // Two lines at 351 points: 45.54 high in the comment font (a line is
  // 20.27); the list rows and the thread header add 85, the reply rows 63.
  const std::string text = "第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行第一行";
  EXPECT_NEAR(TMCommentsListBaseCell::heightForCellMainStr(text, 351), 45.5449 + 85, 1e-3);
  EXPECT_NEAR(TMCommentsListCell::heightForCellMainStr(text, 351), 45.5449 + 85, 1e-3);
  EXPECT_NEAR(TMCommentsDetailHeader::heightForCellMainStr(text, 351), 45.5449 + 85, 1e-3);
  EXPECT_NEAR(TMCommentsDetailCell::heightForCellMainStr(text, 351), 45.5449 + 63, 1e-3);
  EXPECT_NEAR(KPCommentsDetailCell::heightForCellMainStr(text, 351), 45.5449 + 63, 1e-3);

  // An author's answer without a quote adds 85; with a one-line quote, the
  // quote's 20.27 and 115.
  EXPECT_NEAR(TMCommentAuthorCell::heightForCellMainStr(text, 351, std::nullopt, 327), 45.5449 + 85, 1e-3);
  // The quote is measured at its own narrower width, 327 against 351 for the main text. The total
  // is 180.8174: beyond its own line, a quote costs 30 more than the plain 85.
  EXPECT_NEAR(TMCommentAuthorCell::heightForCellMainStr(text, 351, std::string("A: hi"), 327), 45.5449 + 20.2725 + 115,
              1e-3);
  // The deleted quote gets room for its one-line notice.
  const auto deleted = TMCommentModel::initWithDic(comment(Value{{"content", text}, {"mes_id", "3"}, {"is_reply_del", "1"}}));
  // Here the model supplies text and widths itself. It carries no reply_data, yet the result is
  // the same 180.8174 as with a live one-line quote, because the notice takes the quote's place.
  EXPECT_NEAR(TMCommentAuthorCell::heightForModel(*deleted), 45.5449 + 20.2725 + 115, 1e-3);
}

// The first record switches on the optional parts and the second switches them off again. A table
// hands the same row to many comments, so whatever a fill leaves untouched would show up under the
// wrong comment.
TEST_F(TMCommentRowsTest, ListRowShowsTheCommentAndIsFilledAnewOnReuse) {
  auto row = place(TMCommentsListCell::initWithStyle("cell"));
  row->setDataModel(TMCommentModel::initWithDic(
      comment(Value{{"top_index", "1"}, {"user_title", Value{{"cur_title", "铁杆粉丝"}}}, {"from", "杭州"}, {"reply_count", "x"}})));
  EXPECT_FALSE(row->topLabel()->isHidden());
  // The name gives way to the top badge: it starts 6 after the badge's right edge. Without a badge
  // it moves back to 52, the place where the badge began.
  EXPECT_EQ(row->nameLabel()->frame().x(), row->topLabel()->frame().maxX() + 6);
  EXPECT_EQ(row->topLabel()->frame().x(), 52);
  EXPECT_FALSE(row->appellationLabel()->isHidden());
  EXPECT_EQ(row->appellationLabel()->frame().height(), 15);
  EXPECT_EQ(row->fromLabel()->text(), "来自杭州");
  // The reply count came as "x", which is no number, so the button falls back to "0" instead of
  // showing the raw text.
  EXPECT_EQ(row->commentNumBtn()->currentTitle(), "0");
  EXPECT_EQ(row->praiseBtn()->currentTitle(), "7");
  EXPECT_EQ(row->reportOrDeleteBtn()->currentTitle(), "举报");
  EXPECT_EQ(row->contentLabel()->frame().y(), 52);
  // The line with the place hangs on the bottom of the comment text, so it moves down as the text
  // grows.
  EXPECT_EQ(row->fromLabel()->frame().y(), row->contentLabel()->frame().maxY() + 11);

  row->prepareForReuse();
  // This record keeps the default reply_count of 3, so the check on the button below also proves
  // that the "0" of the first fill is gone.
  row->setDataModel(TMCommentModel::initWithDic(comment(Value{{"top_index", "0"}, {"user_title", Value{{"cur_title", ""}}}})));
  EXPECT_TRUE(row->topLabel()->isHidden());
  EXPECT_EQ(row->nameLabel()->frame().x(), 52);
  EXPECT_TRUE(row->appellationLabel()->isHidden());
  EXPECT_EQ(row->commentNumBtn()->currentTitle(), "3");
}

// The record starts as already praised with 12. The first tap that counts withdraws the praise and
// gives 11, the next one gives it again and returns to 12. Button and model are both compared,
// since a later fill reads only the model.
TEST_F(TMCommentRowsTest, PraiseTogglesOnlyAfterTheServerAgrees) {
  auto server = apptest::startStandInServers();
  ASSERT_TRUE(server);
  auto row = place(TMCommentsListCell::initWithStyle("cell"));
  const auto model = TMCommentModel::initWithDic(comment(Value{{"support", "12"}, {"is_praise", "1"}}));
  row->setDataModel(model);
  EXPECT_TRUE(row->praiseBtn()->isSelected());

  // Logged out: the login screen, nothing sent.
  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  advance(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(top()));
  EXPECT_EQ(model->support, "12");
  // The login screen covers the row. It has to go before the row can be tapped again.
  screen->navigationController()->popViewController(false);

  apptest::logIn("101");
  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  // The button changes when the reply arrives, not in the tap itself, so the test has to wait for
  // it.
  ASSERT_TRUE(runUntil([&] { return !row->praiseBtn()->isSelected(); }));
  EXPECT_EQ(row->praiseBtn()->currentTitle(), "11");
  EXPECT_EQ(model->is_praise, "0");
  EXPECT_EQ(model->support, "11");

  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  ASSERT_TRUE(runUntil([&] { return row->praiseBtn()->isSelected(); }));
  EXPECT_EQ(model->support, "12");
  EXPECT_EQ(model->is_praise, "1");
}

// Holds the server's replies back to look at the time between tap and answer, first with the same
// comment in the row and then after the row was given another one.
TEST_F(TMCommentRowsTest, APraiseOnItsWayTakesNoSecondTapAndItsReplyChangesOnlyTheRowStillShowingIt) {
  testsupport::LocalServer server;
  // Requests are accepted but their replies stay held until release(), which gives the test
  // control over the moment between sending and answering.
  server.route("/app/")
      .query("a", "give_comment_praise")
      .reply(testsupport::ScriptedReply::html(R"({"code":0})"))
      .hold();
  MHXfrSettings::shared().setComicBase(server.baseURL());
  apptest::logIn("101");
  // The client's list of running requests is empty once it has dealt with them. The waits below
  // pair this with heldCount() == 0, so that both ends are done before the counts are compared.
  auto answered = [] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); };
  auto row = place(TMCommentsListCell::initWithStyle("cell"));
  const auto first = TMCommentModel::initWithDic(comment(Value{{"id", "90001"}, {"support", "7"}}));
  row->setDataModel(first);

  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  // Waits until the request has reached the server, so the second tap surely falls while the first
  // praise is still open.
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  ASSERT_EQ(MHXfrNetworkHandler::sharedInstance()->networkItems().size(), 1u);
  // Nothing changes before the server agrees.
  EXPECT_FALSE(row->praiseBtn()->isSelected());
  EXPECT_EQ(row->praiseBtn()->currentTitle(), "7");
  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  // The second tap sends nothing.
  EXPECT_EQ(MHXfrNetworkHandler::sharedInstance()->networkItems().size(), 1u);
  server.release();
  ASSERT_TRUE(runUntil([&] { return answered() && server.heldCount() == 0; }));
  // Runs what is still queued, so that a late second change would already show in the checks that
  // follow.
  drain();
  // One praise counted once.
  EXPECT_EQ(server.requestCount(), 1u);
  // Up by one from 7. Had the second tap counted as well, the number or the selected state would
  // differ.
  EXPECT_EQ(first->support, "8");
  EXPECT_EQ(row->praiseBtn()->currentTitle(), "8");
  EXPECT_TRUE(row->praiseBtn()->isSelected());

  // The row is filled with another comment while the withdrawal is on its
  // way: the late reply changes the record, not what the row now shows.
  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  // A record with its own id and count. The two counts, 8 and 3, cannot be confused when the late
  // reply comes in.
  const auto second = TMCommentModel::initWithDic(comment(Value{{"id", "90002"}, {"support", "3"}}));
  row->setDataModel(second);
  // The other comment takes its own tap at once.
  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  // Two requests are now open at once. The block on a second tap therefore belongs to the comment
  // and not to the row: the row still has the first comment's withdrawal on its way and sends this
  // praise all the same.
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 2; }));
  // Lets just one of the two replies go. The wait below needs it to be the first comment's, whose
  // count then drops from 8 to 7.
  server.release(std::string_view{}, 1);
  ASSERT_TRUE(runUntil([&] { return first->support == "7"; }));
  drain();
  EXPECT_EQ(first->is_praise, "0");
  // The second comment's own praise is still held, so its untouched 3 shows both that the first
  // reply left the row alone and that nothing was counted ahead of the answer.
  EXPECT_EQ(row->praiseBtn()->currentTitle(), "3");
  EXPECT_FALSE(row->praiseBtn()->isSelected());
  server.release();
  ASSERT_TRUE(runUntil([&] { return answered() && server.heldCount() == 0; }));
  drain();
  // Its own reply takes the second comment from 3 to 4, and this time the row follows because it
  // still shows that record.
  EXPECT_EQ(second->support, "4");
  EXPECT_EQ(row->praiseBtn()->currentTitle(), "4");
  EXPECT_TRUE(row->praiseBtn()->isSelected());
}

// A count of 0 on a praised comment contradicts itself, and subtracting would give -1. The checks
// come right after the tap with no wait, so the mark is cleared on the spot and the count stays at
// 0.
TEST_F(TMCommentRowsTest, TakingBackAPraiseCountedAsZeroSendsNothing) {
  apptest::logIn("101");
  auto row = place(TMCommentsListCell::initWithStyle("cell"));
  const auto model = TMCommentModel::initWithDic(comment(Value{{"support", "0"}, {"is_praise", "1"}}));
  row->setDataModel(model);
  ASSERT_TRUE(ui::testing::tap(row->praiseBtn()));
  EXPECT_FALSE(row->praiseBtn()->isSelected());
  EXPECT_EQ(row->praiseBtn()->currentTitle(), "0");
  EXPECT_EQ(model->is_praise, "0");
}

// The row only passes the comment's id to the block that fits; asking for confirmation or sending
// is left to the screen. The same button reports another's comment and deletes one's own.
TEST_F(TMCommentRowsTest, ReportOrDeleteGoesToTheScreen) {
  auto row = place(TMCommentsListCell::initWithStyle("cell"));
  std::vector<std::string> deleted, reported, replied;
  row->setDeleteBlock([&](const std::string& id) { deleted.push_back(id); });
  row->setReportBlock([&](const std::string& id) { reported.push_back(id); });
  row->setReplayBlock([&](const std::string& id) { replied.push_back(id); });
  row->setDataModel(TMCommentModel::initWithDic(comment(Value::object())));

  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(top()));
  // The tap led to the login screen instead, and the report is not kept for later: after the login
  // the user has to tap again.
  EXPECT_TRUE(reported.empty());
  screen->navigationController()->popViewController(false);

  apptest::logIn("101");
  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));
  EXPECT_EQ(reported, std::vector<std::string>{"90001"});

  // The author is now the logged-in user 101, which turns the button from report to delete. The
  // new id 90002 shows that the blocks get the id of the record shown at the time of the tap.
  row->setDataModel(TMCommentModel::initWithDic(comment(Value{{"userid", "101"}, {"id", "90002"}})));
  EXPECT_EQ(row->reportOrDeleteBtn()->currentTitle(), "删除");
  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));
  EXPECT_EQ(deleted, std::vector<std::string>{"90002"});

  ASSERT_TRUE(ui::testing::tap(row->commentNumBtn()));
  EXPECT_EQ(replied, std::vector<std::string>{"90002"});

  ASSERT_TRUE(ui::testing::tap(row->headImageView()));
  auto home = std::dynamic_pointer_cast<PersonalHomePageController>(top());
  ASSERT_TRUE(home);
  // The page opens for the comment's author, userid 101, and not for the comment's own id 90002.
  EXPECT_EQ(home->personalID(), "101");
}

// Fills one row three times: an author's comment that answers nobody (mes_id 0), an answer with a
// quote (mes_id 3), and an answer whose quoted comment was deleted. Each fill has to undo what the
// one before it showed.
TEST_F(TMCommentRowsTest, AuthorRowQuotesTheAnsweredComment) {
  auto row = place(TMCommentAuthorCell::initWithStyle("author"), 260);
  row->setDataModel(TMCommentModel::initWithDic(comment(Value{{"user_type", "1"}, {"mes_id", "0"}})));
  EXPECT_FALSE(row->authorImageView()->isHidden());
  EXPECT_TRUE(row->replyView()->isHidden());
  EXPECT_FALSE(row->commentNumBtn()->isHidden());
  EXPECT_TRUE(row->praiseBtn()->isHidden());
  EXPECT_EQ(row->fromLabel()->frame().y(), row->contentLabel()->frame().maxY() + 11);

  row->prepareForReuse();
  row->setDataModel(TMCommentModel::initWithDic(comment(Value{
      {"user_type", "0"}, {"mes_id", "3"}, {"is_reply_del", "0"}, {"reply_data", Value{{"username", "A"}, {"content", "hi"}}}})));
  EXPECT_TRUE(row->authorImageView()->isHidden());
  EXPECT_FALSE(row->replyView()->isHidden());
  EXPECT_TRUE(row->commentNumBtn()->isHidden());
  EXPECT_EQ(row->replyContentLabel()->visibleText(), "A: hi");
  const auto& quote = row->replyContentLabel()->attributedText();
  EXPECT_EQ(quote.attributesAt(0).foregroundColor, UIColorUtilitys::changeColorToRGB("666666"));
  // In "A: hi" the name with its colon and space takes positions 0 to 2, so position 3 is the
  // first letter of the quoted text, in the lighter grey.
  EXPECT_EQ(quote.attributesAt(3).foregroundColor, UIColorUtilitys::changeColorToRGB("999999"));
  EXPECT_EQ(row->replyView()->frame().y(), row->contentLabel()->frame().maxY() + 12);
  // The frames form a chain: the quote sits 12 below the text and the place 11 below the quote.
  // Without a quote the place hangs on the text itself, as in the first fill.
  EXPECT_EQ(row->fromLabel()->frame().y(), row->replyView()->frame().maxY() + 11);

  row->prepareForReuse();
  row->setDataModel(TMCommentModel::initWithDic(comment(Value{{"mes_id", "3"}, {"is_reply_del", "1"}})));
  EXPECT_FALSE(row->replyView()->isHidden());
  // No reply_data is given here, so the text can only come from the notice.
  EXPECT_EQ(row->replyContentLabel()->visibleText(), TMCommentAuthorCell::kDeletedReplyText);
}

// Keeps the calls in the order they came, so one comparison at the end covers type, id and order,
// and also shows any call too many.
class DetailCellDelegate : public TMCommentsDetailCellDelegate {
 public:
  void didSelectAtSelectType(unsigned long type, const std::string& id) override { picks.emplace_back(type, id); }
  std::vector<std::pair<unsigned long, std::string>> picks;
};

TEST_F(TMCommentRowsTest, ReplyRowSetsOffTheNameAndTellsItsDelegate) {
  auto row = place(KPCommentsDetailCell::initWithStyle("myCell"));
  // The test holds the delegate until its end, whatever kind of pointer the row keeps to it.
  auto delegate = std::make_shared<DetailCellDelegate>();
  row->setDelegate(delegate);
  // The content comes percent-encoded; the three bytes E5 A5 BD are 好 in UTF-8, which is what the
  // label has to show.
  row->setItemData(TMCommentsDetailModel::initWithDic(
      Value{{"id", "55"}, {"userid", "102"}, {"target_username", "小明"}, {"content", "%E5%A5%BD"}, {"top_index", "1"}}));
  EXPECT_TRUE(row->praiseBtn()->isHidden());
  EXPECT_TRUE(row->commentNumBtn()->isHidden());
  EXPECT_TRUE(row->fromLabel()->isHidden());
  EXPECT_EQ(row->contentLabel()->visibleText(), "对 小明 说：好");
  const auto& text = row->contentLabel()->attributedText();
  EXPECT_EQ(text.attributesAt(0).foregroundColor, UIColorUtilitys::changeColorToRGB("666666"));
  // Positions count characters, not bytes: 对 is 0, the space 1, 小 and 明 are 2 and 3, the next
  // space 4. Only the name is dark, and the checks at 0 and 4 hold the grey on either side of it.
  EXPECT_EQ(text.attributesAt(2).foregroundColor, UIColorUtilitys::changeColorToRGB("333333"));
  EXPECT_EQ(text.attributesAt(3).foregroundColor, UIColorUtilitys::changeColorToRGB("333333"));
  EXPECT_EQ(text.attributesAt(4).foregroundColor, UIColorUtilitys::changeColorToRGB("666666"));
  EXPECT_EQ(row->nameLabel()->frame().x(), row->topLabel()->frame().maxX() + 6);

  ASSERT_TRUE(ui::testing::tap(row->contentLabel()));
  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));  // logged out: login
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(top()));
  screen->navigationController()->popViewController(false);
  apptest::logIn("101");
  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));
  row->setItemData(TMCommentsDetailModel::initWithDic(Value{{"id", "56"}, {"userid", "101"}, {"target_username", "x"}}));
  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));
  // Type 2 is the tap on the text, 1 the report and 0 the deletion of one's own reply. Report was
  // tapped twice on reply 55 but appears once, since the logged-out tap never reached the
  // delegate.
  EXPECT_EQ(delegate->picks, (std::vector<std::pair<unsigned long, std::string>>{{2, "55"}, {1, "55"}, {0, "56"}}));
}

// The header deals with praise and the author's page by itself and hands comment and report to its
// owner. About praise the owner only hears afterwards, with the new state and count.
TEST_F(TMCommentRowsTest, HeaderPraisesAndHandsTheRestToItsOwner) {
  auto server = apptest::startStandInServers();
  ASSERT_TRUE(server);
  apptest::logIn("101");
  const auto model = TMCommentModel::initWithDic(comment(Value::object()));
  // The owner has to give the header its height, so it is worked out first from the same text and
  // width that the record provides.
  const double height = TMCommentsDetailHeader::heightForCellMainStr(model->mainCommentStr(), model->maxWidth());
  auto header = TMCommentsDetailHeader::initWithFrame({}, TMCommentsDetailHeader::kStyleComic);
  header->setFrame({0, 64, 375, height});
  screen->view()->addSubview(header);
  header->setDataModel(model);
  std::vector<std::string> events;
  header->setCommentBlock([&](const std::string& id) { events.push_back("comment " + id); });
  header->setReportBlock([&](const std::string& id) { events.push_back("report " + id); });
  // The first value is the state after the tap, "1" for given and "0" for withdrawn, followed by
  // the count the button now shows: "1 8", then "0 7".
  header->setPraiseBlock([&](const std::string& praised, const std::string& count) {
    events.push_back("praise " + praised + " " + count);
  });
  EXPECT_TRUE(header->lineView()->isHidden());
  EXPECT_FALSE(header->commentNumBtn()->isUserInteractionEnabled());

  ASSERT_TRUE(ui::testing::tap(header->praiseBtn()));
  // The second tap has to wait for this reply, because a praise still on its way takes no further
  // tap.
  ASSERT_TRUE(runUntil([&] { return header->praiseBtn()->isSelected(); }));
  EXPECT_EQ(header->praiseBtn()->currentTitle(), "8");
  ASSERT_TRUE(ui::testing::tap(header->praiseBtn()));
  ASSERT_TRUE(runUntil([&] { return !header->praiseBtn()->isSelected(); }));
  EXPECT_EQ(model->support, "7");

  ASSERT_TRUE(ui::testing::tap(header->contentLabel()));
  ASSERT_TRUE(ui::testing::tap(header->reportOrDeleteBtn()));
  EXPECT_EQ(events, (std::vector<std::string>{"praise 1 8", "praise 0 7", "comment 90001", "report 90001"}));

  ASSERT_TRUE(ui::testing::tap(header->headImageView()));
  EXPECT_TRUE(std::dynamic_pointer_cast<PersonalHomePageController>(top()));
  // Still the four events from before: opening the author's page goes past the owner's blocks.
  EXPECT_EQ(events.size(), 4u);
}

class TMCommentsDetailControlerTest : public AppWindowFixture {
 protected:
  TMCommentsDetailControlerTest() {
    UserManager::resetForTesting();
    // The result can be null when the servers do not start, which is why the tests assert it
    // before opening a thread.
    server = apptest::startStandInServers();
    screen = showScreenInNavigation();
    // As in the app, the screens sit below an opaque bar.
    screen->navigationController()->navigationBar()->setTranslucent(false);
  }
  ~TMCommentsDetailControlerTest() override {
    UserManager::resetForTesting();
    MHXfrSettings::resetToDefaults();
  }

  // The ids and the block are in place before the push, because showing the screen is what starts
  // the loading. The replies are usually still on their way when this returns, so callers wait
  // with runUntil.
  std::shared_ptr<TMCommentsDetailControler> open(const std::string& commentid) {
    auto thread = TMCommentsDetailControler::create();
    thread->setBookid("1001");
    thread->setCommentid(commentid);
    thread->setReloadTableBlock([this](const std::string& id) { reloaded.push_back(id); });
    screen->navigationController()->pushViewController(thread, false);
    drain();
    return thread;
  }

  // Gives the text of the notice now on screen, or an empty string once it has faded.
  std::string toast() { return ui::testing::hudText(window); }

  std::unique_ptr<devserver::DevServer> server;
  std::shared_ptr<ui::ViewController> screen;
  std::vector<std::string> reloaded;
};

// The thread has 21 replies: 20 on the first page and one on the second. The cursor "20" from the
// first page is what the next pull continues from.
TEST_F(TMCommentsDetailControlerTest, ShowsTheMainCommentAndPagesItsReplies) {
  ASSERT_TRUE(server);
  auto thread = open("90003");
  ASSERT_TRUE(runUntil([&] { return thread->dataArray().size() == 20; }));
  ASSERT_TRUE(thread->mainCommentHeader());
  EXPECT_EQ(thread->mainCommentHeader()->dataModel()->from, "来自章节不限");
  EXPECT_EQ(thread->mainCommentHeader()->fromLabel()->text(), "来自章节不限");
  ASSERT_TRUE(thread->headerView());
  EXPECT_EQ(thread->headerView()->titleLabel()->text(), "章节不限");
  // Under the 54-high chapter bar.
  EXPECT_EQ(thread->tableView()->frame().y(), 54);
  EXPECT_EQ(thread->end(), "20");
  EXPECT_FALSE(thread->tableView()->refreshFooter()->isFooterHidden());
  EXPECT_EQ(thread->dataArray()[0]->mainCommentUserName, thread->mainCommentHeader()->dataModel()->username);

  // No chapter and no first chapter given: the bar's picture opens nothing.
  ASSERT_TRUE(ui::testing::tap(thread->headerView()->thumbImageView()));
  // Gives a page pushed by mistake the chance to appear before the top screen is compared.
  drain();
  EXPECT_EQ(screen->navigationController()->topViewController(), thread);

  const auto path = std::filesystem::temp_directory_path() / "brimel-comment-thread.png";
  // Only the writing of the picture is asserted; its content is not compared with anything.
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, path));

  // The last page ends at 0: its reply is appended and the cursor stays.
  auto footer = thread->tableView()->refreshFooter();
  footer->beginRefreshing();
  ASSERT_TRUE(runUntil([&] { return thread->dataArray().size() == 21; }));
  EXPECT_EQ(toast(), "没有更多了");
  EXPECT_EQ(thread->end(), "20");
  // One request for the first page and one for the pull. The same number after the loop proves
  // that the later pulls asked for nothing.
  EXPECT_EQ(server->calls("get_comment_reply").size(), 2u);

  // Every later pull says so again and asks for nothing: the last page is
  // not appended a second time.
  for (int pull = 0; pull < 2; ++pull) {
    // The notice of the pull before has to fade first. Otherwise the check after this pull could
    // be met by the old text.
    advance(3);
    ASSERT_EQ(toast(), "");
    footer->beginRefreshing();
    // The footer has to stop by itself even though no reply will come to end it.
    ASSERT_TRUE(runUntil([&] { return !footer->isRefreshing(); }));
    drain();
    EXPECT_EQ(thread->dataArray().size(), 21u);
    EXPECT_EQ(toast(), "没有更多了");
  }
  EXPECT_EQ(server->calls("get_comment_reply").size(), 2u);
}

// The footer shows under any first page: it offers more while "end" says
// more follow, however many replies came.
TEST_F(TMCommentsDetailControlerTest, AFirstPageOfRepliesOffersMoreWhileTheEndSaysSo) {
  ASSERT_TRUE(server);
  // One below, exactly at and one above the 20 replies of a usual page, so a footer that went by
  // the number of replies would give itself away in one of the rounds.
  for (const std::size_t replies : {19u, 20u, 21u}) {
    SCOPED_TRACE(replies);
    // Replaces the handler in each round. The count is captured by value, since the handler runs
    // later, when the request comes in.
    server->router().action(devserver::ServerRole::comic, "Comment", "get_comment_reply",
                            [replies](const devserver::DevRequest&, devserver::ServerContext&) {
                              Value page = Value::array();
                              for (std::size_t i = 0; i < replies; ++i) {
                                page.push_back(Value{{"id", std::to_string(95000 + i)},
                                                     {"username", "回复者"},
                                                     {"content", "reply"},
                                                     {"creat_at", "0"}});
                              }
                              return devserver::DevReply::success(Value{{"data", page}, {"end", "40"}});
                            });
    auto thread = open("90003");
    ASSERT_TRUE(runUntil([&] { return thread->dataArray().size() == replies; }));
    drain();
    EXPECT_FALSE(thread->tableView()->refreshFooter()->isFooterHidden());
    EXPECT_NE(thread->tableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
    // Takes the thread off the stack, so that the next round opens a new one with an empty list.
    screen->navigationController()->popViewController(false);
    drain();
  }
}

// Nobody pulls here: the notice comes with the empty first page. The footer stays hidden because
// there is nothing below which more could follow.
TEST_F(TMCommentsDetailControlerTest, AThreadWithoutRepliesSaysSoAtOnce) {
  ASSERT_TRUE(server);
  // An older comment that nobody answered.
  auto thread = open("8100300");
  ASSERT_TRUE(runUntil([&] { return toast() == "没有更多了"; }));
  EXPECT_TRUE(thread->dataArray().empty());
  EXPECT_TRUE(thread->tableView()->refreshFooter()->isFooterHidden());
}

// Follows one list through the whole round: 7 replies, 8 after the user's own, 7 again once it is
// deleted. Then another user's reply is reported and answered.
TEST_F(TMCommentsDetailControlerTest, RepliesDeletesAndReports) {
  ASSERT_TRUE(server);
  auto thread = open("90001");
  ASSERT_TRUE(runUntil([&] { return thread->dataArray().size() == 7; }));

  // Logged out, the reply button leads to the login screen.
  thread->commentBtnClick();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(screen->navigationController()->topViewController()));
  screen->navigationController()->popViewController(false);
  drain();

  apptest::logIn("101");
  thread->commentBtnClick();
  auto sheet = thread->emoKeyBoard();
  ASSERT_TRUE(sheet);
  // Opened from the button, the sheet aims at the main comment, so the reply id is the thread's
  // own 90001.
  EXPECT_EQ(thread->replyID(), "90001");
  ASSERT_TRUE(ui::testing::typeText("写得真好"));
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  // The sheet closes with the tap and does not wait for the server; the new reply shows up in the
  // list only later.
  EXPECT_FALSE(thread->emoKeyBoard());
  ASSERT_TRUE(runUntil([&] { return thread->dataArray().size() == 8; }));
  // The user's new reply goes to the front of the list, which is why row 0 is the one to delete
  // below.
  const auto mine = thread->dataArray().front();
  EXPECT_EQ(mine->content, "写得真好");
  EXPECT_EQ(mine->userid, "101");

  // Own reply: delete after the alert.
  auto row = std::dynamic_pointer_cast<TMCommentsDetailCell>(ui::testing::showRow(thread->tableView(), ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->reportOrDeleteBtn()->currentTitle(), "删除");
  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "提示");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // The reply leaves the list once the alert is confirmed and the server has answered, which
  // brings the 8 back to 7.
  ASSERT_TRUE(runUntil([&] { return thread->dataArray().size() == 7; }));
  // The block given in open() stays silent when only a reply goes.
  EXPECT_TRUE(reloaded.empty());

  // Another's reply: report with a reason.
  row = std::dynamic_pointer_cast<TMCommentsDetailCell>(ui::testing::showRow(thread->tableView(), ui::IndexPath::forRow(1, 0)));
  // The row is fetched anew, because the deletion moved the replies up and the old pointer may
  // stand for another one.
  ASSERT_TRUE(row);
  ASSERT_TRUE(ui::testing::tap(row->reportOrDeleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("灌水"));
  ASSERT_TRUE(runUntil([&] { return toast() == "举报成功，我们会尽快核实"; }));

  // A tap on a reply's text aims the sheet at that reply.
  ASSERT_TRUE(ui::testing::tap(row->contentLabel()));
  // The row shown for index 1 and entry 1 of the list have to be the same reply, so the sheet now
  // aims at that one and no longer at the main comment.
  EXPECT_EQ(thread->replyID(), thread->dataArray()[1]->ID);
  ASSERT_TRUE(thread->emoKeyBoard());
  EXPECT_EQ(thread->emoKeyBoard()->whatToCommentLabel()->text(),
            thread->dataArray()[1]->username + "：" + thread->dataArray()[1]->content);
}

}  // namespace
