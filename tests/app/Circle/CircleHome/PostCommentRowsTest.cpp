// The post comment record, the count formats, the comment row's reply
// count kept in step by the reply notifications, and the reply row's text
// and action button.
#include <gtest/gtest.h>

#include "app/Circle/CircleHome/PlazaPostsCommentDetailCell.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCell.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleHome/PostContentLinks.h"
#include "app/Circle/CircleHome/PostDetailText.h"
#include "app/General/User/UserManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;

// The name is made from the user id, so "9" gives "圈友9". No reply target is set, so a test about
// replies has to fill in those fields itself.
std::shared_ptr<PlazaPostsDetailCommentModel> commentRecord(const std::string& id, const std::string& userid,
                                                            const std::string& replyCount) {
  return PlazaPostsDetailCommentModel::initDataWithDic(
      Value{{"id", id}, {"userid", userid}, {"username", "圈友" + userid}, {"content", "好看"},
            {"reply_count", replyCount}, {"floor_id", "3"}, {"creat_at", "1700000000"}});
}

class PostCommentRowsTest : public MainLoopFixture {
 protected:
  // The login outlives a test, and what the action button offers depends on it, so it is cleared
  // after each one.
  ~PostCommentRowsTest() override { UserManager::resetForTesting(); }
};

TEST_F(PostCommentRowsTest, TheRecordReadsItsKeysAndIgnoresOthers) {
  // Numbers become text here, so the id 12 is kept as "12". Keys left out give empty text, and a
  // key the record does not know is passed over.
  auto model = PlazaPostsDetailCommentModel::initDataWithDic(
      Value{{"id", 12}, {"userid", "7"}, {"reply_id", "12"}, {"reply_main_id", "12"}, {"reply_count", 3},
            {"target_username", "小明"}, {"content", "好"}, {"unknown", "x"}});
  EXPECT_EQ(model->commentID, "12");
  EXPECT_EQ(model->reply_count, "3");
  EXPECT_TRUE(model->floor_end_id.empty());
  EXPECT_TRUE(model->top_index.empty());
  EXPECT_TRUE(model->answersMainComment());
  EXPECT_EQ(model->shownReplyText(), "好");
  // Without "creat_at" the time is that of timestamp 0: another year.
  EXPECT_EQ(model->creat_at.size(), std::string("1970-01-01 08:00").size());
  // A reply answers the main comment when both ids are equal. With "40" against "12" they differ,
  // and the prefix appears at the next read because the text is worked out anew on each call.
  model->reply_id = "40";
  EXPECT_EQ(model->shownReplyText(), "回复 小明: 好");
}

TEST_F(PostCommentRowsTest, CountFormats) {
  struct Case {
    double count;
    const char* text;
  };
  // The decimal stops at 99999: 99998 still reads "10.0万", while 123456 gives the whole number
  // "12万".
  for (const Case& c : {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "1.0万"}, Case{99998, "10.0万"},
                        Case{99999, "10万"}, Case{123456, "12万"}}) {
    EXPECT_EQ(PostDetailText::countText(c.count), c.text) << c.count;
  }
  EXPECT_EQ(PlazaPostsDetailTVC::convertPraiseNumFormetWithString("99"), "99");
  EXPECT_EQ(PlazaPostsDetailTVC::convertPraiseNumFormetWithString("100"), "100+");
  EXPECT_EQ(PlazaPostsDetailTVC::convertPraiseNumFormetWithString("10000"), "1.0万");
  for (const char* blank : {"", "   ", "\t", "null", "(null)"}) EXPECT_TRUE(PostDetailText::isBlankString(blank)) << blank;
  // Spaces, tabs and the words "null" and "(null)" count as blank, but a line break does not.
  EXPECT_FALSE(PostDetailText::isBlankString("\n"));
}

TEST_F(PostCommentRowsTest, ReplyNotificationsKeepTheRowCountInStep) {
  struct Case {
    const char* before;
    const char* shown;
    const char* kept;
  };
  auto& center = foundation::NotificationCenter::defaultCenter();
  // A deletion lowers the kept number by one and never below 0, and the label is then made from
  // the result: 100000 is kept as 99999 and shown as "10万".
  for (const Case& c : {Case{"0", "0", "0"}, Case{"10001", "1.0万", "10000"}, Case{"100000", "10万", "99999"}}) {
    auto cell = PlazaPostsDetailCell::create();
    cell->setPostDetailModel(commentRecord("12", "9", c.before));
    // Another comment's deletion changes nothing.
    center.post(PlazaPostsDetailCell::kDeleteReplyNotification, Value{{"mainCommentId", "13"}});
    // A count that came with the record is shown as it is, so "10001" stays written out until a
    // deletion gives it the short form.
    EXPECT_EQ(cell->commentCountLabel()->text(), c.before);
    center.post(PlazaPostsDetailCell::kDeleteReplyNotification, Value{{"mainCommentId", "12"}});
    EXPECT_EQ(cell->commentCountLabel()->text(), c.shown) << c.before;
    EXPECT_EQ(cell->postDetailModel()->reply_count, c.kept) << c.before;
  }
  auto cell = PlazaPostsDetailCell::create();
  cell->setPostDetailModel(commentRecord("12", "9", "5"));
  // A written reply brings the new total with it, which replaces the 5 instead of adding 1 and is
  // shown in full, not as "1.2万". It finds its row by "mid", where a deletion uses
  // "mainCommentId".
  center.post(PlazaPostsDetailCell::kWriteReplyNotification, Value{{"mid", "12"}, {"reply_count", 12345}});
  EXPECT_EQ(cell->commentCountLabel()->text(), "12345");
}

TEST_F(PostCommentRowsTest, TheActionButtonFollowsTheRoleAndTheAvatarTheShownRecord) {
  apptest::logIn("9");
  auto cell = PlazaPostsDetailCell::create();
  // The type is set before the record, and after each change of type a record is given again, so
  // that the button is checked for both together.
  cell->setType(0);
  cell->setPostDetailModel(commentRecord("12", "9", "0"));
  EXPECT_EQ(cell->deleteOrReportButton()->title().value_or(""), "删除");
  cell->setPostDetailModel(commentRecord("13", "8", "0"));
  EXPECT_EQ(cell->deleteOrReportButton()->title().value_or(""), "举报");
  cell->setType(1);
  cell->setPostDetailModel(commentRecord("13", "8", "0"));
  // Type 1 leaves the button visible without a title, while the no-action type hides it; a missing
  // title alone does not mean that there is no action.
  EXPECT_FALSE(cell->deleteOrReportButton()->title().has_value());
  EXPECT_FALSE(cell->deleteOrReportButton()->isHidden());
  cell->setType(PlazaCommentRowCell::kNoAction);
  cell->setPostDetailModel(commentRecord("13", "8", "0"));
  EXPECT_TRUE(cell->deleteOrReportButton()->isHidden());

  std::string tapped;
  cell->tapCommentAvatarBlock = [&](const std::string& userid) { tapped = userid; };
  // The cell needs a size before its avatar can be tapped. The record is replaced after the block
  // is set, so "21" shows that the tap reports the record now shown.
  cell->setFrame({0, 0, 375, 200});
  cell->setPostDetailModel(commentRecord("14", "21", "0"));
  ASSERT_TRUE(ui::testing::tap(cell->headImageView()));
  EXPECT_EQ(tapped, "21");
}

TEST_F(PostCommentRowsTest, AReplyToAReplyNamesItsTargetInGrey) {
  auto cell = PlazaPostsCommentDetailCell::create();
  auto reply = commentRecord("41", "9", "0");
  reply->reply_main_id = "12";
  reply->reply_id = "12";
  cell->setPostDetailModel(reply);
  EXPECT_EQ(cell->contentLabel()->attributedText().string(), "好看");
  // The same record is changed and handed over again, since the label's text is set when the cell
  // receives a record.
  reply->reply_id = "40";
  reply->target_username = "小红";
  cell->setPostDetailModel(reply);
  const auto& text = cell->contentLabel()->attributedText();
  EXPECT_EQ(text.string(), "回复 小红: 好看");
  // Counted in characters, 0 lies in the opening word and 3 is the first of the name, after two
  // characters and a space, so the two must differ in colour.
  EXPECT_NE(text.attributesAt(0).foregroundColor, text.attributesAt(3).foregroundColor);
}

TEST_F(PostCommentRowsTest, AddressesBecomeLinksThatOpenOnlyHttp) {
  // An ftp address gets the link word too, although it will not open; whether an address opens is
  // decided separately from how it is shown.
  EXPECT_EQ(PostContentLinks::linkedText("看 http://a.example.com/x 和 ftp://b.example.org"),
            "看  网页链接  和  网页链接 ");
  EXPECT_EQ(PostContentLinks::linkedText("HTTP://a.example.com 没有链接"), "HTTP://a.example.com 没有链接");
  EXPECT_TRUE(PostContentLinks::opens("https://a.example.com"));
  EXPECT_FALSE(PostContentLinks::opens("ftp://a.example.com"));
}

}  // namespace
