// One SQLite file of the app, opened on first use, with its tables kept in
// today's layout.
//
// Opening makes the folder (kept out of backups) and the file, creates the
// tables that are missing, and brings tables made by an older layout up to
// date once per layout version: columns that are missing are added, and a
// table that lacks its key is rebuilt keeping the newest row of each key. The
// version is recorded in the file (table dataBaseVersion), so the work is not
// done again. The whole upgrade runs in one transaction: when a step fails,
// the file stays as it was and the next opening tries again.
//
// Statements report failures to the debug log with their SQL text (which
// never holds a value: every value is bound) and the SQLite error, and answer
// false; callers go on with an empty result. Multi-statement writes run in a
// transaction, so a failed step loses none of the rows that were there.
//
// The app calls from the main thread; the comic downloader's clean-up also
// runs on a background queue, so one lock serialises every call (a
// transaction holds it until it ends).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace foundation {
class Database;
class ResultSet;
}  // namespace foundation

// A table as the app makes it today.
struct TableLayout {
  std::string name;
  // "CREATE TABLE IF NOT EXISTS ..." in today's layout.
  std::string createStatement;
  // Every column with the declaration it gets when an older table lacks it
  // ("text", "text DEFAULT '0'").
  std::vector<std::pair<std::string, std::string>> columns;
  // The one column that identifies a row, or empty when rows have no key.
  std::string keyColumn;
};

class DataBaseFile {
 public:
  using PathProvider = std::function<std::filesystem::path()>;
  using RowReader = std::function<void(const foundation::ResultSet& row)>;

  // The path is asked for at each opening, so a file under the sandbox
  // follows the home folder that is current then.
  DataBaseFile(PathProvider path, std::vector<TableLayout> tables, int layoutVersion);
  ~DataBaseFile();
  DataBaseFile(const DataBaseFile&) = delete;
  DataBaseFile& operator=(const DataBaseFile&) = delete;

  // Opens the file and prepares its tables unless that is done; nullptr when
  // the file cannot be opened (logged; the next call tries again).
  foundation::Database* open();
  // Closes the file; the next statement opens it again.
  void close();
  bool isOpen() const;
  // The file in use, or the one the next opening will use.
  std::filesystem::path path() const;

  // Brings older tables up to today's layout unless this version is recorded.
  bool migrate();
  // The newest layout version recorded in the file; 0 for none.
  int recordedVersion();
  int layoutVersion() const { return _layoutVersion; }

  // Runs one statement with bound arguments.
  bool update(std::string_view sql, const std::vector<foundation::Value>& arguments = {},
              std::source_location location = std::source_location::current());
  // The same with large bytes bound last, in place (not copied).
  bool updateWithBlob(std::string_view sql, const std::vector<foundation::Value>& arguments, std::string_view blob,
                      std::source_location location = std::source_location::current());
  // Runs a query and hands each row to the reader, in the order SQLite
  // returns them.
  bool query(std::string_view sql, const std::vector<foundation::Value>& arguments, const RowReader& reader,
             std::source_location location = std::source_location::current());
  // Runs body inside one transaction; commits when it answers true, rolls
  // back otherwise. Nested calls join the transaction already open.
  bool transaction(const std::function<bool()>& body,
                   std::source_location location = std::source_location::current());
  // Rows changed by the last write.
  int changes() const;

  // Values as the tables keep them.
  //
  // A text argument; nil (empty) stays empty text.
  static foundation::Value text(std::string_view value) { return foundation::Value(std::string(value)); }
  // A reply value bound as text: numbers and bools by their text form, null
  // as SQL NULL.
  static foundation::Value textOrNull(const foundation::Value& value);
  // A column as text, or the null value for SQL NULL.
  static foundation::Value columnText(const foundation::ResultSet& row, std::string_view column);
  // A dictionary of the row: each key gets its column's text or null.
  static foundation::Value rowDictionary(
      const foundation::ResultSet& row,
      std::initializer_list<std::pair<std::string_view, std::string_view>> keysAndColumns);

 private:
  // fresh: the file was made by this open and holds nothing yet.
  bool prepareTables(foundation::Database& database, bool fresh);
  bool upgradeTable(foundation::Database& database, const TableLayout& table);
  bool hasKey(foundation::Database& database, const TableLayout& table);
  bool rebuildWithKey(foundation::Database& database, const TableLayout& table);
  void logFailure(std::string_view what, std::source_location location) const;

  PathProvider _pathProvider;
  std::vector<TableLayout> _tables;
  int _layoutVersion;
  mutable std::recursive_mutex _mutex;
  std::unique_ptr<foundation::Database> _database;
  bool _opening = false;
};
