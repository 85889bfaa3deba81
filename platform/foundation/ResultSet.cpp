/*
 * Steps through a prepared SQLite statement and converts the current row's columns to C++ types.
 * next() moves the statement and records whether it stands on a row; the readers check that
 * through hasRow() and give an empty or zero value otherwise. The by-name readers look up an index
 * first, and an unknown name becomes -1, which hasRow() rejects. When the rows run out or a step
 * fails, next() closes the set, and it cannot be restarted.
 */
#include "platform/foundation/ResultSet.h"

#include <sqlite3.h>

namespace foundation {

namespace {

// Changes only A to Z, whatever the locale, so names that differ in the case of an accented letter
// stay different.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

}  // namespace

ResultSet::ResultSet(std::shared_ptr<sqlite3_stmt> statement) : _statement(std::move(statement)) {}

ResultSet::~ResultSet() { close(); }

bool ResultSet::next() {
  if (!_statement) {
    return false;
  }
  const int status = sqlite3_step(_statement.get());
  if (status == SQLITE_ROW) {
    _onRow = true;
    return true;
  }
  _onRow = false;
  if (status != SQLITE_DONE) {
    _lastErrorCode = status;
    // A general text for the code, replaced by the connection's more specific message when there
    // is a connection. Both are taken before close(), which gives up the statement the connection
    // is reached through.
    _lastErrorMessage = sqlite3_errstr(status);
    if (sqlite3* connection = sqlite3_db_handle(_statement.get())) {
      _lastErrorMessage = sqlite3_errmsg(connection);
    }
  }
  close();
  return false;
}

// Can be called repeatedly; the last error stays readable afterwards.
void ResultSet::close() {
  _onRow = false;
  if (_statement) {
    // The database may keep the statement for its next use: it must not
    // hold the read open until then.
    sqlite3_reset(_statement.get());
    _statement.reset();
  }
}

int ResultSet::columnCount() const {
  return _statement ? sqlite3_column_count(_statement.get()) : 0;
}

std::string ResultSet::columnName(int index) const {
  if (!_statement || index < 0 || index >= columnCount()) {
    return {};
  }
  const char* name = sqlite3_column_name(_statement.get(), index);
  return name ? name : "";
}

int ResultSet::columnIndex(std::string_view name) const {
  if (!_statement) {
    return -1;
  }
  // Built on the first lookup and kept for later rows. emplace() keeps the first entry, so with
  // columns "ID" and "id" both spellings find the leftmost one.
  if (!_columnIndexes) {
    _columnIndexes.emplace();
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
      _columnIndexes->emplace(lowerAscii(columnName(i)), i);
    }
  }
  auto found = _columnIndexes->find(lowerAscii(name));
  return found == _columnIndexes->end() ? -1 : found->second;
}

// Guards the SQLite column calls, whose result is undefined without a current row or with an index
// out of range.
bool ResultSet::hasRow(int index) const {
  return _onRow && _statement && index >= 0 && index < columnCount();
}

std::string ResultSet::stringForColumnIndex(int index) const {
  if (!hasRow(index)) {
    return {};
  }
  const auto* text = sqlite3_column_text(_statement.get(), index);
  // Asked after the text call, which may convert the value, so the length is that of the converted
  // text. Using it keeps any NUL bytes inside the string.
  const int length = sqlite3_column_bytes(_statement.get(), index);
  if (text == nullptr) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

std::int64_t ResultSet::longLongIntForColumnIndex(int index) const {
  return hasRow(index) ? sqlite3_column_int64(_statement.get(), index) : 0;
}

double ResultSet::doubleForColumnIndex(int index) const {
  return hasRow(index) ? sqlite3_column_double(_statement.get(), index) : 0.0;
}

std::vector<std::uint8_t> ResultSet::dataForColumnIndex(int index) const {
  if (!hasRow(index)) {
    return {};
  }
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(_statement.get(), index));
  const int length = sqlite3_column_bytes(_statement.get(), index);
  // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both come out
  // empty; columnIndexIsNull() distinguishes them.
  if (bytes == nullptr || length <= 0) {
    return {};
  }
  return std::vector<std::uint8_t>(bytes, bytes + length);
}

bool ResultSet::columnIndexIsNull(int index) const {
  return !hasRow(index) || sqlite3_column_type(_statement.get(), index) == SQLITE_NULL;
}

Value ResultSet::valueForColumnIndex(int index) const {
  if (!hasRow(index)) {
    return nullptr;
  }
  // The type is checked before anything is read, because a read may convert the value; each case
  // then reads it in its stored type.
  switch (sqlite3_column_type(_statement.get(), index)) {
    case SQLITE_INTEGER:
      return longLongIntForColumnIndex(index);
    case SQLITE_FLOAT:
      return doubleForColumnIndex(index);
    case SQLITE_TEXT:
      return stringForColumnIndex(index);
    case SQLITE_BLOB:
      return Value::binary(dataForColumnIndex(index));
    default:
      return nullptr;
  }
}

std::string ResultSet::stringForColumn(std::string_view name) const {
  return stringForColumnIndex(columnIndex(name));
}

int ResultSet::intForColumn(std::string_view name) const {
  const int index = columnIndex(name);
  // Keeps only the low 32 bits of a larger integer: 4294967297 reads as 1. Use
  // longLongIntForColumn() for wide values.
  return hasRow(index) ? sqlite3_column_int(_statement.get(), index) : 0;
}

std::int64_t ResultSet::longLongIntForColumn(std::string_view name) const {
  return longLongIntForColumnIndex(columnIndex(name));
}

double ResultSet::doubleForColumn(std::string_view name) const {
  return doubleForColumnIndex(columnIndex(name));
}

bool ResultSet::boolForColumn(std::string_view name) const {
  // The value is converted to an integer first, so 0.5 and the text "true" both read as false.
  return longLongIntForColumn(name) != 0;
}

std::vector<std::uint8_t> ResultSet::dataForColumn(std::string_view name) const {
  return dataForColumnIndex(columnIndex(name));
}

std::string_view ResultSet::bytesForColumn(std::string_view name) const {
  const int index = columnIndex(name);
  if (!hasRow(index)) {
    return {};
  }
  // The memory belongs to SQLite. Besides next() and close(), reading the same column as another
  // type may move it, so copy the bytes before doing that.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement.get(), index));
  const int length = sqlite3_column_bytes(_statement.get(), index);
  if (bytes == nullptr || length <= 0) {
    return {};
  }
  return {bytes, static_cast<std::size_t>(length)};
}

bool ResultSet::columnIsNull(std::string_view name) const {
  return columnIndexIsNull(columnIndex(name));
}

Value ResultSet::valueForColumn(std::string_view name) const {
  return valueForColumnIndex(columnIndex(name));
}

Value ResultSet::resultDictionary() const {
  Value row = Value::object();
  if (!_onRow) {
    return row;
  }
  const int count = columnCount();
  for (int i = 0; i < count; ++i) {
    // Keys keep the case the query gave them. If two columns share a name the later one wins,
    // unlike columnIndex(), which finds the first.
    row[columnName(i)] = valueForColumnIndex(i);
  }
  return row;
}

}  // namespace foundation
