/*
 * Checks how reading marks take their fields from key/value input and how bookmarks pass through
 * the database. The first tests fill marks from one shared position dictionary, where numbers
 * become text and keys a mark does not have are dropped. The store test writes through BookMark
 * and reads back through NVNovelDownloader, so both must reach the same NVDataBase.
 */
#include "app/Shared/NovelReading/E_Mark.h"

#include <gtest/gtest.h>

#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;

namespace {

const Value kPosition = Value({{"bookID", "9"}, {"volumeID", "v"}, {"volumeTitle", "卷"}, {"chapterID", 12},
                               {"chapterTitle", "章"}, {"originalParagraphIdx", -3}, {"cover", "ignored"}});

TEST(E_MarkTest, MarksFillFromAPositionDictionary) {
  HistoryMark history;
  history.setValuesForKeysWithDictionary(kPosition);
  history.setValueForKey("thumbUrl", Value("http://t"));
  history.setValueForKey("chapterNumber", Value(3));
  EXPECT_EQ(history.bookID, "9");
  EXPECT_EQ(history.chapterID, "12");
  EXPECT_EQ(history.chapterTitle, "章");
  EXPECT_EQ(history.originalParagraphIdx, "-3");
  EXPECT_EQ(history.thumbUrl, "http://t");
  EXPECT_EQ(history.chapterNumber, "3");
  EXPECT_FALSE(history.bookTitle.has_value());

  BookMark mark;
  mark.setValuesForKeysWithDictionary(kPosition);
  mark.setValueForKey("content", Value("第一段"));
  mark.setValueForKey("thumbUrl", Value("not a bookmark field"));
  EXPECT_EQ(mark.volumeTitle, "卷");
  EXPECT_EQ(mark.content, "第一段");
  EXPECT_FALSE(mark.markTime.has_value());
}

TEST(E_MarkTest, NullClearsAField) {
  E_Mark mark;
  mark.setValuesForKeysWithDictionary(kPosition);
  mark.setValueForKey("originalParagraphIdx", Value(nullptr));
  EXPECT_FALSE(mark.originalParagraphIdx.has_value());
  EXPECT_EQ(mark.bookID, "9");
}

}  // namespace

namespace {

class BookMarkStoreTest : public ::testing::Test {
 protected:
  // The sandbox member exists before this body runs and outlives the destructor's body, so the
  // shared connection is closed inside the sandbox both times.
  BookMarkStoreTest() { NVDataBase::dataBase().closeDataBase(); }
  ~BookMarkStoreTest() override { NVDataBase::dataBase().closeDataBase(); }
  testsupport::TemporarySandbox _sandbox;
};

TEST_F(BookMarkStoreTest, AddingKeepsDuplicatesAndDeletingRemovesThemAll) {
  BookMark mark;
  mark.setValuesForKeysWithDictionary(kPosition);
  mark.originalParagraphIdx = "4";
  // 1488357000 is 30600 seconds past midnight UTC on 1 March 2017, which is 08:30.
  mark.markTime = BookMark::markTimeText(1488357000);
  EXPECT_EQ(mark.markTime, "2017-03-01 08:30:00 +0000");
  BookMark other = mark;
  other.originalParagraphIdx = "9";

  BookMark::addLocalBookMark(mark);
  BookMark::addLocalBookMark(mark);
  BookMark::addLocalBookMark(other);
  EXPECT_EQ(NVNovelDownloader::selectAllBookMarkByBookID("9").size(), 3u);
  // Removes both identical rows; the third differs only in its paragraph index, and that is enough
  // to keep it.
  BookMark::deleteLocalBookMark(mark);
  const auto left = NVNovelDownloader::selectAllBookMarkByBookID("9");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->originalParagraphIdx, "9");
}

}  // namespace
