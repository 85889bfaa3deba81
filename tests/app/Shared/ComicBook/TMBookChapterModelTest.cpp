// The vertical-comic chapter model as the detail page fills it from a
// chapter record.
#include <gtest/gtest.h>

#include "app/Shared/ComicBook/TMBookChapterModel.h"

namespace {

using foundation::Value;

// `sent` is a Value because the count may arrive as text or as a number, and both have to give the
// same kind of text.
struct ChapterCommentCountCase {
  Value sent;
  std::string shown;
};

TEST(TMBookChapterModelTest, CommentCountsPast99999BecomeTenThousands) {
  // Up to 99999 the count is shown as it is. From 100000 on it is divided by 10000 and the
  // fraction left out, so 123456 becomes "12万".
  for (const ChapterCommentCountCase& c : {ChapterCommentCountCase{Value("99999"), "99999"}, ChapterCommentCountCase{Value("100000"), "10万"},
                                    ChapterCommentCountCase{Value(250000), "25万"}, ChapterCommentCountCase{Value("123456"), "12万"},
                                    ChapterCommentCountCase{Value("0"), "0"}, ChapterCommentCountCase{Value(7), "7"}}) {
    auto model = TMBookChapterModel::create();
    model->setValuesForKeysWithDictionary({{"comment_nums", c.sent}});
    EXPECT_EQ(model->comment_nums, c.shown) << c.sent.dump();
  }
  // A null count gives an empty text, not "0".
  auto missing = TMBookChapterModel::create();
  missing->setValuesForKeysWithDictionary({{"comment_nums", nullptr}});
  EXPECT_EQ(missing->comment_nums, "");
}

TEST(TMBookChapterModelTest, FillsFromARecordAfterTheCdnAndAnswersTheProtocols) {
  auto model = TMBookChapterModel::create();
  // The host is set before the record is read. This record has no cdn of its own, so the value
  // must still be there afterwards.
  model->cdn = "http://img/";
  model->setValuesForKeysWithDictionary({{"cid", "1004011"},
                                         {"catid", "1004"},
                                         {"name", "第11话"},
                                         {"page", 11},
                                         {"thumb", "p/x.png"},
                                         {"lock_type", "2"},
                                         {"price", 30},
                                         {"unlock_schedule", "40"},
                                         {"unknown", "ignored"}});
  EXPECT_EQ(model->cdn, "http://img/");
  // The small picture's name is made by putting "_s" before the extension: "p/x.png" becomes
  // "p/x_s.png".
  EXPECT_EQ(model->thumb, "p/x_s.png");
  // The record holds the number 11, but the field is text.
  EXPECT_EQ(model->page, "11");
  EXPECT_EQ(model->lockStatus(), 2u);
  EXPECT_EQ(model->price(), "30");
  EXPECT_EQ(model->unlock_schedule, "40");
  EXPECT_EQ(model->chapterID(), "1004011");
  EXPECT_EQ(model->chapterTitle(), "第11话");
  EXPECT_EQ(model->bookID(), "1004");

  // A record with its own host wins over the page's.
  model->setValuesForKeysWithDictionary({{"cdn", "http://other/"}, {"lock_type", nullptr}});
  EXPECT_EQ(model->cdn, "http://other/");
  EXPECT_EQ(model->lockStatus(), 0u);
}

}  // namespace
