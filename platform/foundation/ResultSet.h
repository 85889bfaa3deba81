// The rows of one query, read one at a time.
//
//   auto rows = database.executeQuery("SELECT id, title FROM book WHERE shelf = ?", {shelf});
//   while (rows && rows->next()) { use(rows->intForColumn("id"), rows->stringForColumn("title")); }
//
// Columns are found by name without regard to case. A NULL or a column that
// is not there reads as 0, "" or no bytes; columnIsNull() tells them apart.
// The result set keeps its database connection alive until it ends.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

struct sqlite3_stmt;

namespace foundation {

class ResultSet {
 public:
  // Takes a prepared statement with its arguments bound.
  explicit ResultSet(std::shared_ptr<sqlite3_stmt> statement);
  ~ResultSet();
  ResultSet(const ResultSet&) = delete;
  ResultSet& operator=(const ResultSet&) = delete;

  // Moves to the next row; false after the last row or on an error.
  bool next();
  // Ends the query early, releasing its locks.
  void close();

  int columnCount() const;
  std::string columnName(int index) const;
  // -1 when there is no such column.
  int columnIndex(std::string_view name) const;

  std::string stringForColumn(std::string_view name) const;
  int intForColumn(std::string_view name) const;
  std::int64_t longLongIntForColumn(std::string_view name) const;
  double doubleForColumn(std::string_view name) const;
  bool boolForColumn(std::string_view name) const;  // a non-zero integer
  std::vector<std::uint8_t> dataForColumn(std::string_view name) const;
  // The same bytes where SQLite holds them, without a copy: valid until the
  // next call to next() or close().
  std::string_view bytesForColumn(std::string_view name) const;
  // True for NULL and for a column that is not there.
  bool columnIsNull(std::string_view name) const;
  // The column as a Value: integer, double, text, binary or null.
  Value valueForColumn(std::string_view name) const;

  std::string stringForColumnIndex(int index) const;
  std::int64_t longLongIntForColumnIndex(int index) const;
  double doubleForColumnIndex(int index) const;
  std::vector<std::uint8_t> dataForColumnIndex(int index) const;
  bool columnIndexIsNull(int index) const;
  Value valueForColumnIndex(int index) const;

  // The current row as a dictionary from column name to value.
  Value resultDictionary() const;

  // The error that ended next(), or 0.
  int lastErrorCode() const { return _lastErrorCode; }
  std::string lastErrorMessage() const { return _lastErrorMessage; }

 private:
  bool hasRow(int index) const;

  std::shared_ptr<sqlite3_stmt> _statement;
  bool _onRow = false;
  mutable std::optional<std::map<std::string, int>> _columnIndexes;  // lower-case name to index
  int _lastErrorCode = 0;
  std::string _lastErrorMessage;
};

}  // namespace foundation
