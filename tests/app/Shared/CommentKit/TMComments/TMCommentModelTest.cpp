/*
 * Checks how comment records are made from the dictionaries of an answer. Creation through
 * initWithDic copies the known keys and then corrects the values, such as percent-decoding the
 * content, while filling by key alone leaves them as sent. The reply and main texts are put
 * together from the corrected fields, so decoding has to happen once, at creation.
 */
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"

#include <gtest/gtest.h>

#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/TMCommentsDetailModel.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "platform/foundation/Device.h"

namespace {

using foundation::Value;

// A numeric id becomes text and an unknown key is ignored. The place prefix depends on the key
// being there: an empty "from" still gets it, a missing one stays empty. is_praise falls back to
// "0" only when it was not sent.
TEST(TMCommentModelTest, FillsByKeyAndCorrectsAtCreation) {
  const auto model = TMCommentModel::initWithDic(
      Value{{"id", 12}, {"unknown", "x"}, {"from", "杭州"}, {"content", "%E4%BD%A0%E5%A5%BD"}, {"support", "3"}});
  EXPECT_EQ(model->ID, "12");
  EXPECT_EQ(model->from, "来自杭州");
  EXPECT_EQ(model->content, "你好");
  EXPECT_EQ(model->is_praise, "0");
  EXPECT_EQ(model->support, "3");

  EXPECT_EQ(TMCommentModel::initWithDic(Value{{"from", ""}})->from, "来自");
  EXPECT_EQ(TMCommentModel::initWithDic(Value::object())->from, "");
  EXPECT_EQ(TMCommentModel::initWithDic(Value{{"is_praise", "1"}})->is_praise, "1");
}

TEST(TMCommentModelTest, DecodesContentOnceAndKeepsATextThatCannotBeDecoded) {
  const struct {
    const char* sent;
    const char* shown;
  } cases[] = {{"a+b", "a+b"},       {"100%25", "100%"},         {"100%", "100%"},
               {"%E4%BD", "%E4%BD"}, {"打折50%起", "打折50%起"}, {"plain 文字", "plain 文字"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TMCommentModel::initWithDic(Value{{"content", c.sent}})->content, c.shown) << c.sent;
    EXPECT_EQ(TMCommentsDetailModel::initWithDic(Value{{"content", c.sent}})->content, c.shown) << c.sent;
    // A mes_id other than "0" and an is_reply_del of "0" are what make the reply text appear, so
    // the same cases also run through the reply's content.
    const Value answered{{"mes_id", "5"}, {"is_reply_del", "0"}, {"reply_data", {{"username", "A"}, {"content", c.sent}}}};
    EXPECT_EQ(TMCommentModel::initWithDic(answered)->replyCommentStr(), std::string("A: ") + c.shown) << c.sent;
  }
  // Filled by key alone, the detail pages' record keeps the text as sent.
  EXPECT_EQ(CommentModel::modelWithDictionary(Value{{"content", "100%25"}})->content, "100%25");
}

TEST(TMCommentModelTest, ReplyTextOnlyForALiveAnsweredComment) {
  const Value replyData{{"username", "A"}, {"content", "hi%21"}};
  const struct {
    Value item;
    std::optional<std::string> reply;
  } cases[] = {
      {Value{{"mes_id", "0"}, {"reply_data", replyData}}, std::nullopt},
      {Value{{"mes_id", "5"}, {"is_reply_del", "0"}, {"reply_data", replyData}}, std::string("A: hi!")},
      {Value{{"mes_id", "5"}, {"is_reply_del", "1"}, {"reply_data", replyData}}, std::nullopt},
      {Value{{"mes_id", "5"}}, std::string(": ")},
  };
  // The last case has no reply_data: the comment still counts as answered, and two empty parts
  // around the separator give ": ".
  for (const auto& c : cases) {
    EXPECT_EQ(TMCommentModel::initWithDic(c.item)->replyCommentStr(), c.reply) << c.item.dump();
  }
}

TEST(TMCommentModelTest, WidthsFollowTheScreen) {
  foundation::Device::current().setScreenSize({375, 667});
  const auto comment = TMCommentModel::initWithDic(Value{{"content", "x"}});
  // On a 375-point screen the text gets 375 - 24 = 351, and a quoted reply another 24 less, 327.
  EXPECT_EQ(comment->maxWidth(), 351);
  EXPECT_EQ(comment->replyMaxWidth(), 327);
  const auto reply = TMCommentsDetailModel::initWithDic(Value{{"content", "x"}});
  EXPECT_EQ(reply->maxWidth(), 351);
  EXPECT_EQ(reply->replyMaxWidth(), 0);
}

TEST(TMCommentModelTest, ReplyTextIsDecodedOnlyAtCreation) {
  const auto reply = KPCommentsDetailModel::initWithDic(Value{{"content", "100%25"}, {"target_username", "B"}});
  EXPECT_EQ(reply->mainCommentStr(), "对 B 说：100%");
  EXPECT_EQ(reply->mainCommentStr(), "对 B 说：100%");
  // A missing target name leaves an empty gap between the two spaces instead of dropping the
  // phrase.
  EXPECT_EQ(TMCommentsDetailModel::initWithDic(Value{{"content", "hi"}})->mainCommentStr(), "对  说：hi");
}

}  // namespace
