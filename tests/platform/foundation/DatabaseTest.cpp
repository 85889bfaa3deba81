/*
 * Runs the SQLite wrapper against a real file in a fresh temporary folder, with a small schema
 * made before each fixture test. Most tests write through executeUpdate and read back through a
 * result set, checking values, error codes and row counts. The later ones concern lifetime: result
 * sets that outlive their database, locks seen from a second connection, and prepared statements
 * kept per SQL text and used again. One separate test opens a database in memory and needs no
 * folder.
 */
#include "platform/foundation/Database.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <gtest/gtest.h>

namespace foundation {
namespace {

namespace fs = std::filesystem;

// Gives each test its own database file, so that tests cannot see each other's rows or locks. The
// schema's constraints are used by the tests: title is NOT NULL and UNIQUE, which makes inserts
// fail on demand.
class DatabaseTest : public ::testing::Test {
 protected:
  // The ASSERT macros end SetUp at the first failure, and GoogleTest then skips the test body, so
  // tests may use _database without checking it.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "DatabaseTest-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp replaces the X's in the string itself, so the folder's name can be taken from
    // pattern only after the call.
    _root = pattern;
    // Neither Library nor db exists yet; open() has to create both.
    _path = _root / "Library" / "db" / "books.sqlite";
    _database = std::make_unique<Database>(_path);
    ASSERT_TRUE(_database->open()) << _database->lastErrorMessage();
    ASSERT_TRUE(_database->executeStatements(
        "CREATE TABLE book (id INTEGER PRIMARY KEY, title TEXT NOT NULL UNIQUE, words INTEGER, "
        "score REAL, cover BLOB, finished INTEGER);"
        "CREATE TABLE shelf (name TEXT);"));
  }
  // The database goes first so that its file is no longer held open when the folder is removed.
  void TearDown() override {
    _database.reset();
    fs::remove_all(_root);
  }

  // Returns -1 when the query fails, so a broken query cannot pass for an empty table.
  int countBooks() {
    auto rows = _database->executeQuery("SELECT count(*) AS n FROM book");
    return rows && rows->next() ? rows->intForColumn("n") : -1;
  }

  fs::path _root;
  fs::path _path;
  // Held by pointer so that a test can destroy the database early, as ResultSetOutlivesClose does.
  std::unique_ptr<Database> _database;
};

TEST_F(DatabaseTest, OpenCreatesFoldersAndPersists) {
  EXPECT_TRUE(fs::exists(_path));
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"Kept"}));
  _database->close();
  EXPECT_FALSE(_database->isOpen());
  // A second object on the same path has nothing in memory from the first, so finding the row
  // proves that it reached the file.
  Database reopened(_path);
  ASSERT_TRUE(reopened.open());
  auto rows = reopened.executeQuery("SELECT title FROM book");
  ASSERT_TRUE(rows && rows->next());
  EXPECT_EQ(rows->stringForColumn("title"), "Kept");
}

TEST_F(DatabaseTest, BindsEveryArgumentKind) {
  // Holds a zero and bytes above 0x7f, which would be cut or changed if the blob were handled as
  // text.
  const std::vector<std::uint8_t> cover{0x89, 'P', 0, 'N', 0xff};
  ASSERT_TRUE(_database->executeUpdate(
      "INSERT INTO book (title, words, score, cover, finished) VALUES (?, ?, ?, ?, ?)",
      {"三体", std::int64_t{1} << 40, 4.75, Value::binary(cover), true}));
  ASSERT_TRUE(_database->executeUpdate(
      "INSERT INTO book (title, words, score, cover, finished) VALUES (?, ?, ?, ?, ?)",
      {"Empty", nullptr, nullptr, Value::binary({}), false}));

  auto rows = _database->executeQuery("SELECT * FROM book ORDER BY id");
  ASSERT_TRUE(rows);
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->stringForColumn("title"), "三体");
  // 2 to the power 40 does not fit in 32 bits, so a narrowing anywhere between bind and read would
  // show.
  EXPECT_EQ(rows->longLongIntForColumn("words"), std::int64_t{1} << 40);
  EXPECT_DOUBLE_EQ(rows->doubleForColumn("score"), 4.75);
  EXPECT_EQ(rows->dataForColumn("cover"), cover);
  EXPECT_TRUE(rows->boolForColumn("finished"));
  EXPECT_FALSE(rows->columnIsNull("score"));
  // The dictionary takes its types from the stored values: the id stays an integer and the cover
  // stays binary instead of turning into text.
  const Value row = rows->resultDictionary();
  EXPECT_TRUE(row["id"].is_number_integer());
  EXPECT_EQ(row["title"], "三体");
  EXPECT_EQ(row["score"], 4.75);
  EXPECT_EQ(row["cover"], Value::binary(cover));

  ASSERT_TRUE(rows->next());
  EXPECT_TRUE(rows->columnIsNull("words"));
  // NULL reads as 0 or as empty text through the typed getters, so callers who must tell NULL from
  // a real 0 have to ask columnIsNull or valueForColumn.
  EXPECT_EQ(rows->intForColumn("words"), 0);
  EXPECT_EQ(rows->stringForColumn("score"), "");
  EXPECT_FALSE(rows->columnIsNull("cover"));  // an empty blob is not NULL
  EXPECT_TRUE(rows->dataForColumn("cover").empty());
  EXPECT_FALSE(rows->boolForColumn("finished"));
  EXPECT_TRUE(rows->valueForColumn("words").is_null());
  EXPECT_FALSE(rows->next());
}

TEST_F(DatabaseTest, ABlobBoundInPlaceGoesLastAndStaysABlob) {
  // Six bytes with a zero in the fourth place; the explicit length keeps the two bytes after it.
  const std::string cover("\x89PN\0G\xff", 6);
  ASSERT_TRUE(_database->executeUpdateWithBlob("INSERT INTO book (title, words, cover) VALUES (?, ?, ?)",
                                               {"三体", 7}, cover));
  ASSERT_TRUE(_database->executeUpdateWithBlob("INSERT INTO book (title, cover) VALUES (?, ?)", {"Empty"}, ""));
  // The count includes the blob; nothing is written when it does not match.
  EXPECT_FALSE(_database->executeUpdateWithBlob("INSERT INTO book (title) VALUES (?)", {"Extra"}, cover));
  // Two parameters are supplied, the title and the blob, but the statement has one. The refusal
  // must leave a message, and the rows read below show that "Extra" was not stored.
  EXPECT_FALSE(_database->lastErrorMessage().empty());

  // typeof reports the storage class SQLite kept, which tells a blob from text holding the same
  // bytes.
  auto rows = _database->executeQuery("SELECT title, words, cover, typeof(cover) AS kind FROM book ORDER BY id");
  ASSERT_TRUE(rows && rows->next());
  EXPECT_EQ(rows->stringForColumn("title"), "三体");
  EXPECT_EQ(rows->intForColumn("words"), 7);
  const std::vector<std::uint8_t> bytes = rows->dataForColumn("cover");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), cover);
  EXPECT_EQ(rows->stringForColumn("kind"), "blob");
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->stringForColumn("kind"), "blob") << "an empty blob is not NULL";
  EXPECT_FALSE(rows->next());
}

TEST_F(DatabaseTest, InjectionTextIsStoredVerbatim) {
  // Bound values are data, not SQL, so quotes, semicolons and a lone question mark must come back
  // unchanged. The last entry needs its length, 10, to keep what follows the zero.
  const std::string hostile[] = {
      "Robert'); DROP TABLE book;--",
      "' OR '1'='1",
      "\"; DELETE FROM shelf; --",
      "?",
      std::string("nul\0inside", 10),
  };
  for (const std::string& title : hostile) {
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {title}))
        << _database->lastErrorMessage();
  }
  EXPECT_TRUE(_database->tableExists("book"));
  EXPECT_EQ(countBooks(), 5);
  for (const std::string& title : hostile) {
    // Binding the same text in the WHERE clause must find exactly its own row. With "' OR '1'='1"
    // pasted into the SQL, all five rows would match.
    auto rows = _database->executeQuery("SELECT title FROM book WHERE title = ?", {title});
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->stringForColumn("title"), title);
    EXPECT_FALSE(rows->next());
  }
}

TEST_F(DatabaseTest, ReportsErrors) {
  struct Case {
    const char* label;
    std::string sql;
    std::vector<Value> arguments;
    int code;
    std::string messagePart;
  };
  // A wrong number of arguments is an error in both directions, reported as SQLITE_RANGE; missing
  // ones are not filled in with NULL. An array has no SQLite type and gives SQLITE_MISMATCH.
  const Case cases[] = {
      {"syntax", "INSRT INTO book VALUES (1)", {}, SQLITE_ERROR, "syntax error"},
      {"missing table", "SELECT * FROM missing_table", {}, SQLITE_ERROR, "no such table"},
      {"too few arguments", "INSERT INTO book (title, words) VALUES (?, ?)", {"a"}, SQLITE_RANGE, "arguments"},
      {"too many arguments", "INSERT INTO book (title) VALUES (?)", {"a", 1}, SQLITE_RANGE, "arguments"},
      {"array argument", "INSERT INTO book (title) VALUES (?)", {Value::array({1, 2})}, SQLITE_MISMATCH, "array"},
      {"not null", "INSERT INTO book (title) VALUES (?)", {nullptr}, SQLITE_CONSTRAINT, "NOT NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(_database->executeUpdate(c.sql, c.arguments));
    // The codes are SQLite's primary ones: a NOT NULL failure gives SQLITE_CONSTRAINT, not the
    // extended code for that constraint.
    EXPECT_EQ(_database->lastErrorCode(), c.code);
    EXPECT_NE(_database->lastErrorMessage().find(c.messagePart), std::string::npos)
        << _database->lastErrorMessage();
    EXPECT_TRUE(_database->hadError());
    // A success clears the error.
    EXPECT_TRUE(_database->executeUpdate("SELECT 1"));
    EXPECT_EQ(_database->lastErrorCode(), 0);
  }
  // A failed query gives a null pointer, while a query that matches nothing gives a result set
  // whose first next() is false. Callers must check the pointer before reading.
  EXPECT_EQ(_database->executeQuery("SELECT * FROM missing_table"), nullptr);
  EXPECT_EQ(_database->lastErrorCode(), SQLITE_ERROR);
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"once"}));
  EXPECT_FALSE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"once"}));
  EXPECT_EQ(_database->lastErrorCode(), SQLITE_CONSTRAINT);
  _database->close();
  // After close() a query fails with SQLITE_MISUSE and a null result; it does not open the file
  // again.
  EXPECT_EQ(_database->executeQuery("SELECT 1"), nullptr);
  EXPECT_EQ(_database->lastErrorCode(), SQLITE_MISUSE);
}

TEST_F(DatabaseTest, RowIdsAndChanges) {
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title, words) VALUES (?, ?)", {"a", 1}));
  EXPECT_EQ(_database->lastInsertRowId(), 1);
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title, words) VALUES (?, ?)", {"b", 1}));
  EXPECT_EQ(_database->lastInsertRowId(), 2);
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title, words) VALUES (?, ?)", {"c", 2}));
  ASSERT_TRUE(_database->executeUpdate("UPDATE book SET score = ? WHERE words = ?", {9.5, 1}));
  // Rows a and b have words = 1, so two rows change; c has 2 and is left alone.
  EXPECT_EQ(_database->changes(), 2);
  ASSERT_TRUE(_database->executeUpdate("DELETE FROM book WHERE words = ?", {7}));
  // A DELETE that matches nothing sets the count to 0 instead of leaving the 2 from the UPDATE.
  EXPECT_EQ(_database->changes(), 0);
}

TEST_F(DatabaseTest, TablesAndColumnsExist) {
  struct Case {
    std::string table;
    std::string column;
    bool tableExists;
    bool columnExists;
  };
  // Names match without regard to case, as in SQLite, and a name holding a quote is just a name
  // that is not found. The two answers are separate: sqlite_master has columns although
  // tableExists leaves it out.
  const Case cases[] = {
      {"book", "title", true, true},
      {"BOOK", "Title", true, true},
      {"book", "missing", true, false},
      {"shelf", "title", true, false},
      {"nothing", "title", false, false},
      {"book'; DROP TABLE book; --", "title", false, false},
      {"sqlite_master", "name", false, true},  // a table, though not one of ours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table + "." + c.column);
    EXPECT_EQ(_database->tableExists(c.table), c.tableExists);
    EXPECT_EQ(_database->columnExists(c.table, c.column), c.columnExists);
  }
  EXPECT_TRUE(_database->tableExists("book"));
  ASSERT_TRUE(_database->executeUpdate("ALTER TABLE book ADD COLUMN chapter INTEGER"));
  // The columns of book were already looked up in the loop, so an answer remembered from before
  // the ALTER would miss this one.
  EXPECT_TRUE(_database->columnExists("book", "chapter"));
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack) {
  ASSERT_TRUE(_database->beginTransaction());
  EXPECT_TRUE(_database->isInTransaction());
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"undone"}));
  // A connection sees its own uncommitted rows, so the count is 1 here and falls back to 0 after
  // the rollback.
  EXPECT_EQ(countBooks(), 1);
  ASSERT_TRUE(_database->rollback());
  EXPECT_FALSE(_database->isInTransaction());
  EXPECT_EQ(countBooks(), 0);

  ASSERT_TRUE(_database->beginDeferredTransaction());
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"kept"}));
  ASSERT_TRUE(_database->commit());
  EXPECT_EQ(countBooks(), 1);
  EXPECT_FALSE(_database->commit());  // nothing to commit
}

TEST_F(DatabaseTest, ScopedTransactionRollsBackUnlessCommitted) {
  {
    // The inner braces matter: the transaction must be destroyed before the count that follows,
    // because its destructor does the rollback.
    Database::Transaction transaction(*_database);
    ASSERT_TRUE(transaction.isActive());
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"a"}));
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"b"}));
    // Leaving early, as on an error, undoes both.
  }
  EXPECT_EQ(countBooks(), 0);
  {
    Database::Transaction transaction(*_database);
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"a"}));
    EXPECT_TRUE(transaction.commit());
    EXPECT_FALSE(transaction.isActive());
    // Once committed, the object is spent: a second commit returns false, and the destructor must
    // not undo the row, as the count of 1 after the block shows.
    EXPECT_FALSE(transaction.commit());
  }
  EXPECT_EQ(countBooks(), 1);
  {
    Database::Transaction transaction(*_database);
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"b"}));
    EXPECT_TRUE(transaction.rollback());
  }
  // Still the single row from the block before: "b" was rolled back explicitly and the destructor
  // had nothing left to do.
  EXPECT_EQ(countBooks(), 1);
  EXPECT_FALSE(_database->isInTransaction());
}

TEST_F(DatabaseTest, BusyTimeoutAndSecondConnection) {
  Database other(_path);
  ASSERT_TRUE(other.open());
  // Without this the other connection could wait for the lock, and since this same thread holds
  // it, the wait could only run out.
  other.setBusyTimeout(std::chrono::milliseconds(0));
  ASSERT_TRUE(_database->beginTransaction());
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"pending"}));
  // The write lock is held: with no wait the other connection fails at once.
  EXPECT_FALSE(other.beginTransaction());
  // Failing at the start shows that beginTransaction takes the write lock at once. A deferred
  // start would succeed here and meet the lock only at its first write.
  EXPECT_EQ(other.lastErrorCode(), SQLITE_BUSY);
  ASSERT_TRUE(_database->commit());
  EXPECT_TRUE(other.executeUpdate("INSERT INTO book (title) VALUES (?)", {"after"}));
  EXPECT_EQ(countBooks(), 2);
}

TEST_F(DatabaseTest, ResultSetReadsColumnsByName) {
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title, words) VALUES (?, ?)",
                                         {"t" + std::to_string(i), i * 100}));
  }
  // The rows have 100, 200 and 300 words, so the bound 150 leaves t2 and t3. The alias "Name"
  // replaces the column's own name.
  auto rows = _database->executeQuery("SELECT title AS Name, words FROM book WHERE words > ? ORDER BY words",
                                      {150});
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->columnCount(), 2);
  EXPECT_EQ(rows->columnName(0), "Name");
  EXPECT_EQ(rows->columnIndex("NAME"), 0);
  EXPECT_EQ(rows->columnIndex("missing"), -1);
  std::vector<std::string> names;
  while (rows->next()) {
    names.push_back(rows->stringForColumn("name"));
    // An unknown column reads as NULL and empty text rather than failing, so a misspelt name goes
    // unnoticed unless columnIndex is checked for -1.
    EXPECT_EQ(rows->stringForColumn("missing"), "");
    EXPECT_TRUE(rows->columnIsNull("missing"));
    // Lookups ignore case, but the dictionary's keys keep the spelling of the query: "Name", not
    // "name".
    EXPECT_EQ(rows->resultDictionary(), (Value{{"Name", names.back()}, {"words", rows->intForColumn("WORDS")}}));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"t2", "t3"}));
  EXPECT_EQ(rows->lastErrorCode(), 0);
  // Asking again after the end must stay false. SQLite itself would start a finished statement
  // over on the next step, so the result set has to remember that it ended.
  EXPECT_FALSE(rows->next());
}

TEST_F(DatabaseTest, ResultSetOutlivesClose) {
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"a"}));
  ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {"b"}));
  auto rows = _database->executeQuery("SELECT title FROM book ORDER BY title");
  // Nothing has been read yet when the database is destroyed, so both rows must still come from
  // the file: the result set has to keep the connection alive until it is done.
  _database.reset();
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->stringForColumn("title"), "a");
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->stringForColumn("title"), "b");
  EXPECT_FALSE(rows->next());
}

// Statements are kept per SQL text; these check that reusing one never
// disturbs a result set still reading, nor leaves a read or a value behind.
TEST_F(DatabaseTest, TheSameQueryNestedReadsIndependently) {
  for (const char* title : {"a", "b", "c"}) {
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {title}));
  }
  // Both levels use this one string, so they ask for the same kept statement while the outer set
  // is still reading from it.
  const std::string sql = "SELECT title FROM book WHERE title >= ? ORDER BY title";
  auto outer = _database->executeQuery(sql, {"a"});
  ASSERT_TRUE(outer && outer->next());
  EXPECT_EQ(outer->stringForColumn("title"), "a");
  std::vector<std::string> inner;
  // The first pass runs while the outer set is on "a"; the second repeats the query after an inner
  // set has ended, so a statement handed back must start from its first row again.
  for (int pass = 0; pass < 2; ++pass) {
    auto rows = _database->executeQuery(sql, {"b"});
    while (rows && rows->next()) inner.push_back(rows->stringForColumn("title"));
  }
  EXPECT_EQ(inner, (std::vector<std::string>{"b", "c", "b", "c"}));
  // The outer set goes on from "a" to "b". Had the inner query shared its statement, the position
  // and the bound "a" would have been lost.
  ASSERT_TRUE(outer->next());
  EXPECT_EQ(outer->stringForColumn("title"), "b");
  ASSERT_TRUE(outer->next());
  EXPECT_EQ(outer->stringForColumn("title"), "c");
  EXPECT_FALSE(outer->next());
  // Once the outer set ended, its statement answers the next use from the start.
  auto again = _database->executeQuery(sql, {"c"});
  ASSERT_TRUE(again && again->next());
  EXPECT_EQ(again->stringForColumn("title"), "c");
  EXPECT_FALSE(again->next());
}

TEST_F(DatabaseTest, AResultSetEndedEarlyReleasesItsRead) {
  // Two rows are needed: after the first next() one is still to come, so the statement is in the
  // middle of its read and holds its lock.
  for (const char* title : {"a", "b"}) {
    ASSERT_TRUE(_database->executeUpdate("INSERT INTO book (title) VALUES (?)", {title}));
  }
  Database other(_path);
  ASSERT_TRUE(other.open());
  other.setBusyTimeout(std::chrono::milliseconds(0));
  const std::string sql = "SELECT title FROM book ORDER BY title";
  // Both ways of ending a set early are tried, since a statement kept for reuse must be reset in
  // either case; otherwise the lock would outlast the set.
  for (bool closeExplicitly : {true, false}) {
    SCOPED_TRACE(closeExplicitly ? "closed" : "destroyed");
    auto rows = _database->executeQuery(sql);
    ASSERT_TRUE(rows && rows->next());
    // A read in progress keeps writers from committing.
    EXPECT_FALSE(other.executeUpdate("INSERT INTO shelf (name) VALUES (?)", {"blocked"}));
    EXPECT_EQ(other.lastErrorCode(), SQLITE_BUSY);
    if (closeExplicitly) {
      rows->close();
    } else {
      rows.reset();
    }
    EXPECT_TRUE(other.executeUpdate("INSERT INTO shelf (name) VALUES (?)", {"written"}))
        << other.lastErrorMessage();
  }
}

TEST_F(DatabaseTest, KeptStatementsStayCorrectAcrossFailuresSchemaChangesAndEviction) {
  const std::string insert = "INSERT INTO book (title, cover) VALUES (?, ?)";
  ASSERT_TRUE(_database->executeUpdate(insert, {"first", Value::binary({1, 2})}));
  // A failed bind and a failed step leave the statement usable.
  EXPECT_FALSE(_database->executeUpdate(insert, {"bad", Value::array()}));
  // The title "first" is already taken, so this one binds well and fails when it runs, unlike the
  // array above, which fails in binding.
  EXPECT_FALSE(_database->executeUpdate(insert, {"first", nullptr}));
  EXPECT_EQ(_database->lastErrorCode(), SQLITE_CONSTRAINT);
  // The same SQL text goes through once more, so whatever the two failures left in the statement
  // must be gone.
  ASSERT_TRUE(_database->executeUpdate(insert, {"second", nullptr}));
  EXPECT_EQ(countBooks(), 2);

  // A new column shows in a statement prepared before it existed.
  auto before = _database->executeQuery("SELECT * FROM book WHERE title = ?", {"first"});
  ASSERT_TRUE(before && before->next());
  EXPECT_EQ(before->columnIndex("shelf"), -1);
  // Ends the read before the table is altered. The query after the ALTER has the same text, so it
  // may get the statement that was prepared with the old columns.
  before.reset();
  ASSERT_TRUE(_database->executeUpdate("ALTER TABLE book ADD COLUMN shelf TEXT DEFAULT 'home'"));
  auto after = _database->executeQuery("SELECT * FROM book WHERE title = ?", {"first"});
  ASSERT_TRUE(after && after->next());
  EXPECT_EQ(after->stringForColumn("shelf"), "home");
  EXPECT_EQ(after->dataForColumn("cover"), (std::vector<std::uint8_t>{1, 2}));
  after.reset();

  // More distinct statements than are kept, while one of the first is read.
  auto reading = _database->executeQuery("SELECT title FROM book ORDER BY title");
  ASSERT_TRUE(reading && reading->next());
  // The number is part of the SQL text, which makes each round a different statement and runs past
  // the cache limit by 8. Making room must not finalize the statement that reading still uses.
  for (std::size_t i = 0; i < Database::kStatementCacheSize + 8; ++i) {
    auto rows = _database->executeQuery("SELECT ? + " + std::to_string(i) + " AS n", {1});
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->longLongIntForColumn("n"), static_cast<std::int64_t>(i) + 1);
  }
  EXPECT_EQ(reading->stringForColumn("title"), "first");
  ASSERT_TRUE(reading->next());
  EXPECT_EQ(reading->stringForColumn("title"), "second");
  EXPECT_FALSE(reading->next());

  // Closing finalizes the kept statements; reopening prepares anew.
  _database->close();
  ASSERT_TRUE(_database->open());
  // countBooks() ran with the same SQL before the close, so a statement left from the old
  // connection would be found here and fail.
  EXPECT_EQ(countBooks(), 2);
}

TEST(DatabaseMemory, OpensInMemory) {
  Database database(":memory:");
  ASSERT_TRUE(database.open());
  EXPECT_TRUE(database.executeUpdate("CREATE TABLE t (x)"));
  EXPECT_TRUE(database.tableExists("t"));
  // The name is SQLite's special one for memory and must not be treated as a path, or a file
  // called ":memory:" would appear in the working folder.
  EXPECT_FALSE(fs::exists(":memory:"));
}

}  // namespace
}  // namespace foundation
