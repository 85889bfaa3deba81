// The search histories of both sides in their databases: at most ten words,
// each once, newest first; words go in as bound values, kept as typed.
#include <gtest/gtest.h>

#include "app/Ranking/Search/SearchHistoryStore.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/DataBase.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;
using Side = SearchHistoryStore::Side;

// Runs the search history through the same checks for the comic and the novel side, each against a
// database in a temporary sandbox. A test records words with explicit times, then reads the rows
// back newest first through this helper, which keeps just their text. The fixture closes both
// databases around each test, so that none stays open from one sandbox to the next.
std::vector<std::string> historyWords(const SearchHistoryStore& store) {
  std::vector<std::string> list;
  for (const Value& row : store.rowsNewestFirst()) list.push_back(foundation::stringValue(row, "content"));
  return list;
}

class SearchHistoryStoreTest : public ::testing::TestWithParam<Side> {
 protected:
  // The members are built before this body runs, so the sandbox is already in place when the
  // databases are closed.
  SearchHistoryStoreTest() { closeBoth(); }
  // This body runs before the members are destroyed, so the databases are closed while the sandbox
  // still exists.
  ~SearchHistoryStoreTest() override { closeBoth(); }
  static void closeBoth() {
    DataBase::sharedDataBase().closeDataBase();
    NVDataBase::dataBase().closeDataBase();
  }

  // Declared before the store, so it is built first and destroyed last.
  testsupport::TemporarySandbox _sandbox;
  SearchHistoryStore _store{GetParam()};
};

TEST_P(SearchHistoryStoreTest, KeepsTenWordsNewestFirstAndMovesARepeatedWordToTheHead) {
  // The times run from 1001 to 1010, which makes 词1 the oldest word.
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(_store.record("词" + std::to_string(i), 1000 + i));
  EXPECT_EQ(historyWords(_store).front(), "词10");
  EXPECT_EQ(historyWords(_store).back(), "词1");

  // Recording the word already at the head returns false and writes nothing, so its time stays
  // 1010 and not 5000.
  EXPECT_FALSE(_store.record("词10", 5000)) << "the head stays as it is";
  EXPECT_EQ(foundation::stringValue(_store.rowsNewestFirst()[0], "time"), "1010") << "its time is not refreshed";

  // A word further down is moved, not added again: the count stays ten and the row takes the new
  // time.
  EXPECT_TRUE(_store.record("词3", 2000));
  EXPECT_EQ(historyWords(_store).size(), 10u);
  EXPECT_EQ(historyWords(_store).front(), "词3");
  EXPECT_EQ(foundation::stringValue(_store.rowsNewestFirst()[0], "time"), "2000");

  EXPECT_TRUE(_store.record("第十一", 2001));
  const auto kept = historyWords(_store);
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(kept.front(), "第十一");
  // The eleventh word pushes out 词1, with time 1001; 词2, with 1002, is now the oldest left.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "词1"), 0) << "the oldest word went";
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "词2"), 1);
}

TEST_P(SearchHistoryStoreTest, WordsAreStoredAsTypedWhateverTheyHold) {
  // Six words stay below the limit of ten, so none is pushed out and the whole list can be
  // compared. "Abc" and "abc" count as two words.
  const std::vector<std::string> typed = {"it's", "a\"b", "x'); DELETE FROM searchHistory; --", " 空格 ", "Abc", "abc"};
  std::int64_t time = 100;
  for (const auto& word : typed) EXPECT_TRUE(_store.record(word, ++time));
  auto kept = historyWords(_store);
  // Rows come newest first, so they are turned round to match the order of typing.
  std::reverse(kept.begin(), kept.end());
  EXPECT_EQ(kept, typed) << "no trimming, case kept, nothing runs as SQL";
}

TEST_P(SearchHistoryStoreTest, DeletingEmptiesTheHistoryAndTheNextWordStartsItAgain) {
  _store.record("一", 1);
  _store.record("二", 2);
  _store.deleteAll();
  EXPECT_TRUE(_store.isEmpty());
  // 二 was at the head before the deletion. Had its row survived, this call would return false, as
  // it does for a repeated head.
  EXPECT_TRUE(_store.record("二", 3));
  EXPECT_EQ(historyWords(_store), std::vector<std::string>{"二"});
}

TEST_P(SearchHistoryStoreTest, TheTwoSidesKeepTheirOwnHistories) {
  _store.record("本边", 1);
  SearchHistoryStore other(GetParam() == Side::comic ? Side::novel : Side::comic);
  EXPECT_TRUE(other.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothSides, SearchHistoryStoreTest, ::testing::Values(Side::comic, Side::novel),
                         [](const auto& info) { return info.param == Side::comic ? "comic" : "novel"; });

}  // namespace
