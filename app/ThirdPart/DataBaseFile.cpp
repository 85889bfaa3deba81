/*
 * Runs SQL against one SQLite file that is opened lazily: update, updateWithBlob, query and
 * transaction each take the lock and go through open(), so no caller has to open first. A first
 * opening creates the tables and then runs the layout migration, which itself uses the same
 * statement methods and therefore re-enters open() while it is still at work. The _opening flag
 * and the recursive mutex make that re-entry possible. The static helpers at the end convert
 * between reply values, SQL text and row dictionaries.
 */
#include "app/ThirdPart/DataBaseFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/foundation/Database.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/ResultSet.h"
#include "platform/foundation/RunLoop.h"

using foundation::Database;
using foundation::ResultSet;
using foundation::Value;

namespace {

// Holds one row per layout version reached; the highest one counts as the file's version.
constexpr std::string_view kVersionTable =
    "CREATE TABLE IF NOT EXISTS dataBaseVersion(version INTEGER PRIMARY KEY,time text)";

// SQLite treats column names as case-insensitive, so "BookID" and "bookid" must match here. The
// casts matter because std::tolower is undefined for negative char values.
bool sameName(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

DataBaseFile::DataBaseFile(PathProvider path, std::vector<TableLayout> tables, int layoutVersion)
    : _pathProvider(std::move(path)), _tables(std::move(tables)), _layoutVersion(layoutVersion) {}

// Defined here, where Database is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
DataBaseFile::~DataBaseFile() = default;

bool DataBaseFile::isOpen() const {
  std::lock_guard lock(_mutex);
  return _database && _database->isOpen();
}

std::filesystem::path DataBaseFile::path() const {
  std::lock_guard lock(_mutex);
  return _database ? _database->databasePath() : _pathProvider();
}

// Three cases: an open file at the current path is returned as is, one whose path has changed is
// dropped and opened anew, and a closed one is opened. During preparation the path is not
// compared, so the migration keeps working on the file it started with.
Database* DataBaseFile::open() {
  std::lock_guard lock(_mutex);
  if (isOpen()) {
    // A home folder changed since the opening: the file of the new home is the one to use.
    if (_opening || _database->databasePath() == _pathProvider()) return _database.get();
    _database.reset();
  }
  // Reached when a nested call arrives while no database is open yet; answering null stops open()
  // from recursing without end.
  if (_opening) {
    return nullptr;
  }
  _opening = true;
  const std::filesystem::path file = _pathProvider();
  if (file.has_parent_path()) {
    foundation::FileManager::createDirectory(file.parent_path());
    foundation::FileManager::setExcludedFromBackup(file.parent_path(), true);
  }
  std::error_code error;
  // Must be worked out before Database opens the path, because opening may create the file. An
  // empty file counts as fresh too. If the size cannot be read, file_size answers the largest
  // value, not 0, so the file is treated as holding data.
  const bool fresh = !std::filesystem::exists(file, error) || std::filesystem::file_size(file, error) == 0;
  auto database = std::make_unique<Database>(file);
  if (!database->open()) {
    foundation::debugLog("cannot open " + file.filename().string() + ": " + database->lastErrorMessage());
    _opening = false;
    return nullptr;
  }
  // Has to be set before prepareTables: the migration's statements call open() again and must find
  // this database there.
  _database = std::move(database);
  // The result is not needed here: a failed table or migration is logged, and the file stays
  // usable for the tables that do work.
  prepareTables(*_database, fresh);
  _opening = false;
  return _database.get();
}

void DataBaseFile::close() {
  std::lock_guard lock(_mutex);
  if (_database) {
    _database->close();
    _database.reset();
  }
}

bool DataBaseFile::prepareTables(Database& database, bool fresh) {
  // A file made just now holds nothing to lose: it is laid out without
  // waiting for the disk (which would hold the start-up back), and its first
  // checkpoint syncs it.
  database.executeStatements(fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
  // Readers never wait for the writer, and a commit needs no sync of its own:
  // an app crash loses nothing committed, a power cut at most the last
  // commits, never the file.
  if (auto mode = database.executeQuery("PRAGMA journal_mode=WAL")) {
    while (mode->next()) {
    }
  }
  bool ready = database.executeStatements(kVersionTable);
  if (!ready) {
    foundation::debugLog("dataBaseVersion: " + database.lastErrorMessage());
  }
  // One failing table does not stop the others from being created. This loop must precede
  // migrate(), whose ALTER TABLE steps need every table to exist.
  for (const TableLayout& table : _tables) {
    if (!database.executeStatements(table.createStatement)) {
      foundation::debugLog(table.name + ": " + database.lastErrorMessage());
      ready = false;
    }
  }
  const bool migrated = migrate();
  // Puts back the normal setting once the first layout is written, so later commits do not run
  // with syncing off.
  if (fresh) {
    database.executeStatements("PRAGMA synchronous=NORMAL");
  }
  return migrated && ready;
}

int DataBaseFile::recordedVersion() {
  std::lock_guard lock(_mutex);
  int version = 0;
  // max() over an empty table still yields one row, holding NULL, which reads as 0.
  query("SELECT max(version) AS version FROM dataBaseVersion", {},
        [&](const ResultSet& row) { version = row.intForColumn("version"); });
  return version;
}

// When the file is closed, open() already migrates it through prepareTables, and the version check
// below then normally finds nothing left to do.
bool DataBaseFile::migrate() {
  std::lock_guard lock(_mutex);
  Database* database = _database.get();
  if (!isOpen()) {
    database = open();
  }
  if (database == nullptr) {
    return false;
  }
  const int recorded = recordedVersion();
  // A file recorded at a higher version is left alone as well: with 5 recorded and a layout of 4,
  // nothing runs.
  if (recorded >= _layoutVersion) {
    return true;
  }
  const bool migrated = transaction([&] {
    // The version row is written in the same transaction as the table changes, so a version is
    // never recorded for a half-finished upgrade. In a fresh file the tables already fit, and just
    // the version row is added.
    for (const TableLayout& table : _tables) {
      if (!upgradeTable(*database, table)) {
        return false;
      }
    }
    const auto now = static_cast<std::int64_t>(foundation::RunLoop::main().now());
    return update("INSERT OR REPLACE INTO dataBaseVersion(version,time) VALUES(?,?)",
                  {_layoutVersion, std::to_string(now)});
  });
  foundation::debugLog(path().filename().string() + (migrated ? " moved" : " could not move") +
                       " from layout " + std::to_string(recorded) + " to " + std::to_string(_layoutVersion));
  return migrated;
}

// Missing columns are added before the key check, because the rebuild selects every column of the
// layout from the old table.
bool DataBaseFile::upgradeTable(Database& database, const TableLayout& table) {
  for (const auto& [column, declaration] : table.columns) {
    if (!database.columnExists(table.name, column)) {
      // Names and declarations are the app's own constants, never values.
      if (!update("ALTER TABLE " + table.name + " ADD COLUMN " + column + " " + declaration)) {
        return false;
      }
    }
  }
  if (!table.keyColumn.empty() && !hasKey(database, table)) {
    return rebuildWithKey(database, table);
  }
  return true;
}

// A key counts only if the column alone is unique, either as the sole primary key column or
// through a one-column unique index. With PRIMARY KEY(bookid, type), pk is 1 and 2, keyColumns
// becomes 2, and bookid alone is not accepted.
bool DataBaseFile::hasKey(Database& /*database*/, const TableLayout& table) {
  int keyColumns = 0;
  bool keyIsOurs = false;
  query("SELECT name, pk FROM pragma_table_info(?)", {table.name}, [&](const ResultSet& row) {
    if (row.intForColumn("pk") > 0) {
      ++keyColumns;
      keyIsOurs = keyIsOurs || sameName(row.stringForColumn("name"), table.keyColumn);
    }
  });
  if (keyColumns == 1 && keyIsOurs) {
    return true;
  }
  std::vector<std::string> uniqueIndexes;
  query("SELECT name, \"unique\" AS isUnique FROM pragma_index_list(?)", {table.name},
        [&](const ResultSet& row) {
          if (row.intForColumn("isUnique") != 0) {
            uniqueIndexes.push_back(row.stringForColumn("name"));
          }
        });
  for (const std::string& index : uniqueIndexes) {
    std::vector<std::string> columns;
    query("SELECT name FROM pragma_index_info(?)", {index},
          [&](const ResultSet& row) { columns.push_back(row.stringForColumn("name")); });
    if (columns.size() == 1 && sameName(columns.front(), table.keyColumn)) {
      return true;
    }
  }
  return false;
}

// The rename has to come before the create statement, whose IF NOT EXISTS would otherwise do
// nothing. If rows 1 and 4 share a key, row 4 is copied later and replaces row 1. Columns outside
// the layout are not carried over. Each step runs only if the previous one succeeded, and the
// caller's transaction undoes a partial rebuild.
bool DataBaseFile::rebuildWithKey(Database& /*database*/, const TableLayout& table) {
  const std::string old = table.name + "_withoutKey";
  std::string columns;
  for (const auto& column : table.columns) {
    columns += (columns.empty() ? "" : ",") + column.first;
  }
  // Later rows replace earlier ones of the same key, so the newest stays.
  return update("DROP TABLE IF EXISTS " + old) && update("ALTER TABLE " + table.name + " RENAME TO " + old) &&
         update(table.createStatement) &&
         update("INSERT OR REPLACE INTO " + table.name + "(" + columns + ") SELECT " + columns + " FROM " + old +
                " ORDER BY rowid") &&
         update("DROP TABLE " + old);
}

bool DataBaseFile::update(std::string_view sql, const std::vector<Value>& arguments,
                          std::source_location location) {
  std::lock_guard lock(_mutex);
  Database* database = open();
  if (database == nullptr) {
    return false;
  }
  if (!database->executeUpdate(sql, arguments)) {
    logFailure(std::string(sql) + ": " + database->lastErrorMessage(), location);
    return false;
  }
  return true;
}

bool DataBaseFile::updateWithBlob(std::string_view sql, const std::vector<Value>& arguments, std::string_view blob,
                                  std::source_location location) {
  std::lock_guard lock(_mutex);
  Database* database = open();
  if (database == nullptr) {
    return false;
  }
  if (!database->executeUpdateWithBlob(sql, arguments, blob)) {
    logFailure(std::string(sql) + ": " + database->lastErrorMessage(), location);
    return false;
  }
  return true;
}

// The reader runs with the lock held; it may call back into this object from the same thread,
// since the mutex is recursive.
bool DataBaseFile::query(std::string_view sql, const std::vector<Value>& arguments, const RowReader& reader,
                         std::source_location location) {
  std::lock_guard lock(_mutex);
  Database* database = open();
  if (database == nullptr) {
    return false;
  }
  std::unique_ptr<ResultSet> rows = database->executeQuery(sql, arguments);
  if (!rows) {
    logFailure(std::string(sql) + ": " + database->lastErrorMessage(), location);
    return false;
  }
  while (rows->next()) {
    reader(*rows);
  }
  // The loop also ends when a step fails, so the error code tells that apart from the last row.
  // Rows already handed to the reader are not taken back.
  if (rows->lastErrorCode() != 0) {
    logFailure(std::string(sql) + ": " + rows->lastErrorMessage(), location);
    return false;
  }
  return true;
}

bool DataBaseFile::transaction(const std::function<bool()>& body, std::source_location location) {
  std::lock_guard lock(_mutex);
  Database* database = open();
  if (database == nullptr) {
    return false;
  }
  // A nested call neither commits nor rolls back. Its false answer must be passed on by the outer
  // body, or the outer transaction commits what was done so far.
  if (database->isInTransaction()) {
    return body();
  }
  Database::Transaction transaction(*database);
  if (!transaction.isActive()) {
    logFailure("BEGIN: " + database->lastErrorMessage(), location);
    return false;
  }
  if (!body()) {
    transaction.rollback();
    return false;
  }
  if (!transaction.commit()) {
    logFailure("COMMIT: " + database->lastErrorMessage(), location);
    return false;
  }
  return true;
}

// Does not open the file, unlike the statement methods; a closed one answers 0.
int DataBaseFile::changes() const {
  std::lock_guard lock(_mutex);
  return _database ? _database->changes() : 0;
}

// Logs the file name without its folder, together with the place in the code that issued the
// statement.
void DataBaseFile::logFailure(std::string_view what, std::source_location location) const {
  foundation::debugLog(location, path().filename().string() + " " + std::string(what));
}

// Arrays and objects are stored as their JSON text; the number 12 becomes "12".
Value DataBaseFile::textOrNull(const Value& value) {
  if (value.is_string() || value.is_null()) {
    return value;
  }
  if (value.is_number() || value.is_boolean()) {
    return foundation::stringValue(value);
  }
  return foundation::writeJSON(value);
}

// NULL is checked first so that it stays distinct from empty text.
Value DataBaseFile::columnText(const ResultSet& row, std::string_view column) {
  if (row.columnIsNull(column)) {
    return nullptr;
  }
  return row.stringForColumn(column);
}

// A NULL column still gets its key, so callers can rely on each requested key being present.
Value DataBaseFile::rowDictionary(const ResultSet& row,
                                  std::initializer_list<std::pair<std::string_view, std::string_view>> keysAndColumns) {
  Value dictionary = Value::object();
  for (const auto& [key, column] : keysAndColumns) {
    dictionary[std::string(key)] = columnText(row, column);
  }
  return dictionary;
}
