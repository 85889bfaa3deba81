// The author comment row: frames measured from the comment and what the
// row shows for an answer, a deleted answer and a plain post.
#include <gtest/gtest.h>

#include "app/Comments/KPComments/AuthorCommentCell.h"
#include "app/Comments/KPComments/AuthorCommentFrameModel.h"
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Touches.h"
#include "tests/app/Comments/KPComments/KPCommentViewsTestSupport.h"

namespace {

using foundation::Value;

// Each test measures a frame model from a server-style dictionary at kWidth and, where display
// matters, hands that same model to a real row. Measuring and showing are thus checked against one
// input.
class AuthorCommentCellTest : public kpcommentviewstest::KPCommentsFixture {
 protected:
  static std::shared_ptr<AuthorCommentFrameModel> frames(Value item) {
    auto frame = std::make_shared<AuthorCommentFrameModel>();
    frame->setModel(AuthorCommentModel::modelWithDictionary(item), kWidth);
    return frame;
  }
  // Measures with the 14 point system font. The tests pass kWidth - 90, the text width the frame
  // model is expected to use, so a change of font or margin there has to be made here too.
  static double textHeight(const std::string& text, double width) {
    return graphics::TextMeasure::boundingSize(text, graphics::Font::systemFont(14), {width, 0}).height;
  }
  // The row takes its height from the measured cellHeight before it gets the model, then joins the
  // view tree and is drained, so the labels are read from a row that is in place.
  std::shared_ptr<AuthorCommentCell> shown(const std::shared_ptr<AuthorCommentFrameModel>& frame) {
    auto cell = AuthorCommentCell::create("author");
    cell->setFrame({0, 0, kWidth, frame->cellHeight});
    cell->setFrameModel(frame);
    _root->view()->addSubview(cell);
    drain();
    return cell;
  }
};

// The content arrives form-encoded: "hi+there" has to be measured as "hi there". A mes_id of "0"
// makes this a plain post without a quoted comment.
TEST_F(AuthorCommentCellTest, PlainPostIsAsHighAsItsText) {
  auto frame = frames(Value{{"content", "hi+there"}, {"mes_id", "0"}, {"floor_id", "3"}, {"username", "作者"}});
  const double h = textHeight("hi there", kWidth - 90);
  const double oneLine =
      graphics::TextMeasure::boundingSize("hi there", graphics::Font::systemFont(14), {0, 20}).width;
  // The width depends on the wrapped height. From 20 points up the text takes the full kWidth -
  // 90, and below that it is only as wide as its single line.
  EXPECT_DOUBLE_EQ(frame->authorContentF.width(), h >= 20 ? kWidth - 90 : oneLine);
  // A plain row is its text plus 70 points, so a text 20.27 high gives a row of 90.27.
  EXPECT_DOUBLE_EQ(frame->cellHeight, 50 + h + 20);
  // An empty rect is how the frame model says that nothing is quoted, and the row then hides its
  // comment view.
  EXPECT_EQ(frame->commentViewF, foundation::Rect{});
  auto cell = shown(frame);
  EXPECT_TRUE(cell->commentView()->isHidden());
  EXPECT_EQ(cell->authorFloorNumLabel()->text(), "3#");
  EXPECT_FALSE(cell->authorSignIV()->isHidden());
}

// 400 letters without a space cannot fit on one line, so the width has to stop at exactly kWidth -
// 90 rather than grow with the text.
TEST_F(AuthorCommentCellTest, LongTextTakesTheRowWidth) {
  auto frame = frames(Value{{"content", std::string(400, 'a')}, {"mes_id", "0"}});
  EXPECT_DOUBLE_EQ(frame->authorContentF.width(), kWidth - 90);
}

// The quoted text is percent-encoded, so "why%3F" must be decoded before it is measured and shown
// as "why?".
TEST_F(AuthorCommentCellTest, AnswerShowsTheQuotedCommentAndHandsOverItsIds) {
  auto frame = frames(Value{{"content", "ok"}, {"mes_id", "2"}, {"is_reply_del", "0"},
                            {"reply_data", Value{{"username", "读者"}, {"floor_id", "9"}, {"content", "why%3F"},
                                                 {"reply_count", "4"}, {"reply", "77"}, {"id", "78"}}}});
  const double quoted = textHeight("why?", kWidth - 90);
  EXPECT_DOUBLE_EQ(frame->commentViewF.height(), quoted + 50);
  // The quote box is its text plus 50, and 20 more follow below it. A quote 20.27 high makes a box
  // of 70.27 and ends the row 90.27 below the author's text.
  EXPECT_DOUBLE_EQ(frame->cellHeight, frame->authorContentF.maxY() + quoted + 50 + 20);
  auto cell = shown(frame);
  EXPECT_FALSE(cell->commentView()->isHidden());
  EXPECT_EQ(cell->userFloorNumLabel()->text(), "9#");
  EXPECT_EQ(cell->userContentLabel()->text(), "why?");
  EXPECT_EQ(cell->authorCommentNumLabel()->text(), "4");

  EXPECT_TRUE(ui::testing::tap(cell->commentView()));  // no callback: nothing happens
  std::string handed;
  // The callback receives reply first and id second. Joining them with a slash makes swapped
  // arguments fail the comparison.
  cell->jumpToCommentsReplyControllerBlock = [&](const std::string& reply, const std::string& id) {
    handed = reply + "/" + id;
  };
  ASSERT_TRUE(ui::testing::tap(cell->commentView()));
  EXPECT_EQ(handed, "77/78");
}

// The same row object gets a second model, as happens when a table reuses rows. The name, floor
// and count that the answer filled in must be hidden again, because the deleted item brings no
// reply_data to replace them.
TEST_F(AuthorCommentCellTest, DeletedAnswerShowsOnlyTheNoticeInAReusedRow) {
  auto answer = frames(Value{{"content", "ok"}, {"mes_id", "2"},
                             {"reply_data", Value{{"username", "读者"}, {"floor_id", "9"}, {"content", "q"}}}});
  auto cell = shown(answer);
  auto deleted = frames(Value{{"content", "ok"}, {"mes_id", "2"}, {"is_reply_del", "1"}});
  cell->setFrameModel(deleted);
  // The notice box adds only 10 points to its text where a quoted comment adds 50.
  const double f = textHeight(AuthorCommentFrameModel::kDeletedNotice, kWidth - 90);
  EXPECT_DOUBLE_EQ(deleted->commentViewF.height(), f + 10);
  EXPECT_EQ(cell->userContentLabel()->text(), AuthorCommentFrameModel::kDeletedNotice);
  EXPECT_TRUE(cell->userFloorNumLabel()->isHidden());
  EXPECT_TRUE(cell->authorCommentNumLabel()->isHidden());
  EXPECT_TRUE(cell->userNameLabel()->isHidden());
}

// The second author has no head. That row must still show a picture, and the missing address must
// not overwrite the one stored for the first author.
TEST_F(AuthorCommentCellTest, AvatarIsKeptButNotLentToTheNextAuthor) {
  auto first = shown(frames(Value{{"head", "http://127.0.0.1:1/a.png"}, {"mes_id", "0"}}));
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(AuthorCommentCell::kAuthorHeadKey),
            "http://127.0.0.1:1/a.png");
  auto second = shown(frames(Value{{"mes_id", "0"}}));
  EXPECT_NE(second->headIV()->image(), nullptr);  // the placeholder
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(AuthorCommentCell::kAuthorHeadKey),
            "http://127.0.0.1:1/a.png");
}

}  // namespace
