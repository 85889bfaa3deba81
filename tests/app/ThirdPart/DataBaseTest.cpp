/*
 * Tests the app's comic database, mostly through its shared instance, table by table: collections,
 * reading history, cached replies, downloads, search words and pending orders. The fixture closes
 * the shared object before and after each test, so the next call opens the file in that test's
 * temporary folder. Tests write and read through the class, and use a second raw connection to
 * count rows or to plant old layouts, odd values and triggers. The last ones cover reopening,
 * failed writes, two threads and migration.
 */
#include "app/ThirdPart/DataBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/KeptReplies.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/ResultSet.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;

namespace {

// Words that must come back byte for byte: quotes, SQL-looking text, Chinese.
const std::string kAwkward = "它's \"引号\" '); DROP TABLE bookTable; --";

class DataBaseTest : public ::testing::Test {
 protected:
  // The sandbox member already exists when this body runs and still exists when the destructor's
  // body runs. The shared object therefore drops any earlier file here and lets go of this test's
  // file before the sandbox is destroyed.
  DataBaseTest() { DataBase::sharedDataBase().closeDataBase(); }
  ~DataBaseTest() override { DataBase::sharedDataBase().closeDataBase(); }

  DataBase& db() { return DataBase::sharedDataBase(); }

  // A second connection to the same file, for what the class does not show.
  int count(const std::string& sql, const std::vector<Value>& arguments = {}) {
    foundation::Database raw(DataBase::defaultPath());
    EXPECT_TRUE(raw.open());
    auto rows = raw.executeQuery(sql, arguments);
    EXPECT_NE(rows, nullptr) << raw.lastErrorMessage();
    // The statement must name its result column n. A failed query or one without rows gives -1,
    // which no count(*) returns, so a missing row cannot pass for zero.
    return rows && rows->next() ? rows->intForColumn("n") : -1;
  }

  // The thumb is derived from the book id, so a row mixed up with another book's shows in the
  // comparison.
  static BookCaseItem caseItem(const std::string& bid, const std::string& userid, const std::string& title = "T",
                               const std::string& bpush = "1", const std::string& viewType = "0") {
    BookCaseItem item;
    item.bid = bid;
    item.userid = userid;
    item.thumb = "http://img/" + bid + ".jpg";
    item.title = title;
    item.bpush = bpush;
    item.updatetime = "1500000000";
    item.view_type = viewType;
    return item;
  }

  // page and pPage get different values, 2 and 3 by default, so swapped columns would show. carid
  // and pPage are parameters because tests rewrite the same book with new ones.
  static BookDetailItem historyItem(const std::string& userid, const std::string& bookid,
                                    const std::string& carid = "100", const std::string& pPage = "3") {
    BookDetailItem item;
    item.userid = userid;
    item.bookid = bookid;
    item.carid = carid;
    item.page = "2";
    item.pPage = pPage;
    item.proportion = "0.500000";
    item.thumb = "http://img/" + bookid + ".jpg";
    item.title = "书 " + bookid;
    item.view_type = "1";
    item.chapter_title = "第2话";
    return item;
  }

  static std::vector<std::string> bookids(const std::vector<BookDetailItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) {
      ids.push_back(item.bookid);
    }
    return ids;
  }

  static std::vector<std::string> contents(const Value& rows) {
    std::vector<std::string> words;
    for (const Value& row : rows) {
      words.push_back(foundation::stringValue(row, "content"));
    }
    return words;
  }

  testsupport::TemporarySandbox _sandbox;
  foundation::DebugLog::Capture _log;
};

TEST_F(DataBaseTest, OpensOnFirstUseInDocumentsCaches) {
  const auto file = _sandbox.path("Documents/Caches/comic.db");
  // Closing the shared object in the fixture creates nothing; the first select is what makes the
  // file.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(db().selectAllDataWithLocalTable().empty());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(DataBase::defaultPath(), file);
  EXPECT_EQ(db().dataBaseVersion(), 2);
}

TEST_F(DataBaseTest, UserCollectionRows) {
  // Book 11 is stored for users 7 and 8, so the update and deletes below can show that they match
  // on the user as well as the book.
  db().addCollectUserDataWithItem(caseItem("11", "7", kAwkward, "1", "1"));
  db().addCollectUserDataWithItem(caseItem("12", "7"));
  db().addCollectUserDataWithItem(caseItem("11", "8"));

  const auto rows = db().selectAllBookTableDataWithUserid("7");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->bid, "11");
  EXPECT_EQ(rows[0]->thumb, "http://img/11.jpg");
  EXPECT_EQ(rows[0]->title, kAwkward);
  EXPECT_EQ(rows[0]->userid, "7");
  EXPECT_EQ(rows[0]->bpush, "1");
  EXPECT_EQ(rows[0]->view_type, "1");
  EXPECT_EQ(rows[1]->bid, "12");

  // The dictionary uses other names than the item: bid comes back as bookid and thumb as icon. A
  // lookup that finds nothing gives an empty object, not null.
  EXPECT_EQ(db().selectDataWithItemBid("11", "7"),
            Value({{"bookid", "11"}, {"icon", "http://img/11.jpg"}, {"title", kAwkward}, {"userid", "7"},
                   {"bpush", "1"}, {"view_type", "1"}}));
  EXPECT_EQ(db().selectDataWithItemBid("11", "9"), Value::object());

  db().updataWithCollectBid("11", "7", "0");
  EXPECT_EQ(db().selectDataWithItemBid("11", "7")["bpush"], "0");
  EXPECT_EQ(db().selectDataWithItemBid("11", "8")["bpush"], "1");

  db().deleteCollectUserDataWithBid("11", "7");
  EXPECT_EQ(db().selectAllBookTableDataWithUserid("7").size(), 1u);
  EXPECT_EQ(db().selectAllBookTableDataWithUserid("8").size(), 1u);
  db().deleteCollectUserDataWithUserid("7");
  EXPECT_TRUE(db().selectAllBookTableDataWithUserid("7").empty());
  EXPECT_EQ(db().selectAllBookTableDataWithUserid("8").size(), 1u);
}

TEST_F(DataBaseTest, LocalCollectionRows) {
  // Local rows belong to no user. The select with one argument reads them, and its result has no
  // userid or bpush.
  db().addCollectLoaclDataWithItem(caseItem("21", "", "一"));
  db().addCollectLoaclDataWithItem(caseItem("22", "", "二", "", "1"));

  const auto rows = db().selectAllDataWithLocalTable();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->bid, "21");
  EXPECT_EQ(rows[1]->title, "二");
  EXPECT_EQ(rows[1]->view_type, "1");
  EXPECT_EQ(db().selectDataWithItemBid("22"),
            Value({{"bookid", "22"}, {"icon", "http://img/22.jpg"}, {"title", "二"}, {"view_type", "1"}}));
  // updatetime is not among the values of the dictionary above, so the raw connection checks it.
  // The comparison itself is the column n, which is 1 when it holds.
  EXPECT_EQ(count("SELECT updatetime = '1500000000' AS n FROM localTable WHERE bookid='21'"), 1);

  db().deleteCollectLocalDataWithBid("21");
  EXPECT_EQ(db().selectDataWithItemBid("21"), Value::object());
  EXPECT_EQ(db().selectAllDataWithLocalTable().size(), 1u);
  db().deleteCollectAllLocalData();
  EXPECT_TRUE(db().selectAllDataWithLocalTable().empty());
}

TEST_F(DataBaseTest, HistoryKeepsOneRowPerUserAndBookMostRecentLast) {
  db().addDataWithHistory(historyItem("5", "1"));
  db().addDataWithHistory(historyItem("5", "2"));
  // The second write for book 1 replaces its row and moves it to the end, which gives the order 2,
  // 1 with the new carid 101 and pPage 7.
  db().addDataWithHistory(historyItem("5", "1", "101", "7"));

  const auto rows = db().selectAllReadingHistrotyDataWithUserid("5");
  EXPECT_EQ(bookids(rows), (std::vector<std::string>{"2", "1"}));
  const BookDetailItem& last = rows.back();
  EXPECT_EQ(last.userid, "5");
  EXPECT_EQ(last.carid, "101");
  EXPECT_EQ(last.page, "2");
  EXPECT_EQ(last.pPage, "7");
  EXPECT_EQ(last.proportion, "0.500000");
  EXPECT_EQ(last.thumb, "http://img/1.jpg");
  EXPECT_EQ(last.title, "书 1");
  EXPECT_EQ(last.view_type, "1");
  EXPECT_EQ(last.chapter_title, "第2话");

  // The same record is kept under the logged-out user.
  const auto copies = db().selectAllReadingHistrotyDataWithUserid("0");
  EXPECT_EQ(bookids(copies), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(copies.back().carid, "101");
  // The copy carries 0 as its userid, not the 5 the record was written with.
  EXPECT_EQ(copies.back().userid, "0");

  EXPECT_EQ(db().selectDataWithHistoryBid("1", "5").size(), 1u);
  EXPECT_TRUE(db().selectDataWithHistoryBid("3", "5").empty());
}

TEST_F(DataBaseTest, HistoryPicturePageComesFromTheArgumentElseTheItem) {
  // The second argument wins over the item's own pPage, 9 over 4. The next write leaves it out, so
  // the item's 4 has to replace the stored 9.
  db().addDataWithHistory(historyItem("5", "1", "100", "4"), "9");
  EXPECT_EQ(db().selectDataWithHistoryBid("1", "5").at(0).pPage, "9");
  db().addDataWithHistory(historyItem("5", "1", "100", "4"));
  EXPECT_EQ(db().selectDataWithHistoryBid("1", "5").at(0).pPage, "4");
}

TEST_F(DataBaseTest, HistoryOfTheLoggedOutUserIsOneRow) {
  // For user 0 the record and its logged-out copy are the same row, so one write must not leave
  // two.
  db().addDataWithHistory(historyItem("0", "1"));
  db().addDataWithHistory(historyItem("0", "1"));
  EXPECT_EQ(db().selectAllReadingHistrotyDataWithUserid("0").size(), 1u);
}

TEST_F(DataBaseTest, HistoryTrimsEachUserToEightyDroppingTheOldest) {
  struct Case {
    int books;
    std::size_t kept;
    std::string oldestKept;
  };
  // One case sits at the limit and two go past it: 81 books drop book 1, and 83 drop books 1 to 3,
  // so 4 is the oldest left.
  for (const Case& c : {Case{80, 80, "1"}, Case{81, 80, "2"}, Case{83, 80, "4"}}) {
    SCOPED_TRACE(c.books);
    // Both users are emptied between cases, because each write for user 5 also fills the history
    // of user 0.
    db().deleteDataHistoryWithUserid("5");
    db().deleteDataHistoryWithUserid("0");
    for (int book = 1; book <= c.books; ++book) {
      db().addDataWithHistory(historyItem("5", std::to_string(book)));
    }
    for (const std::string user : {"5", "0"}) {
      const auto rows = db().selectAllReadingHistrotyDataWithUserid(user);
      ASSERT_EQ(rows.size(), c.kept) << user;
      EXPECT_EQ(rows.front().bookid, c.oldestKept) << user;
      EXPECT_EQ(rows.back().bookid, std::to_string(c.books)) << user;
    }
  }
}

TEST_F(DataBaseTest, HistoryTrimSparesARecentlyReopenedBook) {
  for (int book = 1; book <= 80; ++book) {
    db().addDataWithHistory(historyItem("5", std::to_string(book)));
  }
  db().addDataWithHistory(historyItem("5", "1"));   // read again: now the newest
  db().addDataWithHistory(historyItem("5", "81"));  // pushes out book 2, not 1
  // After the reopening the order is 2 to 80, then 1. Adding 81 drops 2, so the 80 rows left are 3
  // to 80, then 1, then 81, which puts book 1 at index 78.
  const auto ids = bookids(db().selectAllReadingHistrotyDataWithUserid("5"));
  ASSERT_EQ(ids.size(), 80u);
  EXPECT_EQ(ids.front(), "3");
  EXPECT_EQ(ids[78], "1");
  EXPECT_EQ(ids.back(), "81");
}

TEST_F(DataBaseTest, HistoryTrimLeavesOtherUsersAlone) {
  // This row is written first, so a trim that ignored the user would take it as the oldest once
  // user 5 passes eighty books.
  db().addDataWithHistory(historyItem("6", "500"));
  for (int book = 1; book <= 85; ++book) {
    db().addDataWithHistory(historyItem("5", std::to_string(book)));
  }
  EXPECT_EQ(db().selectAllReadingHistrotyDataWithUserid("6").size(), 1u);
}

TEST_F(DataBaseTest, HistoryByChapterAndDeletion) {
  db().addDataWithHistory(historyItem("5", "1", "100", "6"));
  db().addDataWithHistory(historyItem("5", "2", "200"));

  // Book, chapter and user all have to match: chapter 101, or the same chapter under user 6, finds
  // nothing.
  const auto found = db().selectHistoryWithBid("1", "100", "5");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->pPage, "6");
  EXPECT_FALSE(db().selectHistoryWithBid("1", "101", "5").has_value());
  EXPECT_FALSE(db().selectHistoryWithBid("1", "100", "6").has_value());

  db().deleteDataHistoryWithBid("1", "5");
  EXPECT_EQ(bookids(db().selectAllReadingHistrotyDataWithUserid("5")), (std::vector<std::string>{"2"}));
  // Deleting for user 5 leaves the logged-out copies of both books in place.
  EXPECT_EQ(db().selectAllReadingHistrotyDataWithUserid("0").size(), 2u);
  db().deleteDataHistoryWithUserid("5");
  EXPECT_TRUE(db().selectAllReadingHistrotyDataWithUserid("5").empty());
}

TEST_F(DataBaseTest, ReadChaptersAreKeptOncePerBook) {
  BookDetailItem book;
  book.bookid = "1";
  // The chapter id is the second argument and comes back in the item's page field. Adding 100
  // again for book 1 makes no new row, while book 2 may hold a chapter 100 of its own.
  db().addDataWithReadedHistory(book, "100");
  db().addDataWithReadedHistory(book, "101");
  db().addDataWithReadedHistory(book, "100");
  book.bookid = "2";
  db().addDataWithReadedHistory(book, "100");

  const auto rows = db().selectReadedHistoryDataWithBookid("1");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].bookid, "1");
  EXPECT_EQ(rows[0].page, "100");
  EXPECT_EQ(rows[1].page, "101");
  EXPECT_TRUE(db().selectReadedHistoryDataWithBookid("3").empty());
}

TEST_F(DataBaseTest, ReadChaptersOfAnOlderFileGetTheirIndexAndKeepEveryRow) {
  {
    foundation::Database old(DataBase::defaultPath());
    ASSERT_TRUE(old.open());
    // The pair 1, 100 is stored twice on purpose. A unique index could not be built over it, so
    // keeping chapters single has to be the work of the insert, not of the index.
    ASSERT_TRUE(old.executeStatements(
        "CREATE TABLE readedHistory(bookid text,page text);"
        "INSERT INTO readedHistory VALUES('1','100');"
        "INSERT INTO readedHistory VALUES('1','100');"
        "INSERT INTO readedHistory VALUES('1','101');"
        "INSERT INTO readedHistory VALUES('2','100');"));
  }
  BookDetailItem book;
  book.bookid = "1";
  // Chapter 101 is already there, so nothing is added; 102 is new. Book 1 goes from three rows to
  // four and the whole table from four to five.
  db().addDataWithReadedHistory(book, "101");
  db().addDataWithReadedHistory(book, "102");
  EXPECT_EQ(db().selectReadedHistoryDataWithBookid("1").size(), 4u) << "the older duplicate stays";
  EXPECT_EQ(count("SELECT count(*) AS n FROM readedHistory"), 5);

  // Both lookups of the table go through the index, not a scan.
  foundation::Database raw(DataBase::defaultPath());
  ASSERT_TRUE(raw.open());
  const std::vector<std::pair<std::string, std::vector<Value>>> lookups = {
      {"SELECT 1 FROM readedHistory WHERE bookid=? AND page=?", {Value("1"), Value("100")}},
      {"SELECT * FROM readedHistory WHERE bookid=? ORDER BY rowid", {Value("1")}},
  };
  for (const auto& [lookup, arguments] : lookups) {
    // SQLite names the index a statement would use in the detail column of its plan, and it does
    // so without running the statement.
    auto plan = raw.executeQuery("EXPLAIN QUERY PLAN " + lookup, arguments);
    ASSERT_NE(plan, nullptr) << raw.lastErrorMessage();
    std::string details;
    while (plan->next()) details += plan->stringForColumn("detail") + ";";
    EXPECT_NE(details.find("INDEX readedHistoryBookPage"), std::string::npos) << lookup << ": " << details;
  }
}

TEST_F(DataBaseTest, CollectPromptFlagsOnceSetStaySet) {
  struct Case {
    std::string oldSmaller, oldGreater;  // "" for no row
    std::string smaller, greater;
    std::string wantSmaller, wantGreater;
  };
  // Old and new flags are merged column by column, and a 1 on either side wins. In the second case
  // 1, 0 meets 0, 1 and becomes 1, 1; in the third the old 1 outlasts a new 0.
  const std::vector<Case> cases = {
      {"", "", "1", "0", "1", "0"},
      {"1", "0", "0", "1", "1", "1"},
      {"0", "1", "0", "0", "0", "1"},
      {"0", "0", "1", "1", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldSmaller + c.oldGreater + c.smaller + c.greater);
    // The class has to open the file first, so that the table exists before the raw connection
    // deletes from it.
    db().openDataBase();
    foundation::Database raw(DataBase::defaultPath());
    ASSERT_TRUE(raw.open());
    raw.executeUpdate("DELETE FROM remindCollectionTable");
    if (!c.oldSmaller.empty()) {
      raw.executeUpdate("INSERT INTO remindCollectionTable VALUES('9','1',?,?)", {c.oldSmaller, c.oldGreater});
    }
    db().addDataInRemindCollectionTableWithBookid("9", "1", c.smaller, c.greater);
    EXPECT_EQ(db().selectRemindCollectionTableDataWithBookid("9", "1"),
              Value({{"bookid", "9"}, {"view_type", "1"}, {"smallerNumber", c.wantSmaller},
                     {"greaterNumber", c.wantGreater}}));
    EXPECT_EQ(count("SELECT count(*) AS n FROM remindCollectionTable"), 1);
  }
}

TEST_F(DataBaseTest, CollectPromptNullFlagCountsAsUnset) {
  db().openDataBase();
  foundation::Database raw(DataBase::defaultPath());
  ASSERT_TRUE(raw.open());
  // The NULL is planted through the raw connection. Merged with a new 0 it must read as 0, while
  // the stored 1 beside it stays 1.
  raw.executeUpdate("INSERT INTO remindCollectionTable VALUES('9','0',NULL,'1')");
  db().addDataInRemindCollectionTableWithBookid("9", "0", "0", "0");
  const Value row = db().selectRemindCollectionTableDataWithBookid("9", "0");
  EXPECT_EQ(row["smallerNumber"], "0");
  EXPECT_EQ(row["greaterNumber"], "1");
  EXPECT_EQ(db().selectRemindCollectionTableDataWithBookid("9", "1"), Value::object());
}

TEST_F(DataBaseTest, CollectPromptRowsOfTheTwoViewTypesAreKeptApart) {
  // Joins the two flags with smallerNumber first, so 10 means that only smallerNumber is set.
  auto flags = [&](const std::string& viewType) {
    const Value row = db().selectRemindCollectionTableDataWithBookid("9", viewType);
    return foundation::stringValue(row, "smallerNumber") + foundation::stringValue(row, "greaterNumber");
  };
  db().addDataInRemindCollectionTableWithBookid("9", "0", "1", "0");
  db().addDataInRemindCollectionTableWithBookid("9", "1", "0", "1");
  EXPECT_EQ(flags("0"), "10");
  EXPECT_EQ(flags("1"), "01");

  // Writing one view type's row leaves the other's as it was.
  db().addDataInRemindCollectionTableWithBookid("9", "0", "0", "1");
  EXPECT_EQ(flags("0"), "11");
  EXPECT_EQ(flags("1"), "01");
  db().addDataInRemindCollectionTableWithBookid("9", "1", "1", "0");
  EXPECT_EQ(flags("1"), "11");
  EXPECT_EQ(flags("0"), "11");
  EXPECT_EQ(count("SELECT count(*) AS n FROM remindCollectionTable WHERE bookid='9'"), 2);

  // Values are bound, so a view type that looks like SQL is only a value.
  db().addDataInRemindCollectionTableWithBookid("9", kAwkward, "1", "0");
  EXPECT_EQ(db().selectRemindCollectionTableDataWithBookid("9", kAwkward)["view_type"], kAwkward);
  EXPECT_EQ(flags("0"), "11");
  EXPECT_EQ(flags("1"), "11");
}

TEST_F(DataBaseTest, CollectRecommendCacheKeepsOneRowPerType) {
  db().addCollectRecommendCacheWithRequestType("novel", "{\"a\":1}", "1.0");
  db().addCollectRecommendCacheWithRequestType("novel", "{\"a\":2}", "1.1");
  db().addCollectRecommendCacheWithRequestType("comic", "{\"c\":1}", "1.1");
  // The type alone is the key, so storing version 1.1 replaced the 1.0 row, and a read that asks
  // for 1.0 finds nothing. The two rows counted below are novel and comic.
  EXPECT_EQ(db().selectCollectRecommendCacheWithRequestType("novel", "1.0"), Value::object());
  EXPECT_EQ(db().selectCollectRecommendCacheWithRequestType("novel", "1.1"),
            Value({{"type", "novel"}, {"response", "{\"a\":2}"}, {"version", "1.1"}}));
  EXPECT_EQ(count("SELECT count(*) AS n FROM collectRecommendCache"), 2);
}

TEST_F(DataBaseTest, ReplyCacheServesTheNewestReplyPerUrl) {
  const std::string url = "http://127.0.0.1/app/?c=MainRecommend&a=get_main_advertising_position&bid=1";
  EXPECT_FALSE(db().getCacheResponseByUrl(url).has_value());
  db().addCacheResponseByUrl(url, Value({{"code", 0}, {"data", {{"title", "旧"}}}}));
  db().addCacheResponseByUrl(url, Value({{"code", 0}, {"data", {{"title", kAwkward}}}, {"msg", ""}}));
  // This address begins with the whole of url, so a lookup by prefix would mix up the two replies.
  db().addCacheResponseByUrl(url + "&x=1", Value({{"code", 3}}));

  EXPECT_EQ(db().getCacheResponseByUrl(url), Value({{"code", 0}, {"data", {{"title", kAwkward}}}, {"msg", ""}}));
  EXPECT_EQ(db().getCacheResponseByUrl(url + "&x=1"), Value({{"code", 3}}));
  EXPECT_EQ(count("SELECT count(*) AS n FROM KPCURLCache WHERE url=?", {url}), 1);
  // Stored as pretty-printed JSON bytes.
  EXPECT_EQ(count("SELECT instr(CAST(response AS text), '\n  \"code\": 0') > 0 AS n FROM KPCURLCache WHERE url=?",
                  {url}),
            1);
}

TEST_F(DataBaseTest, ReplyCacheStoresReplyBytesAsTheyCame) {
  const std::string url = "http://127.0.0.1/app/?c=MainRecommend&a=get_main_advertising_position&bid=2";
  db().addCacheResponseByUrl(url, Value({{"code", 1}}));
  // Compact, as a server sends it.
  const std::string bytes = foundation::writeJSON(Value({{"code", 0}, {"data", {{"title", kAwkward}}}, {"msg", ""}}));
  // Guards the test's own input: with a line break in it, the text could not be told from the
  // pretty-printed form.
  ASSERT_EQ(bytes.find('\n'), std::string::npos);
  db().addCacheResponseDataByUrl(url, bytes);

  EXPECT_EQ(db().getCacheResponseByUrl(url), Value({{"code", 0}, {"data", {{"title", kAwkward}}}, {"msg", ""}}));
  EXPECT_EQ(count("SELECT count(*) AS n FROM KPCURLCache WHERE url=?", {url}), 1);
  // The very bytes, kept as a blob like the pretty-printed ones.
  EXPECT_EQ(count("SELECT response = ? AND typeof(response) = 'blob' AS n FROM KPCURLCache WHERE url=?",
                  {Value::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), url}),
            1);
}

TEST_F(DataBaseTest, ReplyCacheGivesNothingForBytesThatAreNotJson) {
  db().openDataBase();
  foundation::Database raw(DataBase::defaultPath());
  ASSERT_TRUE(raw.open());
  // The row exists but its bytes do not parse, so the read comes back empty, just as for an
  // address that was never stored.
  ASSERT_TRUE(raw.executeUpdate("INSERT INTO KPCURLCache VALUES('u', x'7b7b')"));
  EXPECT_FALSE(db().getCacheResponseByUrl("u").has_value());
}

TEST_F(DataBaseTest, ReplyCacheReadsWhatWasStoredAfterAnEarlierRead) {
  const std::string url = "http://127.0.0.1/app/?c=MainRecommend&a=get_main_advertising_position&bid=3";
  const Value first = {{"code", 0}, {"data", {{"title", "一"}}}};
  const Value second = {{"code", 0}, {"data", {{"title", "二"}}}};
  const Value third = {{"code", 0}, {"data", {{"title", kAwkward}}}};
  db().addCacheResponseByUrl(url, first);
  EXPECT_EQ(db().getCacheResponseByUrl(url), first);
  EXPECT_EQ(db().getCacheResponseByUrl(url), first);
  // The second read has put the reply among the kept ones. From here on a read answered from
  // memory without a look at the table would give the old reply.
  EXPECT_EQ(db().keptReplyCount(), 1U);

  // Stored again, the same length and most likely the same rowid.
  db().addCacheResponseByUrl(url, second);
  EXPECT_EQ(db().getCacheResponseByUrl(url), second);
  db().addCacheResponseDataByUrl(url, foundation::writeJSON(third));
  EXPECT_EQ(db().getCacheResponseByUrl(url), third);
  ASSERT_NE(db().sharedCacheResponseByUrl(url), nullptr);
  EXPECT_EQ(*db().sharedCacheResponseByUrl(url), third);

  // Another connection's writes are seen too.
  foundation::Database raw(DataBase::defaultPath());
  ASSERT_TRUE(raw.open());
  // This write goes round the class, so dropping kept replies in the class's own write methods
  // would not be enough. A read has to notice that the stored row changed.
  ASSERT_TRUE(raw.executeUpdate("REPLACE INTO KPCURLCache(url,response) VALUES(?,?)",
                                {url, Value::binary(std::vector<std::uint8_t>{'{', '}'})}));
  EXPECT_EQ(db().getCacheResponseByUrl(url), Value::object());
  ASSERT_TRUE(raw.executeUpdate("DELETE FROM KPCURLCache WHERE url=?", {url}));
  EXPECT_FALSE(db().getCacheResponseByUrl(url).has_value());
  EXPECT_EQ(db().sharedCacheResponseByUrl(url), nullptr);
}

TEST_F(DataBaseTest, ReplyCacheKeepsFewRepliesParsed) {
  const auto urlOf = [](std::size_t index) { return "http://127.0.0.1/app/?bid=" + std::to_string(index); };
  const std::size_t urls = KeptReplies::kCount + 4;
  for (std::size_t index = 0; index < urls; ++index) {
    db().addCacheResponseByUrl(urlOf(index), Value({{"code", 0}, {"bid", index}}));
  }
  // A copy is kept from the second read on, a shared reply from the first.
  for (std::size_t index = 0; index < urls; ++index) {
    // Taken before the first read, which must leave it unchanged. The read after that raises it by
    // one until kCount is reached, and then it stands still.
    const std::size_t keptBefore = db().keptReplyCount();
    EXPECT_EQ(db().getCacheResponseByUrl(urlOf(index)), Value({{"code", 0}, {"bid", index}}));
    EXPECT_EQ(db().keptReplyCount(), keptBefore);
    // Even entries are kept through a second copy and odd ones through the shared read, so both
    // ways are tried below the limit and beyond it.
    if (index % 2 == 0) {
      EXPECT_EQ(db().getCacheResponseByUrl(urlOf(index)), Value({{"code", 0}, {"bid", index}}));
    } else {
      ASSERT_NE(db().sharedCacheResponseByUrl(urlOf(index)), nullptr);
    }
    EXPECT_EQ(db().keptReplyCount(), std::min(keptBefore + 1, KeptReplies::kCount));
  }
  EXPECT_EQ(db().keptReplyCount(), KeptReplies::kCount);

  // A reply too big to keep is read all the same.
  const Value big = {{"code", 0}, {"data", std::string(KeptReplies::kMaxBytes, 'x')}};
  // The data string alone is kMaxBytes long, so the text around it takes the reply over the limit.
  // The two reads that follow would have kept a smaller reply.
  db().addCacheResponseByUrl(urlOf(urls), big);
  EXPECT_EQ(db().getCacheResponseByUrl(urlOf(urls)), big);
  EXPECT_EQ(db().getCacheResponseByUrl(urlOf(urls)), big);
  EXPECT_EQ(db().keptReplyCount(), KeptReplies::kCount);

  // The next file opened may be another one.
  db().closeDataBase();
  EXPECT_EQ(db().keptReplyCount(), 0U);
}

// Every way of reading a stored reply gives what parsing its bytes gives,
// and bytes that are not JSON give nothing, however often they are read.
TEST_F(DataBaseTest, ReplyCacheReadsEveryStoredReplyAsItsBytesParse) {
  // Some of these parse and some do not: deep nesting, escapes, integers at and past the 64-bit
  // range, a doubled key, a byte order mark, cut-off text and an empty reply. parseJSON decides
  // what is valid. The entry with a NUL inside states its length, 9 + 1 + 4 = 14, because a plain
  // literal would end at the NUL.
  const std::string replies[] = {
      R"({"code":0,"data":{"list":[{"a":[1,[2,[3,{}]]],"b":{"c":{"d":[]}}}]},"msg":""})",
      R"({"t":"\u4e2d\u6587 \ud83d\ude00 \"q\" \\ \/ \n","raw":"中文😀"})",
      R"({"big":18446744073709551615,"over":18446744073709551616,"low":-9223372036854775808,"f":-1.5e-3})",
      R"([[],{},"",0,-0.0,true,false,null])",
      "{\n  \"z\": 1,\n  \"a\": 2,\n  \"z\": 3\n}",
      "\xEF\xBB\xBF{\"bom\":1}",
      std::string("{\"nul\":1}\0tail", 14),
      "{\"a\":1", "{\"a\":1}x", "\"\xFF\"", "{\"bad\":\"\\ud800\"}", "", "nul",
  };
  const auto urlOf = [](std::size_t index) { return "http://127.0.0.1/app/?reply=" + std::to_string(index); };
  for (std::size_t index = 0; index < std::size(replies); ++index) {
    db().addCacheResponseDataByUrl(urlOf(index), replies[index]);
  }
  for (std::size_t index = 0; index < std::size(replies); ++index) {
    SCOPED_TRACE(testing::PrintToString(replies[index]));
    const std::optional<Value> expected = foundation::parseJSON(replies[index]);
    // Three rounds of both reads take a reply through its first read, its keeping and later reads,
    // and the answer must not change on the way.
    for (int read = 0; read < 3; ++read) {
      EXPECT_EQ(db().getCacheResponseByUrl(urlOf(index)), expected);
      const std::shared_ptr<const Value> shared = db().sharedCacheResponseByUrl(urlOf(index));
      ASSERT_EQ(shared != nullptr, expected.has_value());
      if (shared) {
        EXPECT_EQ(*shared, *expected);
      }
    }
  }
}

// Rows written before replies were bound as bytes, or by hand: the reply as
// text, NULL, and a row stored again under another connection.
TEST_F(DataBaseTest, ReplyCacheReadsRowsStoredAsTextOrNull) {
  db().openDataBase();
  foundation::Database raw(DataBase::defaultPath());
  ASSERT_TRUE(raw.open());
  ASSERT_TRUE(raw.executeUpdate("INSERT INTO KPCURLCache VALUES('text', ?)", {"{\n  \"code\": 0,\n  \"t\": \"旧\"\n}"}));
  ASSERT_TRUE(raw.executeUpdate("INSERT INTO KPCURLCache VALUES('null', NULL)"));
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(db().getCacheResponseByUrl("text"), Value({{"code", 0}, {"t", "旧"}}));
    EXPECT_FALSE(db().getCacheResponseByUrl("null").has_value());
    EXPECT_EQ(db().sharedCacheResponseByUrl("null"), nullptr);
  }
  // Read twice, so kept; another connection's write is seen all the same.
  ASSERT_TRUE(raw.executeUpdate("REPLACE INTO KPCURLCache VALUES('text', '[1]')"));
  EXPECT_EQ(db().getCacheResponseByUrl("text"), Value({1}));
}

TEST_F(DataBaseTest, BookDetailCacheKeepsOneRowPerBookTypeAndVersion) {
  db().addBookDetailCacheWithBookid("1", "bookInfoCacheType", "1.0", "{\"a\":1}", "100.000000");
  // Book, type and version equal those of the first write, so response and time are replaced. The
  // third write differs in type and gets its own row, which makes the count 2.
  db().addBookDetailCacheWithBookid("1", "bookInfoCacheType", "1.0", "{\"a\":2}", "200.000000");
  db().addBookDetailCacheWithBookid("1", "chapterInfoCacheType", "1.0", "{\"c\":1}", "300.000000");
  EXPECT_EQ(db().selectBookDetailCacheWithBookid("1", "bookInfoCacheType", "1.0"),
            Value({{"response", "{\"a\":2}"}, {"time", "200.000000"}}));
  EXPECT_EQ(db().selectBookDetailCacheWithBookid("1", "bookInfoCacheType", "1.1"), Value::object());
  EXPECT_EQ(count("SELECT count(*) AS n FROM bookDetailCache"), 2);
}

TEST_F(DataBaseTest, DownloadedBooks) {
  // Book 20 goes in before book 3, and sorted as text it would also come first. Only an order by
  // number gives 3, then 20.
  db().addDownLoadWithBid("20", "1", "", "二十", "NO", "0");
  db().addDownLoadWithBid("3", "0", "/thumb/3.png", "三", "NO", "0");
  db().addDownLoadWithBid("20", "1", "", "二十", "NO", "0.5");  // replaces

  const Value rows = db().selectDataWithDownLoad();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["bookID"], "3");  // ascending book id, as numbers
  EXPECT_EQ(rows[1], Value({{"bookID", "20"}, {"thumbpath", ""}, {"title", "二十"}, {"state", "NO"},
                            {"progress", "0.5"}, {"viewType", "1"}}));

  db().updateDownLoadWithBid("3", "YES");
  // The two updates take their arguments in opposite order: the state call has the book id first,
  // the progress call has it last.
  db().updateDownLoadWithProgress("1.000000", "3");
  const Value three = db().selectdataWithDownLoadWithBid("3");
  EXPECT_EQ(three["state"], "YES");
  EXPECT_EQ(three["progress"], "1.000000");
  EXPECT_EQ(three["thumbpath"], "/thumb/3.png");

  db().deleteDownLoadWithBid("3");
  EXPECT_EQ(db().selectdataWithDownLoadWithBid("3"), Value::object());
  EXPECT_EQ(db().selectDataWithDownLoad().size(), 1u);
}

TEST_F(DataBaseTest, DownloadedChapterRowsAndTheirViews) {
  // Chapter 300 goes in before chapter 100, yet the read by book below must return 100 first.
  db().addDownLoadStateWithBid("7", "300", "NO", "", "2097152", "", "0", "第3话", "1", "3");
  db().addDownLoadStateWithBid("7", "100", "YES", "", "1000", "", "1000", "第1话", "0", "4");
  db().addDownLoadStateWithBid("8", "500", "YES", "", "10", "", "10", "别的", "0", "3");

  // Here the chapter comes first and the book second, the reverse of the add call, and both have
  // to match.
  EXPECT_TRUE(db().existChpater("300", "7"));
  EXPECT_FALSE(db().existChpater("300", "8"));
  EXPECT_FALSE(db().existChpater("301", "7"));

  // Without a state this read lists finished and unfinished chapters. It also uses other key names
  // than the read with a state: cid, name and completeSize here, carid, title and dsize there.
  const Value all = db().selectDownLoadStateWithBid("7");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], Value({{"bookid", "7"}, {"cid", "100"}, {"numCarid", 100}, {"state", "YES"}, {"title", ""},
                           {"name", "第1话"}, {"size", "1000"}, {"page", ""}, {"totoalSize", "1000"},
                           {"completeSize", "1000"}, {"quality", "0"}, {"lock_type", "4"}}));
  EXPECT_EQ(all[1]["cid"], "300");

  const Value finished = db().selectDownLoadStateWithBid("7", "YES");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], Value({{"bookid", "7"}, {"carid", "100"}, {"numCarid", 100}, {"state", "YES"},
                                {"title", "第1话"}, {"size", "1000"}, {"quality", "0"}, {"page", ""},
                                {"dsize", "1000"}, {"lock_type", "4"}}));

  EXPECT_EQ(db().selectStateDownLoadStateChpater("100", "7"), "YES");
  EXPECT_EQ(db().selectStateDownLoadStateChpater("300", "7"), "NO");
  // An unknown chapter gives empty text, which differs from both stored states.
  EXPECT_EQ(db().selectStateDownLoadStateChpater("999", "7"), "");
  EXPECT_EQ(db().selectDownLoadStateEqualYES("7"), Value({{"100", "YES"}}));
  EXPECT_EQ(db().selectDownLoadStateEqualYES("9"), Value::object());

  // Sets the state and both sizes in one call: 2097152 and 0 become 1500 and 1500. The read of the
  // whole table then shows them under its own key names, size and downsize.
  db().updateWithDownLoadStateWith("7", "300", "YES", "1500", "1500");
  const Value table = db().selectDownLoadStateTable();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1], Value({{"bookid", "7"}, {"carid", "300"}, {"state", "YES"}, {"title", ""},
                             {"carname", "第3话"}, {"size", "1500"}, {"page", ""}, {"downsize", "1500"},
                             {"quality", "1"}, {"lock_type", "3"}}));

  db().deleteDownLoadStateWithBid("8", "100");  // wrong book: nothing
  EXPECT_EQ(db().selectDownLoadStateTable().size(), 3u);
  db().deleteDownLoadStateWithBid("7", "100");
  EXPECT_FALSE(db().existChpater("100", "7"));
}

TEST_F(DataBaseTest, ChapterIdAloneIsTheDownloadKey) {
  // The next write uses the same chapter id for another book and replaces this row, so book 7 ends
  // up with none. Chapter ids therefore have to be unique across books.
  db().addDownLoadStateWithBid("7", "100", "NO", "", "1", "", "0", "a", "0", "3");
  db().addDownLoadStateWithBid("8", "100", "YES", "", "1", "", "1", "b", "0", "3");
  EXPECT_TRUE(db().selectDownLoadStateWithBid("7").empty());
  EXPECT_EQ(db().selectDownLoadStateWithBid("8").size(), 1u);
}

TEST_F(DataBaseTest, StoredBarrageKeepsTheLastReplyPerPicture) {
  const std::string first("{\"data\":[]}", 11);
  // The explicit length keeps the NUL byte inside the text, where a plain literal would end: 3
  // letters, the NUL, 5 letters and one last byte make 10. The stored reply has to come back with
  // all of them.
  const std::string second = std::string("raw\0bytes\xff", 10) + kAwkward;
  db().addDanmuWithBookID("1", "10", "p1", "http://a/1", first);
  db().addDanmuWithBookID("1", "10", "p1", "http://a/2", second);
  db().addDanmuWithBookID("1", "10", "p2", "http://a/3", first);
  db().addDanmuWithBookID("1", "11", "p3", "http://a/4", first);

  EXPECT_EQ(db().selectResponseByPicID("p1"), second);
  EXPECT_FALSE(db().selectResponseByPicID("p9").has_value());
  EXPECT_EQ(count("SELECT count(*) AS n FROM danmuDownload WHERE picID='p1'"), 1);

  // Deletion goes by chapter: p1 and p2 belong to chapter 10 and go together, while p3 of chapter
  // 11 stays.
  db().deleteDanmuByChapterID("10");
  EXPECT_FALSE(db().selectResponseByPicID("p1").has_value());
  EXPECT_FALSE(db().selectResponseByPicID("p2").has_value());
  EXPECT_EQ(db().selectResponseByPicID("p3"), first);
}

TEST_F(DataBaseTest, PlazaHistoryKeepsEachWordOncePerTypeNewestLast) {
  db().addPlazaSearchHisWithContent("猫", "1", "100");
  db().addPlazaSearchHisWithContent("狗", "1", "101");
  db().addPlazaSearchHisWithContent(kAwkward, "1", "102");
  // The same word under type 2 is an entry of its own, so repeating it for type 1 must leave this
  // one alone.
  db().addPlazaSearchHisWithContent("猫", "2", "103");
  db().addPlazaSearchHisWithContent("猫", "1", "104");  // moves to the newest place

  const Value works = db().selectPlazaSearchHisWithType("1");
  EXPECT_EQ(contents(works), (std::vector<std::string>{"狗", kAwkward, "猫"}));
  EXPECT_EQ(works[2], Value({{"type", "1"}, {"content", "猫"}, {"time", "104"}}));
  EXPECT_EQ(contents(db().selectPlazaSearchHisWithType("2")), (std::vector<std::string>{"猫"}));
  EXPECT_TRUE(db().selectPlazaSearchHisWithType("3").empty());

  // Removes one row, the oldest of the type. That is 狗, since 猫 was written again and moved to the
  // end.
  db().deletePlazaSearchHisWithFirstWithType("1");
  EXPECT_EQ(contents(db().selectPlazaSearchHisWithType("1")), (std::vector<std::string>{kAwkward, "猫"}));
  EXPECT_EQ(db().selectPlazaSearchHisWithType("2").size(), 1u);
  db().deletePlazaSearchHisWithFirstWithType("5");  // no rows: nothing happens

  db().deletePlazaSearchHisWithType("1");
  EXPECT_TRUE(db().selectPlazaSearchHisWithType("1").empty());
  EXPECT_EQ(db().selectPlazaSearchHisWithType("2").size(), 1u);
}

TEST_F(DataBaseTest, ComicSearchHistory) {
  // The times are out of order on purpose. Reading returns the rows as they were written, while
  // deleting the first goes by time: 1700000001 is the smallest, so a goes although b was written
  // earlier.
  db().addSearchHisWithContent("b", "1700000005");
  db().addSearchHisWithContent("a", "1700000001");
  db().addSearchHisWithContent("b", "1700000009");  // no de-duplication here
  db().addSearchHisWithContent(kAwkward, "1700000003");

  const Value rows = db().selectSearchHis();
  EXPECT_EQ(contents(rows), (std::vector<std::string>{"b", "a", "b", kAwkward}));
  EXPECT_EQ(rows[0], Value({{"content", "b"}, {"time", "1700000005"}}));

  db().deletesearchHisWithFirst();  // the smallest time, not the first row
  EXPECT_EQ(contents(db().selectSearchHis()), (std::vector<std::string>{"b", "b", kAwkward}));
  db().deletesearchHisWithContent("b");
  EXPECT_EQ(contents(db().selectSearchHis()), (std::vector<std::string>{kAwkward}));
  db().deletesearchHis();
  EXPECT_EQ(db().selectSearchHis(), Value::array());
}

TEST_F(DataBaseTest, PendingAppStoreOrders) {
  // The next test adds orders without this call, so it is not a condition for writing them.
  db().createPayTabel();
  db().addRechargeidWithUserid("5", "A1", "p1");
  db().addRechargeidWithUserid("5", "A1", "p2");  // replaces the pending row
  db().addRechargeidWithUserid("5", "A2", "p3");
  db().addRechargeidWithUserid("6", "B1", "p4");
  // Given a transaction and a receipt, the call adds a second row for A1 beside the pending one.
  // The three pending rows counted below are A1, A2 and B1.
  db().addRechargeidWithUserid("5", "A1", "p2", "tx-1", "receipt==");  // the pending row stays

  EXPECT_EQ(db().selectNotReceiveOrder("5"), Value::parse(R"([
      {"userid":"5","order":"A1","preid":"p2"},
      {"userid":"5","order":"A2","preid":"p3"}])"));
  EXPECT_EQ(db().selectAllDataFromRechargeTabel("5"),
            Value::parse(R"([{"userid":"5","order":"A1","preid":"p2","iosorder":"tx-1","iosreceipt":"receipt=="}])"));
  EXPECT_EQ(db().selectAllDataFromRechargeTabel("6"), Value::array());
  EXPECT_EQ(count("SELECT count(*) AS n FROM PayTabel WHERE iosorder='notReceive'"), 3);

  // Removes both rows of A1, the pending one and the one with the receipt.
  db().delRechargeidWithUserid("5", "A1");
  EXPECT_EQ(db().selectNotReceiveOrder("5").size(), 1u);
  EXPECT_EQ(db().selectAllDataFromRechargeTabel("5"), Value::array());
  EXPECT_EQ(db().selectNotReceiveOrder("6").size(), 1u);
}

// A pending order keeps its pack and then the transaction that pays it; a
// transaction finds only its own order, a pack only orders no transaction pays.
TEST_F(DataBaseTest, PendingAppStoreOrdersFindTheirCharge) {
  constexpr const char* k600 = "brimel_money_600daibi";
  db().addRechargeidWithUserid("5", "A1", "p1", k600);
  db().addRechargeidWithUserid("5", "A2", "p2", "brimel_money_3000daibi");
  db().addRechargeidWithUserid("5", "A3", "p3", k600);
  db().addRechargeidWithUserid("6", "B1", "p4", k600);
  // Ties A1 to a transaction, so that id now finds A1 and a search by pack skips it. A3 is then
  // the only match for user 5, as A2 has another pack and B1 another user.
  db().setRechargeTransactionWithUserid("5", "A1", "1000000001");

  EXPECT_EQ(db().selectOrderForTransaction("1000000001"), Value({{"userid", "5"}, {"order", "A1"}, {"preid", "p1"}}));
  // An unknown id, an empty one and the kNotReceive constant must find no order. A miss here is
  // null, not the empty object that other lookups give.
  for (const char* none : {"1000000002", "", DataBase::kNotReceive}) {
    EXPECT_TRUE(db().selectOrderForTransaction(none).is_null()) << none;
  }
  EXPECT_EQ(db().selectOrdersWithoutTransaction("5", k600),
            Value::array({Value{{"userid", "5"}, {"order", "A3"}, {"preid", "p3"}}}));
  // An empty pack matches no order at all, so it cannot serve as a wildcard.
  EXPECT_EQ(db().selectOrdersWithoutTransaction("5", ""), Value::array());

  // The stored receipt beside it is not a pending order.
  db().addRechargeidWithUserid("5", "A1", "p1", "1000000001", "receipt==");
  // Deletes A1 in both its forms. A9 is then stored only with a receipt under the same transaction
  // id, and the lookup must not take that row for a pending order.
  db().delRechargeidWithUserid("5", "A1");
  db().addRechargeidWithUserid("5", "A9", "p9", "1000000001", "receipt==");
  EXPECT_TRUE(db().selectOrderForTransaction("1000000001").is_null());
}

TEST_F(DataBaseTest, PendingPayAppOrders) {
  // Adding takes user, order, platform and preid, while deleting takes user, platform and order.
  db().addThirdRechargeidWithUserid("5", "W1", "2", "p1");
  db().addThirdRechargeidWithUserid("5", "W1", "2", "p2");  // replaces
  db().addThirdRechargeidWithUserid("5", "W2", "1", "p3");
  EXPECT_EQ(count("SELECT count(*) AS n FROM ThirdPayTabel"), 2);
  EXPECT_EQ(count("SELECT count(*) AS n FROM ThirdPayTabel WHERE orderid='W1' AND preid='p2'"), 1);

  db().delThirdRechargeidWithUserid("5", "1", "W1");  // platform differs: stays
  EXPECT_EQ(count("SELECT count(*) AS n FROM ThirdPayTabel"), 2);
  db().delThirdRechargeidWithUserid("5", "2", "W1");
  EXPECT_EQ(count("SELECT count(*) AS n FROM ThirdPayTabel"), 1);
}

TEST_F(DataBaseTest, PropsCacheHoldsTheLastText) {
  EXPECT_EQ(db().selectDaShangGoodsInfo(), "");
  // The cache holds one text for the whole table, so the second store replaces the first. The text
  // is kept as given and need not be JSON.
  db().addDaShangGoodsInfoDataCacheWithReturnData("{\n  \"code\" : 0\n}");
  db().addDaShangGoodsInfoDataCacheWithReturnData(kAwkward);
  EXPECT_EQ(db().selectDaShangGoodsInfo(), kAwkward);
  EXPECT_EQ(count("SELECT count(*) AS n FROM daShangGoodsInfoCache"), 1);
}

TEST_F(DataBaseTest, RowsSurviveARestart) {
  db().addCollectUserDataWithItem(caseItem("11", "7", kAwkward));
  db().addDataWithHistory(historyItem("7", "11"));
  db().addCacheResponseByUrl("u", Value({{"code", 0}}));
  // The shared object lets go of the file before a separate object, given the path directly, opens
  // it. What that object reads can only come from disk.
  db().closeDataBase();

  DataBase reopened(DataBase::defaultPath());
  EXPECT_EQ(reopened.selectDataWithItemBid("11", "7")["title"], kAwkward);
  EXPECT_EQ(reopened.selectDataWithHistoryBid("11", "7").size(), 1u);
  EXPECT_EQ(reopened.getCacheResponseByUrl("u"), Value({{"code", 0}}));
  EXPECT_EQ(reopened.dataBaseVersion(), 2);
}

TEST_F(DataBaseTest, ClosingFollowsTheSandboxOfTheNextOpening) {
  db().addSearchHisWithContent("here", "1");
  // The new sandbox takes over as home while the fixture's still exists. After the close, the
  // shared object has to work out its path again, so the search history is empty and the file
  // appears in the new folder.
  testsupport::TemporarySandbox other;
  db().closeDataBase();
  EXPECT_EQ(db().selectSearchHis(), Value::array());
  EXPECT_TRUE(std::filesystem::exists(other.path("Documents/Caches/comic.db")));
  // The second sandbox is destroyed before the fixture's destructor runs, so its file has to be
  // closed here.
  db().closeDataBase();
}

TEST_F(DataBaseTest, AFailedWriteIsLoggedAndKeepsTheRowsThatWereThere) {
  db().addDataWithHistory(historyItem("5", "1", "100"));
  {
    // The trigger makes an insert fail in a file that otherwise works, and only for the chapter id
    // bad.
    foundation::Database raw(DataBase::defaultPath());
    ASSERT_TRUE(raw.open());
    ASSERT_TRUE(raw.executeStatements(
        "CREATE TRIGGER refuse BEFORE INSERT ON readingHistory WHEN NEW.carid = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  _log.clear();
  db().addDataWithHistory(historyItem("5", "1", "bad"));

  const auto rows = db().selectAllReadingHistrotyDataWithUserid("5");
  ASSERT_EQ(rows.size(), 1u);
  // A history write replaces the row of its book. When the insert is refused, chapter 100 has to
  // survive for user 5 and in the copy for user 0, so the steps must succeed or fail together.
  EXPECT_EQ(rows[0].carid, "100");
  EXPECT_EQ(db().selectAllReadingHistrotyDataWithUserid("0").at(0).carid, "100");
  const auto lines = _log.lines();
  ASSERT_FALSE(lines.empty());
  // The log line carries the source file and the trigger's message, but not the title that was
  // being written.
  EXPECT_NE(lines[0].find("DataBase.cpp:"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("书 1"), std::string::npos) << "values stay out of the log";
}

// The downloader deletes chapter rows from a background queue while the
// main thread goes on writing.
TEST_F(DataBaseTest, CallsFromTwoThreadsWaitForEachOther) {
  constexpr int kRows = 200;
  for (int chapter = 0; chapter < kRows; ++chapter) {
    db().addDownLoadStateWithBid("1", std::to_string(chapter), "YES", "", "1", "", "1", "c", "0", "3");
  }
  std::thread cleanUp([&] {
    // The table is read once, before the first deletion. The chapters are then deleted row by row
    // while the main thread writes history to the same file.
    for (const Value& row : db().selectDownLoadStateTable()) {
      db().deleteDownLoadStateWithBid(foundation::stringValue(row, "bookid"), foundation::stringValue(row, "carid"));
    }
  });
  for (int book = 0; book < kRows; ++book) {
    db().addDataWithHistory(historyItem("5", std::to_string(book)));
  }
  // The thread has to finish before the table can be checked for leftovers. The 200 books are
  // trimmed to 80 for user 5 and for the copies, so the parallel deletions must not disturb the
  // trimming.
  cleanUp.join();
  EXPECT_TRUE(db().selectDownLoadStateTable().empty());
  EXPECT_EQ(db().selectAllReadingHistrotyDataWithUserid("5").size(), 80u);
  EXPECT_EQ(db().selectAllReadingHistrotyDataWithUserid("0").size(), 80u);
}

// A comic.db as an older release left it: no view types, no picture pages,
// no chapter titles, download tables without keys, and a reply cache that
// gathered a row per store.
TEST_F(DataBaseTest, MigrationBringsAnOldLayoutUpToDateAndKeepsItsRows) {
  {
    // Two tables hold doubled rows: chapter 100 appears as NO and then YES, and the address u has
    // two replies. Both tables gain a key, so only the later row of each pair can stay. The order
    // row has notReceive in place of a transaction and a receipt.
    foundation::Database old(DataBase::defaultPath());
    ASSERT_TRUE(old.open());
    ASSERT_TRUE(old.executeStatements(
        "CREATE TABLE bookTable(bookid text,userid text,icon text,title text,push text);"
        "INSERT INTO bookTable VALUES('11','7','i11','旧书','1');"
        "CREATE TABLE localTable(bookid text,icon text,title text);"
        "INSERT INTO localTable VALUES('21','i21','本地');"
        "CREATE TABLE readingHistory(userid text,bookid text,carid text,page text,proportion text,thumb text,"
        "title text);"
        "INSERT INTO readingHistory VALUES('7','11','100','2','0.5','i11','旧书');"
        "CREATE TABLE downLoad(bookid text,thumbpath text,title text,state text,progress text);"
        "INSERT INTO downLoad VALUES('11','','旧书','YES','1');"
        "CREATE TABLE downLoadState(carid text,bookid text,state text,title text,carname text,size text,"
        "page text,downsize text);"
        "INSERT INTO downLoadState VALUES('100','11','NO','','第1话','5','','0');"
        "INSERT INTO downLoadState VALUES('100','11','YES','','第1话','5','','5');"
        "CREATE TABLE KPCURLCache(url text,response blob);"
        "INSERT INTO KPCURLCache VALUES('u', CAST('{\"v\":1}' AS blob));"
        "INSERT INTO KPCURLCache VALUES('u', CAST('{\"v\":2}' AS blob));"
        "CREATE TABLE plazaHistory(type INTEGER,content text,time text);"
        "INSERT INTO plazaHistory VALUES(1,'词','100');"
        "CREATE TABLE PayTabel(userid text,orderid text,preid text,iosorder text,iosreceipt text);"
        "INSERT INTO PayTabel VALUES('7','OD1','PRE1','notReceive','notReceive');"));
  }

  // The raw connection is closed by now, and this first call on the shared object opens the file
  // and brings it up to date.
  EXPECT_EQ(db().dataBaseVersion(), 2);
  EXPECT_EQ(db().selectDataWithItemBid("11", "7"),
            Value({{"bookid", "11"}, {"icon", "i11"}, {"title", "旧书"}, {"userid", "7"}, {"bpush", "1"},
                   {"view_type", "0"}}));
  EXPECT_EQ(db().selectDataWithItemBid("21")["view_type"], "0");

  const auto history = db().selectDataWithHistoryBid("11", "7");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].carid, "100");
  EXPECT_EQ(history[0].view_type, "0");
  // Of the columns the old history lacked, view_type reads 0, while pPage and chapter_title read
  // as empty text.
  EXPECT_EQ(history[0].pPage, "");
  EXPECT_EQ(history[0].chapter_title, "");

  // The newest of the duplicated rows is the one kept under the new key.
  EXPECT_EQ(db().getCacheResponseByUrl("u"), Value({{"v", 2}}));
  EXPECT_EQ(db().selectDownLoadStateEqualYES("11"), Value({{"100", "YES"}}));
  EXPECT_EQ(db().selectDownLoadStateWithBid("11").size(), 1u);
  EXPECT_EQ(db().selectdataWithDownLoadWithBid("11")["viewType"], "0");
  EXPECT_EQ(db().selectPlazaSearchHisWithType("1").size(), 1u);
  // A pending order of the older layout stays, and no pack's charge takes it.
  EXPECT_EQ(db().selectNotReceiveOrder("7").size(), 1u);
  EXPECT_EQ(db().selectOrdersWithoutTransaction("7", "brimel_money_600daibi"), Value::array());

  // Writes of today's layout work on the migrated tables.
  db().addCacheResponseByUrl("u", Value({{"v", 3}}));
  EXPECT_EQ(count("SELECT count(*) AS n FROM KPCURLCache"), 1);
  db().addRechargeidWithUserid("7", "OD2", "PRE2", "brimel_money_600daibi");
  EXPECT_EQ(db().selectOrdersWithoutTransaction("7", "brimel_money_600daibi"),
            Value::array({Value{{"userid", "7"}, {"order", "OD2"}, {"preid", "PRE2"}}}));
  db().addDataWithHistory(historyItem("7", "11", "101"));
  // The new record replaced the migrated one, so the title that was empty after the migration is
  // now filled.
  EXPECT_EQ(db().selectDataWithHistoryBid("11", "7").at(0).chapter_title, "第2话");

  // Recorded once: later openings and calls do not run it again.
  db().closeDataBase();
  // Calls the migration directly on a closed database; the version table must still hold a single
  // row afterwards.
  db().migrateDataBase();
  EXPECT_EQ(count("SELECT count(*) AS n FROM dataBaseVersion"), 1);
}

}  // namespace
