// The work records and the one count formatter of the work
// pages: values copied by key, missing keys left empty, lists in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/NVWorksDetail/Model/NVCommentDetailModel.h"
#include "app/NVWorksDetail/Model/WorkCountText.h"
#include "app/NVWorksDetail/Model/WorkDataModel.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/NVWorksDetail/Model/WorkPraiseModel.h"
#include "app/NVWorksDetail/Model/WorkTagModel.h"
#include "app/NVWorksDetail/Model/WorksDetailModel.h"
#include "app/Shared/Plaza/WorkPicModel.h"

namespace {

using foundation::Value;

// Keys and fields don't all share a name: head lands in headURL, and exp_lv_id is lifted out of
// the nested user_lv_title object. The input mixes types on purpose. page_count and comment_num
// arrive as the numbers 3 and 5 but must be stored as the text "3" and "5", so the page can treat
// every count as text.
TEST(WorkRecordsTest, WorkInfoCopiesEveryKeyAndTheNestedLevel) {
  const Value info = {{"author", "画手"},   {"content", "今天的画"}, {"head", "http://h/a.png"},
                      {"page_count", 3},     {"praise", "12"},        {"time", "1450000000"},
                      {"userid", "77"},      {"comment_num", 5},      {"share_count", "0"},
                      {"user_lv_title", {{"exp_lv_id", "6"}}}};
  auto model = WorksDetailModel::initDataWithDic(info);
  EXPECT_EQ(model->author, "画手");
  EXPECT_EQ(model->content, "今天的画");
  EXPECT_EQ(model->headURL, "http://h/a.png");
  EXPECT_EQ(model->page_count, "3");
  EXPECT_EQ(model->praise, "12");
  EXPECT_EQ(model->time, "1450000000");
  EXPECT_EQ(model->userid, "77");
  EXPECT_EQ(model->comment_num, "5");
  EXPECT_EQ(model->share_count, "0");
  EXPECT_EQ(model->exp_lv_id, "6");
}

TEST(WorkRecordsTest, MissingKeysStayEmptyAndReadAsZero) {
  // praise is present but null, which must read the same as a missing key; user_lv_title is absent
  // altogether, so the nested lookup has nothing to descend into.
  auto model = WorksDetailModel::initDataWithDic(Value{{"author", "无等级"}, {"praise", nullptr}});
  EXPECT_EQ(model->author, "无等级");
  EXPECT_TRUE(model->exp_lv_id.empty());
  EXPECT_TRUE(model->praise.empty());
  EXPECT_EQ(workcount::number(model->praise), 0);
  // An array instead of an object still yields a model, with empty fields, so callers may
  // dereference the result unchecked.
  EXPECT_TRUE(WorksDetailModel::initDataWithDic(Value::array())->author.empty());
}

TEST(WorkRecordsTest, TheUsersRelationToTheWork) {
  // collected carries 15 rather than 1: isCollected() must accept other values than "1", while 0,
  // here sent as a number, means not collected.
  auto data = WorkDataModel::initDataWithDic(
      Value{{"praised", "0"}, {"taged", "1"}, {"collected", "15"}, {"mine", "1"}, {"theme", "同人"}, {"work_info", {}}});
  EXPECT_EQ(data->praised, "0");
  EXPECT_FALSE(data->isPraised());
  EXPECT_EQ(data->taged, "1");
  EXPECT_TRUE(data->isCollected());
  EXPECT_EQ(data->mine, "1");
  EXPECT_EQ(data->theme, "同人");
  EXPECT_FALSE(WorkDataModel::initDataWithDic(Value{{"collected", 0}})->isCollected());
  EXPECT_TRUE(WorkDataModel::initDataWithDic(Value{{"praised", "1"}})->isPraised());
}

TEST(WorkRecordsTest, PictureListsKeepTheirOrder) {
  const Value pictures = Value::array({{{"id", "1"}, {"page", "1"}, {"thumb", "a/p1.jpg"}, {"w", 720}, {"h", "1280"}},
                                       {{"id", "2"}, {"page", "2"}, {"thumb", "a/p2.jpg"}},
                                       {{"id", "3"}, {"thumb", "http://x/c.jpg"}, {"w", "0"}, {"h", "10"}}});
  // The three entries cover a size given partly as number and partly as text, no size at all, and
  // a zero width. Thumb paths are kept as served, relative or absolute.
  auto list = WorkPicModel::listWithArray(pictures);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->picID, "1");
  EXPECT_EQ(list[0]->picPage, "1");
  EXPECT_EQ(list[0]->picThumbURL, "a/p1.jpg");
  EXPECT_EQ(list[0]->picWidth, "720");
  EXPECT_EQ(list[0]->picHeight, "1280");
  EXPECT_EQ(list[1]->picID, "2");
  EXPECT_TRUE(list[1]->picWidth.empty());
  EXPECT_EQ(list[2]->picThumbURL, "http://x/c.jpg");
  EXPECT_TRUE(WorkPicModel::listWithArray(Value::array()).empty());
  // A null value counts as an empty list, just like an empty array.
  EXPECT_TRUE(WorkPicModel::listWithArray(Value()).empty());

  EXPECT_TRUE(list[0]->hasUsableSize());
  // The height keeps the picture's proportions at the given width: 302 * 1280 / 720 is about
  // 536.89, within 0.05 of the expected value.
  EXPECT_NEAR(list[0]->pictureHeight(302), 536.9, 0.05);
  // No usable size: a square.
  EXPECT_FALSE(list[1]->hasUsableSize());
  EXPECT_DOUBLE_EQ(list[1]->pictureHeight(100), 100);
  // Here w is "0", so dividing by it would give no finite height; the square fallback returns the
  // width itself.
  EXPECT_DOUBLE_EQ(list[2]->pictureHeight(100), 100);
}

TEST(WorkRecordsTest, PraisersAndTags) {
  // The second praiser has only a userid. It must still become an entry, or the list would be
  // shorter than the one served.
  auto praisers = WorkPraiseModel::listWithArray(Value::array(
      {{{"userid", "8"}, {"event_time", "100"}, {"head", "h8"}, {"nickname", "八"}}, {{"userid", "9"}}}));
  ASSERT_EQ(praisers.size(), 2u);
  EXPECT_EQ(praisers[0]->praiseuserID, "8");
  EXPECT_EQ(praisers[0]->praiseEventTime, "100");
  EXPECT_EQ(praisers[0]->praiseHeadURL, "h8");
  EXPECT_EQ(praisers[1]->praiseuserID, "9");

  auto tags = WorkTagModel::listWithArray(
      Value::array({{{"id", "4"}, {"tag_name", "好看"}, {"event_time", "7"}, {"count", 2}}}));
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0]->tagID, "4");
  EXPECT_EQ(tags[0]->tagName, "好看");
  EXPECT_EQ(tags[0]->tagTime, "7");
  EXPECT_EQ(tags[0]->tagCount, "2");
}

TEST(WorkRecordsTest, CountsAreFormattedInOnePlace) {
  EXPECT_EQ(workcount::headerText(0), "0");
  EXPECT_EQ(workcount::headerText(9999), "9999");
  // From 10000 on, the header switches to units of ten thousand with one decimal.
  EXPECT_EQ(workcount::headerText(10000), "1.0万");
  EXPECT_EQ(workcount::headerText(12345), "1.2万");
  // The decimal is rounded, not cut: 99999 is 9.9999 units and shows as 10.0.
  EXPECT_EQ(workcount::headerText(99999), "10.0万");
  EXPECT_EQ(workcount::listText(999), "999");
  // Lists use a lower limit than the header: 999 is the last count written out, and 1000 already
  // becomes 999+.
  EXPECT_EQ(workcount::listText(1000), "999+");
}

// A count is never shown below zero, and one beyond any real count leaves
// room for the user's own praise, share or comment.
TEST(WorkRecordsTest, CountsReadNeverBelowZeroAndLeaveRoomForTheUsersOwn) {
  // Leading digits are read and the rest is dropped, so "12abc" gives 12. The last text is too
  // large for 64 bits and must stop at kLargestCount instead of wrapping round.
  const std::pair<const char*, std::int64_t> counts[] = {
      {"-5", 0}, {"", 0}, {"12abc", 12}, {"99999999999999999999", workcount::kLargestCount}};
  for (const auto& [served, count] : counts) {
    SCOPED_TRACE(served);
    EXPECT_EQ(workcount::number(served), count);
    // The models must apply the same rule as workcount::number, so each served text is also sent
    // through a floor and a comment, whose support sits below the data key.
    const auto floor = WorkFloorModel::initWithDataDic(Value{{"reply_count", served}, {"support", served}});
    EXPECT_EQ(floor->reply_count, count);
    EXPECT_EQ(floor->support, count);
    const auto comment = NVCommentDetailModel::initWithDataDic(Value{{"data", {{{"support", served}}}}});
    EXPECT_EQ(comment->hSupport, count);
  }
}

// A size beyond the range of numbers would give a picture of no height or
// of endless height: it is drawn square, as one of no size.
TEST(WorkRecordsTest, APictureWhoseSizeIsBeyondNumbersIsDrawnSquare) {
  // 1e400 is beyond a double in either position. In the last pair both numbers fit, but 1e-308 /
  // 1e308 underflows to zero, so checking w and h separately is not enough; the ratio must be
  // checked too.
  const std::pair<const char*, const char*> sizes[] = {{"300", "1e400"}, {"1e400", "300"}, {"1e308", "1e-308"}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::string(w) + " x " + h);
    const auto picture = WorkPicModel::initDataWithDic(Value{{"w", w}, {"h", h}});
    EXPECT_EQ(picture->pictureHeight(100), 100 * WorkPicModel::kFallbackRatio);
  }
}

}  // namespace
