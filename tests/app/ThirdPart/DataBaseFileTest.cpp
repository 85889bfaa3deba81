/*
 * Tests a SQLite store built from a path function, a list of table layouts and a layout version.
 * The store starts closed and opens its file on the first call that needs it. Some tests first
 * write an old-style file through a separate raw connection, then let the store open it and
 * compare tables, recorded version and rows. Others cover nested transactions, a path that cannot
 * open and a path that changes between calls.
 */
#include "app/ThirdPart/DataBaseFile.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <string>
#include <vector>

#include "platform/foundation/Database.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/ResultSet.h"
#include "testing/TemporarySandbox.h"

using foundation::ResultSet;
using foundation::Value;

namespace {

// The two tables cover both shapes of layout: items names id as its key, while notes has an empty
// key. The kind column has a default only in the column list, so a created table can be told from
// an upgraded one.
std::vector<TableLayout> layout() {
  return {{"items", "CREATE TABLE IF NOT EXISTS items(id INTEGER PRIMARY KEY,name text,kind text)",
           {{"id", "INTEGER"}, {"name", "text"}, {"kind", "text DEFAULT 'plain'"}},
           "id"},
          {"notes", "CREATE TABLE IF NOT EXISTS notes(note text)", {{"note", "text"}}, ""}};
}

class DataBaseFileTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return _sandbox.path("Documents/Caches/test.db"); }

  // The path function captures the fixture, so a store must not outlive the test that made it.
  DataBaseFile make(int version = 1) {
    return DataBaseFile([this] { return file(); }, layout(), version);
  }

  // The raw connection ends with this helper, so the store under test meets a file left on disk. A
  // failed ASSERT leaves only the helper, not the calling test.
  void prepareOld(std::string_view statements) {
    foundation::Database old(file());
    ASSERT_TRUE(old.open());
    ASSERT_TRUE(old.executeStatements(statements)) << old.lastErrorMessage();
  }

  // Flattens each row to one string: the values 5, a and null become 5|a|NULL.
  std::vector<std::string> rows(DataBaseFile& store, const std::string& sql) {
    std::vector<std::string> out;
    store.query(sql, {}, [&](const ResultSet& row) {
      std::string line;
      for (int i = 0; i < row.columnCount(); ++i) {
        line += (i ? "|" : "") + (row.columnIndexIsNull(i) ? std::string("NULL") : row.stringForColumnIndex(i));
      }
      out.push_back(line);
    });
    return out;
  }

  testsupport::TemporarySandbox _sandbox;
  foundation::DebugLog::Capture _log;
};

TEST_F(DataBaseFileTest, AFreshFileGetsTodaysTablesAndRecordsTheLayout) {
  DataBaseFile store = make();
  EXPECT_FALSE(store.isOpen());
  ASSERT_NE(store.open(), nullptr);
  EXPECT_EQ(store.recordedVersion(), 1);
  EXPECT_TRUE(store.update("INSERT INTO items(id,name) VALUES(?,?)", {5, "a"}));
  EXPECT_FALSE(store.update("INSERT INTO items(id,name) VALUES(?,?)", {5, "b"}));  // the key holds
  // kind is NULL because a fresh table comes from the create statement, which gives it no default.
  EXPECT_EQ(rows(store, "SELECT id,name,kind FROM items"), (std::vector<std::string>{"5|a|NULL"}));
}

TEST_F(DataBaseFileTest, FreshAndOldFilesBothEndInTheWriteAheadLogWithNormalSyncs) {
  // A fresh file is laid out without syncing, then commits as any other:
  // synchronous 1 is NORMAL.
  for (const char* open : {"fresh", "again"}) {
    // The store is destroyed after each pass, so the second pass opens a file that already has its
    // layout.
    DataBaseFile store = make();
    ASSERT_NE(store.open(), nullptr) << open;
    EXPECT_EQ(rows(store, "PRAGMA journal_mode"), (std::vector<std::string>{"wal"})) << open;
    EXPECT_EQ(rows(store, "PRAGMA synchronous"), (std::vector<std::string>{"1"})) << open;
    EXPECT_EQ(store.recordedVersion(), 1) << open;
  }
}

TEST_F(DataBaseFileTest, OpeningMakesTheFolderAndKeepsItOutOfBackups) {
  // Extended attributes carry the mark; some file systems refuse them.
  const bool attributesWork = ::setxattr(_sandbox.home().c_str(), "user.probe", "1", 1, 0) == 0;
  DataBaseFile store = make();
  ASSERT_NE(store.open(), nullptr);
  EXPECT_TRUE(std::filesystem::is_regular_file(file()));
  EXPECT_EQ(foundation::FileManager::isExcludedFromBackup(file().parent_path()), attributesWork);
}

TEST_F(DataBaseFileTest, OldTablesGainColumnsAndKeysKeepingTheNewestRowPerKey) {
  // Old items has text ids, no key and id 1 twice. After opening, the later row, 'second', stands
  // for id 1, and the id 2 inserted below clashes with the old '2'.
  prepareOld(
      "CREATE TABLE items(id text,name text);"
      "INSERT INTO items VALUES('1','first');"
      "INSERT INTO items VALUES('2','other');"
      "INSERT INTO items VALUES('1','second');"
      "CREATE TABLE notes(note text);"
      "INSERT INTO notes VALUES('kept');");
  DataBaseFile store = make();
  ASSERT_NE(store.open(), nullptr);
  EXPECT_EQ(store.recordedVersion(), 1);
  EXPECT_EQ(rows(store, "SELECT id,name,kind FROM items ORDER BY id"),
            (std::vector<std::string>{"1|second|plain", "2|other|plain"}));
  EXPECT_EQ(rows(store, "SELECT note FROM notes"), (std::vector<std::string>{"kept"}));
  EXPECT_FALSE(store.update("INSERT INTO items(id,name) VALUES(?,?)", {2, "again"}));
  // Nothing with withoutKey in its name may be left in the file once the keys are in place.
  EXPECT_EQ(rows(store, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%withoutKey%'"),
            (std::vector<std::string>{"0"}));
}

TEST_F(DataBaseFileTest, AnUpgradeRunsOncePerLayoutVersion) {
  {
    DataBaseFile store = make(1);
    ASSERT_NE(store.open(), nullptr);
  }
  // A table of an older layout appearing after the version was recorded is
  // left alone until the layout version rises.
  prepareOld("DROP TABLE notes; CREATE TABLE notes(other text);");
  {
    DataBaseFile store = make(1);
    ASSERT_NE(store.open(), nullptr);
    // The count tells whether the column exists: 0 here because version 1 was already recorded, 1
    // after the store opens with version 2.
    EXPECT_EQ(rows(store, "SELECT count(*) FROM pragma_table_info('notes') WHERE name='note'"),
              (std::vector<std::string>{"0"}));
  }
  DataBaseFile store = make(2);
  ASSERT_NE(store.open(), nullptr);
  EXPECT_EQ(store.recordedVersion(), 2);
  EXPECT_EQ(rows(store, "SELECT count(*) FROM pragma_table_info('notes') WHERE name='note'"),
            (std::vector<std::string>{"1"}));
  // An upgrade adds its version beside the earlier one instead of replacing it.
  EXPECT_EQ(rows(store, "SELECT version FROM dataBaseVersion ORDER BY version"),
            (std::vector<std::string>{"1", "2"}));
}

TEST_F(DataBaseFileTest, AFailedUpgradeLeavesTheFileAsItWasAndTriesAgain) {
  // A key that cannot become an integer makes the rebuild fail.
  prepareOld(
      "CREATE TABLE items(id text,name text);"
      "INSERT INTO items VALUES('1','one');"
      "INSERT INTO items VALUES('x','bad');"
      "CREATE TABLE notes(other text);");
  {
    DataBaseFile store = make();
    ASSERT_NE(store.open(), nullptr);
    // A recorded version of 0 shows that the upgrade did not complete, yet the store still opens
    // and serves the old rows.
    EXPECT_EQ(store.recordedVersion(), 0);
    EXPECT_EQ(rows(store, "SELECT * FROM items ORDER BY rowid"), (std::vector<std::string>{"1|one", "x|bad"}));
    // The column added to the other table was rolled back with the rest.
    EXPECT_EQ(rows(store, "SELECT count(*) FROM pragma_table_info('notes') WHERE name='note'"),
              (std::vector<std::string>{"0"}));
    EXPECT_FALSE(_log.lines().empty());
  }
  // With the blocking row gone, the same version upgrades at the next opening.
  prepareOld("DELETE FROM items WHERE id='x';");
  DataBaseFile store = make();
  ASSERT_NE(store.open(), nullptr);
  EXPECT_EQ(store.recordedVersion(), 1);
  EXPECT_EQ(rows(store, "SELECT id,name,kind FROM items"), (std::vector<std::string>{"1|one|plain"}));
}

TEST_F(DataBaseFileTest, TransactionsRollBackAndNest) {
  DataBaseFile store = make();
  // The value each lambda returns decides the outcome. The inner transaction succeeds, but its row
  // b disappears too when the outer one fails on the unknown table.
  EXPECT_FALSE(store.transaction([&] {
    return store.update("INSERT INTO notes VALUES(?)", {"a"}) && store.transaction([&] {
             return store.update("INSERT INTO notes VALUES(?)", {"b"});
           }) && store.update("INSERT INTO nowhere VALUES(?)", {"c"});
  }));
  EXPECT_TRUE(rows(store, "SELECT note FROM notes").empty());
  EXPECT_TRUE(store.transaction([&] { return store.update("INSERT INTO notes VALUES(?)", {"d"}); }));
  EXPECT_EQ(rows(store, "SELECT note FROM notes"), (std::vector<std::string>{"d"}));
}

TEST_F(DataBaseFileTest, AFileThatCannotOpenFailsQuietlyEveryTime) {
  std::filesystem::create_directories(file());  // a folder where the file should be
  DataBaseFile store = make();
  _log.clear();
  EXPECT_EQ(store.open(), nullptr);
  EXPECT_FALSE(store.update("INSERT INTO notes VALUES(?)", {"a"}));
  bool called = false;
  EXPECT_FALSE(store.query("SELECT * FROM notes", {}, [&](const ResultSet&) { called = true; }));
  EXPECT_FALSE(called);
  // The log was cleared after the store was made, so these lines come from the three failed calls
  // above.
  EXPECT_GE(_log.lines().size(), 2u);
}

TEST_F(DataBaseFileTest, RowValuesAsTheTablesKeepThem) {
  // Numbers become text, while null stays null instead of turning into an empty string.
  EXPECT_EQ(DataBaseFile::textOrNull(Value(12)), "12");
  EXPECT_EQ(DataBaseFile::textOrNull(Value(1.5)), "1.5");
  EXPECT_EQ(DataBaseFile::textOrNull(Value("x")), "x");
  EXPECT_TRUE(DataBaseFile::textOrNull(Value()).is_null());

  DataBaseFile store = make();
  Value row;
  store.query("SELECT 'a' AS one, NULL AS two", {}, [&](const ResultSet& r) {
    // Each pair maps an output key to a column name. A column absent from the result gives null,
    // just as a NULL value does.
    row = DataBaseFile::rowDictionary(r, {{"first", "one"}, {"second", "two"}, {"missing", "three"}});
  });
  EXPECT_EQ(row, Value({{"first", "a"}, {"second", nullptr}, {"missing", nullptr}}));
}

}  // namespace

namespace {

// A file named by the home folder follows the home: rows written under one
// home are not read under the next (a test's home, or a user's after a reset).
TEST(DataBaseFileHomeTest, AChangedHomeOpensTheNewHomesFile) {
  testsupport::TemporarySandbox first;
  testsupport::TemporarySandbox second;
  std::filesystem::path home = first.path("a.db");
  DataBaseFile store([&home] { return home; }, layout(), 1);
  ASSERT_TRUE(store.update("INSERT INTO notes(note) VALUES(?)", {Value("first home")}));

  // The path function holds home by reference, so this assignment alone redirects the store, which
  // is not closed in between.
  home = second.path("b.db");
  int count = 0;
  store.query("SELECT note FROM notes", {}, [&](const ResultSet&) { ++count; });
  EXPECT_EQ(count, 0);
  EXPECT_EQ(store.path(), home);
  EXPECT_TRUE(std::filesystem::exists(home));
}

}  // namespace
