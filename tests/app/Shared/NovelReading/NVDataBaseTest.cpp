/*
 * Runs NVDataBase against a real SQLite file in a temporary sandbox and checks what its tables
 * keep, replace, order and delete. Tests work through the shared instance and use a second, raw
 * connection to the same file to count rows, to plant rows the methods would not write, or to lay
 * out an old file. The instance opens the file on first use and then brings old tables up to date,
 * so an old layout has to be written before the first call that reads or writes. The fixture
 * closes the instance before and after a test, so that the next one opens the file of its own
 * sandbox.
 */
#include "app/Shared/NovelReading/NVDataBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "platform/foundation/Database.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ResultSet.h"
#include "testing/TemporarySandbox.h"

using foundation::Value;

namespace {

// Mixes Chinese text, both kinds of quotes and SQL text. It comes back unchanged only if values
// reach the tables as data and not as part of a statement.
const std::string kAwkward = "它's \"引号\" '); DROP TABLE nvBookMark; --";

class NVDataBaseTest : public ::testing::Test {
 protected:
  // The instance lives as long as the process, so a connection left open by an earlier test could
  // still point to that test's file.
  NVDataBaseTest() { NVDataBase::dataBase().closeDataBase(); }
  ~NVDataBaseTest() override { NVDataBase::dataBase().closeDataBase(); }

  NVDataBase& db() { return NVDataBase::dataBase(); }

  // Reads through a connection of its own, so it sees only what has really been written to the
  // file. The query must name its result n. A failed query or an empty result gives -1, which
  // cannot be mistaken for a count of 0.
  int count(const std::string& sql, const std::vector<Value>& arguments = {}) {
    foundation::Database raw(NVDataBase::defaultPath());
    EXPECT_TRUE(raw.open());
    auto rows = raw.executeQuery(sql, arguments);
    EXPECT_NE(rows, nullptr) << raw.lastErrorMessage();
    return rows && rows->next() ? rows->intForColumn("n") : -1;
  }

  static NVCaseModel book(const Value& bid, const Value& hitTime, const Value& updatetime) {
    NVCaseModel model;
    model.bid = bid;
    model.hit_time = hitTime;
    model.updatetime = updatetime;
    // Set only so that a test can show the title is missing after reading back.
    model.title = "not stored";
    return model;
  }

  static HistoryMark history(const std::string& bookID, const std::string& chapterID,
                             const E_Mark::Text& paragraph = "12") {
    HistoryMark mark;
    mark.bookID = bookID;
    mark.bookTitle = "书" + bookID;
    mark.volumeID = "v1";
    mark.volumeTitle = "第一卷";
    mark.chapterID = chapterID;
    mark.chapterTitle = kAwkward;
    mark.originalParagraphIdx = paragraph;
    mark.thumbUrl = "http://img/" + bookID;
    mark.chapterNumber = "3";
    return mark;
  }

  // The marks share one book and one time, so an order found among them comes from the order of
  // adding and not from markTime.
  static BookMark bookMark(const std::string& chapterID, const E_Mark::Text& paragraph, const std::string& content) {
    BookMark mark;
    mark.bookID = "9";
    mark.volumeID = "v1";
    mark.volumeTitle = "卷";
    mark.chapterID = chapterID;
    mark.chapterTitle = "章 " + chapterID;
    mark.originalParagraphIdx = paragraph;
    mark.content = content;
    mark.markTime = "2017-03-01 08:30:00 +0000";
    return mark;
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

TEST_F(NVDataBaseTest, OpensLazilyInTheNovelFolder) {
  const auto file = _sandbox.path("Documents/NVNovel/NVNovel.db");
  EXPECT_EQ(NVDataBase::defaultPath(), file);
  // Asking for the path creates nothing; the file appears with the first query, which already
  // finds an empty table to read.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(db().selectnvSearchHistory(), Value::array());
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(NVDataBaseTest, CollectionRowsPerBookAndUser) {
  db().addNVDataWithBook(book("11", "100", "200"), "7");
  // The number 11 must match the stored text "11", or this would add a third row for user 7
  // instead of replacing the first.
  db().addNVDataWithBook(book(Value(11), Value(150), "250"), "7");  // replaces; numbers stored as text
  db().addNVDataWithBook(book("12", nullptr, "300"), "7");
  db().addNVDataWithBook(book("11", "1", "2"), "8");

  const auto rows = db().selectNVAllDataWithTableWithUserid("7");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->bid, "11");
  EXPECT_EQ(rows[0]->userid, "7");
  EXPECT_EQ(rows[0]->hit_time, "150");
  EXPECT_EQ(rows[0]->updatetime, "250");
  EXPECT_TRUE(rows[0]->title.is_null());  // only the four stored fields
  EXPECT_TRUE(rows[1]->hit_time.is_null()) << "a SQL NULL comes back as the null value";

  EXPECT_EQ(db().selectNVDataWithItemBid("11", "7"),
            Value({{"bookid", "11"}, {"userid", "7"}, {"updatetime", "250"}, {"hit_time", "150"}}));
  // With a user the answer is a single object, and {} if nothing matches. Without one it is an
  // array over all users, and [] if nothing matches, so callers must expect two shapes.
  EXPECT_EQ(db().selectNVDataWithItemBid("11", "9"), Value::object());
  EXPECT_EQ(db().selectNVDataWithItemBid("11").size(), 2u);
  EXPECT_EQ(db().selectNVDataWithItemBid("13"), Value::array());

  db().updataWithCollectWithBidAndUpdataTime("11", "7", "900");
  db().updataWithCollectWithBidAndHitTime("11", "7", "901");
  EXPECT_EQ(db().selectNVDataWithItemBid("11", "7"),
            Value({{"bookid", "11"}, {"userid", "7"}, {"updatetime", "900"}, {"hit_time", "901"}}));
  // User 8 holds the same book, and the two updates above must not touch that row.
  EXPECT_EQ(db().selectNVDataWithItemBid("11", "8")["updatetime"], "2");

  EXPECT_TRUE(db().deleteNVDataWithBookId("11", "7"));
  EXPECT_EQ(db().selectNVDataWithItemBid("11", "7"), Value::object());
  db().deleteAllNVCollectDataWithuserid("7");
  EXPECT_TRUE(db().selectNVAllDataWithTableWithUserid("7").empty());
  EXPECT_EQ(db().selectNVAllDataWithTableWithUserid("8").size(), 1u);
}

TEST_F(NVDataBaseTest, HistoryKeepsOneRowPerBookNewestFirst) {
  db().addNVLocalBookHistoryByHistoryMark(history("1", "c1"));
  db().addNVLocalBookHistoryByHistoryMark(history("2", "c5"));
  // Replaces the row with chapter c1 and makes book 1 the newest, so it moves ahead of book 2
  // although it was added first.
  db().addNVLocalBookHistoryByHistoryMark(history("1", "c2", "-1"));

  const auto marks = db().selectNVLocalHistoryAll();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0]->bookID, "1");
  EXPECT_EQ(marks[0]->chapterID, "c2");
  EXPECT_EQ(marks[0]->originalParagraphIdx, "-1");
  EXPECT_EQ(marks[0]->bookTitle, "书1");
  EXPECT_EQ(marks[0]->volumeID, "v1");
  EXPECT_EQ(marks[0]->volumeTitle, "第一卷");
  EXPECT_EQ(marks[0]->chapterTitle, kAwkward);
  EXPECT_EQ(marks[0]->thumbUrl, "http://img/1");
  EXPECT_EQ(marks[0]->chapterNumber, "3");
  EXPECT_EQ(marks[1]->bookID, "2");

  db().deleteNVLocalBookHistoryByBookid("1");
  EXPECT_EQ(db().selectNVLocalBookHistoryByBid("1"), nullptr);
  EXPECT_NE(db().selectNVLocalBookHistoryByBid("2"), nullptr);
  db().deleteNVLocalBookHistoryAll();
  EXPECT_TRUE(db().selectNVLocalHistoryAll().empty());
}

TEST_F(NVDataBaseTest, HistoryByBookTakesTheChapterTitleColumnAndNeedsAPositiveBookId) {
  // Creates the tables, which the raw inserts below need.
  db().openDataBase();
  {
    foundation::Database raw(NVDataBase::defaultPath());
    ASSERT_TRUE(raw.open());
    // The inserts name no columns, so they depend on the table's column order. The first row has
    // different text in its two title columns, to show which one each reader takes.
    ASSERT_TRUE(raw.executeStatements(
        "INSERT INTO nvLocalBookHistory VALUES('5','v','c','3','t','st','from ctitle','u','1','from chapter_title');"
        "INSERT INTO nvLocalBookHistory VALUES('0','v','c','3','t','st','a','u','1','b');"
        "INSERT INTO nvLocalBookHistory VALUES('abc','v','c',NULL,'t','st','a','u','1','b');"));
  }
  const auto mark = db().selectNVLocalBookHistoryByBid("5");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->chapterTitle, "from chapter_title");
  // The list runs newest first, so the row inserted first, book 5, is at the back. The list reads
  // ctitle, whereas the lookup by book above reads chapter_title.
  EXPECT_EQ(db().selectNVLocalHistoryAll().back()->chapterTitle, "from ctitle");
  // Rows for "0" and "abc" do exist, but the lookup by book returns nothing unless the id reads as
  // a positive number. The list has no such condition and shows them.
  EXPECT_EQ(db().selectNVLocalBookHistoryByBid("0"), nullptr);
  EXPECT_EQ(db().selectNVLocalBookHistoryByBid("abc"), nullptr);
  EXPECT_FALSE(db().selectNVLocalHistoryAll().front()->originalParagraphIdx.has_value());
}

TEST_F(NVDataBaseTest, HistoryKeepsNilFieldsNil) {
  HistoryMark mark;
  mark.bookID = "4";
  mark.chapterID = "c";
  db().addNVLocalBookHistoryByHistoryMark(mark);
  const auto stored = db().selectNVLocalBookHistoryByBid("4");
  ASSERT_NE(stored, nullptr);
  // A field without a value is stored as NULL and comes back without a value, not as an empty
  // string.
  EXPECT_FALSE(stored->originalParagraphIdx.has_value());
  EXPECT_FALSE(stored->thumbUrl.has_value());
  EXPECT_EQ(stored->chapterID, "c");
}

TEST_F(NVDataBaseTest, ReadChaptersAreKeptOnce) {
  db().addNVLocalReadedWithBookid("1", "v1", "c1");
  db().addNVLocalReadedWithBookid("1", "v1", "c2");
  db().addNVLocalReadedWithBookid("1", "v1", "c1");
  db().addNVLocalReadedWithBookid("2", "v1", "c1");
  // Adding c1 again leaves one row but moves it behind c2, so the order is that of the latest
  // reading.
  EXPECT_EQ(db().selectedNVLocalReadedWithBookid("1"), Value::parse(R"([
      {"bookid":"1","sid":"v1","cid":"c2"},
      {"bookid":"1","sid":"v1","cid":"c1"}])"));
  EXPECT_EQ(db().selectedNVLocalReadedWithBookid("3"), Value::array());
}

TEST_F(NVDataBaseTest, ReadChaptersOfAnOlderFileGetTheirIndexAndKeepEveryRow) {
  {
    foundation::Database old(NVDataBase::defaultPath());
    ASSERT_TRUE(old.open());
    ASSERT_TRUE(old.executeStatements(
        "CREATE TABLE nvLocalReaded(bookid text,sid text,cid text);"
        "INSERT INTO nvLocalReaded VALUES('1','v1','c1');"
        "INSERT INTO nvLocalReaded VALUES('1','v1','c2');"
        "INSERT INTO nvLocalReaded VALUES('2','v1','c1');"));
  }
  // This first use opens the old file and creates the index. Book 1 then has its two old rows and
  // the new one, and with book 2 the table holds four.
  db().addNVLocalReadedWithBookid("1", "v1", "c3");
  EXPECT_EQ(db().selectedNVLocalReadedWithBookid("1").size(), 3u);
  EXPECT_EQ(count("SELECT count(*) AS n FROM nvLocalReaded"), 4);

  foundation::Database raw(NVDataBase::defaultPath());
  ASSERT_TRUE(raw.open());
  for (const char* lookup : {"DELETE FROM nvLocalReaded WHERE bookid=? AND sid=? AND cid=?",
                             "SELECT * FROM nvLocalReaded WHERE bookid=? ORDER BY rowid"}) {
    std::vector<Value> arguments{Value("1")};
    // The DELETE has three placeholders and the SELECT one, and the bound values must match that
    // number.
    if (std::string(lookup).starts_with("DELETE")) arguments = {Value("1"), Value("v1"), Value("c1")};
    // SQLite answers EXPLAIN QUERY PLAN with the steps it would take and does not run the
    // statement. The detail column names the index used; a full scan would not mention it.
    auto plan = raw.executeQuery(std::string("EXPLAIN QUERY PLAN ") + lookup, arguments);
    ASSERT_NE(plan, nullptr) << raw.lastErrorMessage();
    std::string details;
    while (plan->next()) details += plan->stringForColumn("detail") + ";";
    EXPECT_NE(details.find("INDEX nvLocalReadedBookChapter"), std::string::npos) << lookup << ": " << details;
  }
}

TEST_F(NVDataBaseTest, BookmarksNewestFirstPerUser) {
  db().addBookMark(bookMark("c1", "5", "first"), "7");
  db().addBookMark(bookMark("c1", "-2", kAwkward), "7");
  db().addBookMark(bookMark("c1", "5", "first"), "7");  // a second identical row
  db().addBookMark(bookMark("c2", std::nullopt, "no index"), "7");
  db().addBookMark(bookMark("c1", "5", "theirs"), "8");

  auto marks = db().selectBookMarkByBookID("9", "7");
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0]->content, "no index");
  // Newest first, the rows are: no index, the second "first", the awkward one, the first "first".
  // That puts the awkward content at index 2.
  EXPECT_EQ(marks[2]->content, kAwkward);
  EXPECT_EQ(marks[2]->originalParagraphIdx, "-2");
  EXPECT_EQ(marks[2]->bookID, "9");
  EXPECT_EQ(marks[2]->volumeID, "v1");
  EXPECT_EQ(marks[2]->volumeTitle, "卷");
  EXPECT_EQ(marks[2]->chapterID, "c1");
  EXPECT_EQ(marks[2]->chapterTitle, "章 c1");
  EXPECT_EQ(marks[2]->markTime, "2017-03-01 08:30:00 +0000");
  EXPECT_TRUE(db().selectBookMarkByBookID("10", "7").empty());

  // The content differs from the stored rows, yet both rows with index 5 go, so content takes no
  // part in the match. User 8's mark at the same place stays.
  db().deleteBookMark(bookMark("c1", "5", "whatever"), "7");
  // In SQL, a comparison with = NULL is never true, so a mark without an index can be deleted only
  // if the statement handles NULL on its own.
  db().deleteBookMark(bookMark("c2", std::nullopt, ""), "7");
  marks = db().selectBookMarkByBookID("9", "7");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->originalParagraphIdx, "-2");
  EXPECT_EQ(db().selectBookMarkByBookID("9", "8").size(), 1u);
}

TEST_F(NVDataBaseTest, HomeCacheKeepsOneRowPerRequestType) {
  EXPECT_EQ(db().selectNVHomeCacheWithRequestType(0), "");
  EXPECT_EQ(db().selectNVHomeVersion(0), "");
  db().addNVHomeDataCacheWithRequestType(0, "{\"a\":1}", "1.0");
  db().addNVHomeDataCacheWithRequestType(0, kAwkward, "1.1");
  db().addNVHomeDataCacheWithRequestType(12, "{}", "1.1");
  EXPECT_EQ(db().selectNVHomeCacheWithRequestType(0), kAwkward);
  EXPECT_EQ(db().selectNVHomeVersion(0), "1.1");
  // The request type is passed as a number but found as the text '12'.
  EXPECT_EQ(count("SELECT count(*) AS n FROM brimelNvHomeCache WHERE requesttype='12'"), 1);
  db().delectNVHomeCache();
  EXPECT_EQ(db().selectNVHomeCacheWithRequestType(12), "");
}

// The home's replies reach the file on the database's own queue: the caller
// writes nothing, the writes and the deletion keep their order, and a read
// waits for the writes before it.
TEST_F(NVDataBaseTest, HomeCacheWritesLeaveTheCallerAndKeepTheirOrder) {
  // Opened before the executor is swapped, so the tables already exist when the raw count below
  // reads them.
  ASSERT_TRUE(db().openDataBase());
  auto background = std::make_shared<foundation::dispatch::ManualExecutor>();
  foundation::dispatch::setGlobalExecutorForTesting(background);
  // Resetting in a destructor also covers leaving the test body early, so the manual executor does
  // not stay behind for later tests.
  struct Restore {
    ~Restore() { foundation::dispatch::setGlobalExecutorForTesting(nullptr); }
  } restore;
  const Value reply{{"code", 0}, {"data", Value::array({Value{{"title", kAwkward}}})}};
  db().addNVHomeReplyCacheWithRequestType(3, reply, "1.0");
  db().addNVHomeDataCacheWithRequestType(4, "{}", "1.0");
  db().delectNVHomeCache();
  db().addNVHomeReplyCacheWithRequestType(5, reply, "1.1");
  EXPECT_EQ(count("SELECT count(*) AS n FROM brimelNvHomeCache"), 0) << "nothing written on the caller";

  // The test never runs the manual executor itself, so this read has to get the queued work done
  // first. In order that is: write 3, write 4, delete the lot, write 5, which leaves only type 5.
  const std::string stored = db().selectNVHomeCacheWithRequestType(5);
  EXPECT_EQ(foundation::parseJSON(stored), reply);
  EXPECT_NE(stored.find('\n'), std::string::npos) << "kept as pretty JSON";
  EXPECT_EQ(db().selectNVHomeVersion(5), "1.1");
  EXPECT_EQ(db().selectNVHomeCacheWithRequestType(3), "") << "deleted after it was written";
  EXPECT_EQ(count("SELECT count(*) AS n FROM brimelNvHomeCache"), 1);
}

TEST_F(NVDataBaseTest, BookDetailCacheKeepsOneRowPerBookTypeAndVersion) {
  db().addNVBookDetailCacheWithBookid("1", "bookInfoCacheType", "{\"a\":1}", "1.000000", "1.0");
  db().addNVBookDetailCacheWithBookid("1", "bookInfoCacheType", "{\"a\":2}", "2.000000", "1.0");
  db().addNVBookDetailCacheWithBookid("1", "bookInfoCacheType", "{\"a\":3}", "3.000000", "1.1");
  EXPECT_EQ(db().selectNVBookDetailCacheWithBookid("1", "bookInfoCacheType", "1.0"),
            Value({{"response", "{\"a\":2}"}, {"time", "2.000000"}}));
  EXPECT_EQ(db().selectNVBookDetailCacheWithBookid("1", "chapterInfoCacheType", "1.0"), Value::object());
  // Book, type and version together form the key: the second call replaced the first, while
  // version 1.1 got a row of its own.
  EXPECT_EQ(count("SELECT count(*) AS n FROM NVBookDetail"), 2);
}

// With N rows of one type and version stored for N books (book 1 first,
// which also holds another type of that version and a row of another
// version), storing a new book's reply of that type and version:
TEST_F(NVDataBaseTest, BookDetailCacheDropsTheFirstBookWhenATypeHoldsTwoHundred) {
  struct Case {
    int stored;
    bool firstBookDropped;
  };
  for (const Case& c : {Case{199, false}, Case{200, true}}) {
    SCOPED_TRACE(c.stored);
    // The connection must be closed before the folder is removed; the next open then starts from a
    // new, empty file.
    db().closeDataBase();
    std::filesystem::remove_all(_sandbox.path("Documents/NVNovel"));
    {
      foundation::Database raw(NVDataBase::defaultPath());
      ASSERT_TRUE(raw.open());
      db().openDataBase();
      // Starts only after db() has created the tables, since the open transaction would block
      // writes from the other connection. The block then ends, closing the raw connection before
      // the call under test.
      foundation::Database::Transaction fill(raw);
      for (int book = 1; book <= c.stored; ++book) {
        raw.executeUpdate("INSERT INTO NVBookDetail VALUES(?,'info','{}','1','v')", {std::to_string(book)});
      }
      raw.executeUpdate("INSERT INTO NVBookDetail VALUES('1','chapters','{}','1','v')");
      raw.executeUpdate("INSERT INTO NVBookDetail VALUES('1','info','{}','1','w')");
      ASSERT_TRUE(fill.commit());
    }
    db().addNVBookDetailCacheWithBookid("1000", "info", "{\"new\":1}", "9", "v");

    // With 199 rows stored, the new one makes 200 and nothing is dropped. With 200, book 1 goes
    // first and the new row brings the count back to 200, so the last check expects the same
    // number in both cases.
    EXPECT_EQ(db().selectNVBookDetailCacheWithBookid("1", "info", "v").empty(), c.firstBookDropped);
    // The drop is by book and version, not by type: the chapters row of version v goes as well,
    // while the row of version w stays.
    EXPECT_EQ(db().selectNVBookDetailCacheWithBookid("1", "chapters", "v").empty(), c.firstBookDropped);
    EXPECT_FALSE(db().selectNVBookDetailCacheWithBookid("1", "info", "w").empty());
    EXPECT_FALSE(db().selectNVBookDetailCacheWithBookid("2", "info", "v").empty());
    EXPECT_EQ(db().selectNVBookDetailCacheWithBookid("1000", "info", "v")["response"], "{\"new\":1}");
    EXPECT_EQ(count("SELECT count(*) AS n FROM NVBookDetail WHERE type='info' AND version='v'"), 200);
  }
}

TEST_F(NVDataBaseTest, SearchHistoryKeepsEachWordOnce) {
  db().addnvSearchHistoryWithContent("b", "1700000005");
  db().addnvSearchHistoryWithContent("a", "1700000001");
  db().addnvSearchHistoryWithContent(kAwkward, "1700000003");
  db().addnvSearchHistoryWithContent("b", "1700000009");  // moves to the end

  EXPECT_EQ(contents(db().selectnvSearchHistory()), (std::vector<std::string>{"a", kAwkward, "b"}));
  EXPECT_EQ(db().selectnvSearchHistory()[2], Value({{"content", "b"}, {"time", "1700000009"}}));
  // Removes the head of the list just read, here "a".
  db().deletenvSearchHistoryWithFirst();
  EXPECT_EQ(contents(db().selectnvSearchHistory()), (std::vector<std::string>{kAwkward, "b"}));
  db().deletenvSearchHistoryWithContent(kAwkward);
  EXPECT_EQ(contents(db().selectnvSearchHistory()), (std::vector<std::string>{"b"}));
  db().deletenvSearchHistory();
  EXPECT_EQ(db().selectnvSearchHistory(), Value::array());
}

TEST_F(NVDataBaseTest, RowsSurviveARestart) {
  db().addNVDataWithBook(book("11", "1", "2"), "7");
  db().addBookMark(bookMark("c1", "5", kAwkward), "7");
  db().closeDataBase();
  // A separate instance on the same path has nothing in memory from the writes, so what it finds
  // must come from the file.
  NVDataBase reopened(NVDataBase::defaultPath());
  EXPECT_FALSE(reopened.selectNVDataWithItemBid("11", "7").empty());
  EXPECT_EQ(reopened.selectBookMarkByBookID("9", "7").at(0)->content, kAwkward);
}

// An NVNovel.db as an older release left it: collections without update
// times, a history without cover, chapter number and second chapter title,
// a detail cache without versions.
TEST_F(NVDataBaseTest, MigrationBringsAnOldLayoutUpToDateAndKeepsItsRows) {
  {
    foundation::Database old(NVDataBase::defaultPath());
    ASSERT_TRUE(old.open());
    ASSERT_TRUE(old.executeStatements(
        "CREATE TABLE nvBookCollection(bookid text,userid text,hittime text);"
        "INSERT INTO nvBookCollection VALUES('11','7','100');"
        "CREATE TABLE nvLocalBookHistory(bookid text,sid text,cid text,paragraphidx text,title text,stitle text,"
        "ctitle text);"
        "INSERT INTO nvLocalBookHistory VALUES('11','v1','c3','-1','旧书','第一卷','第三章');"
        "CREATE TABLE NVBookDetail(bookid text,type text,response text,time text);"
        "INSERT INTO NVBookDetail VALUES('11','info','{}','1');"));
  }

  // The first access, which also migrates the file. The update time that the old table lacked
  // reads as null, and the hit time is kept.
  EXPECT_EQ(db().selectNVDataWithItemBid("11", "7"),
            Value({{"bookid", "11"}, {"userid", "7"}, {"updatetime", nullptr}, {"hit_time", "100"}}));
  const auto stored = db().selectNVLocalHistoryAll();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->chapterID, "c3");
  EXPECT_EQ(stored[0]->originalParagraphIdx, "-1");
  // The old row has its title in ctitle, the column the list reads, so the title is still there
  // after the migration.
  EXPECT_EQ(stored[0]->chapterTitle, "第三章");
  EXPECT_FALSE(stored[0]->thumbUrl.has_value());
  // A reply stored without a version matches no version of today's app.
  EXPECT_EQ(db().selectNVBookDetailCacheWithBookid("11", "info", "1.0"), Value::object());
  // The unversioned reply is not found by the lookup, but the migration leaves its row in the
  // table.
  EXPECT_EQ(count("SELECT count(*) AS n FROM NVBookDetail"), 1);

  // Writes of today's layout work on the migrated tables.
  db().updataWithCollectWithBidAndUpdataTime("11", "7", "200");
  EXPECT_EQ(db().selectNVDataWithItemBid("11", "7")["updatetime"], "200");
  // Book 11 already has a migrated row. Adding it again must replace that row, hence the count of
  // 1 below, and fills the columns the old layout did not have.
  db().addNVLocalBookHistoryByHistoryMark(history("11", "c4"));
  const auto mark = db().selectNVLocalBookHistoryByBid("11");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->chapterID, "c4");
  EXPECT_EQ(mark->chapterTitle, kAwkward);
  EXPECT_EQ(mark->thumbUrl, "http://img/11");
  EXPECT_EQ(count("SELECT count(*) AS n FROM nvLocalBookHistory"), 1);
  EXPECT_EQ(count("SELECT max(version) AS n FROM dataBaseVersion"), 1);
}

TEST_F(NVDataBaseTest, AnOldHomeCacheWithoutKeyIsMigrated) {
  {
    foundation::Database old(NVDataBase::defaultPath());
    ASSERT_TRUE(old.open());
    ASSERT_TRUE(old.executeStatements(
        "CREATE TABLE brimelNvHomeCache(requesttype text,response text);"
        "INSERT INTO brimelNvHomeCache VALUES('0','old');"
        "INSERT INTO brimelNvHomeCache VALUES('0','newer');"));
  }
  // The old table allowed two rows for one request type. The one inserted last wins, and the
  // version it never had reads as an empty string.
  EXPECT_EQ(db().selectNVHomeCacheWithRequestType(0), "newer");
  EXPECT_EQ(db().selectNVHomeVersion(0), "");
  db().addNVHomeDataCacheWithRequestType(0, "newest", "2.0");
  // After a write the type is down to one row, so neither of the two old rows is left beside the
  // new one.
  EXPECT_EQ(count("SELECT count(*) AS n FROM brimelNvHomeCache"), 1);
}

}  // namespace
