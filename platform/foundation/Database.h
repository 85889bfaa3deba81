// A thin SQLite wrapper.
//
// Every value reaches SQL through bound "?" parameters; no method here puts a
// value into SQL text. Arguments are Values: text, integers, doubles, bools
// (stored as 1 and 0), null, and byte blobs (Value::binary(bytes)). Arrays and
// dictionaries are refused.
//
// Threads: a Database and its result sets belong to one thread at a time and
// have no lock of their own. Threads that need the same file each open their
// own Database; SQLite serialises their writes, and a writer that finds the
// file locked waits up to the busy timeout before failing with SQLITE_BUSY.
//
// Failures come back as false or nullptr; lastErrorCode() and
// lastErrorMessage() then tell what went wrong (SQLite's codes and texts;
// code 0 when the last call succeeded).
//
// Statements are prepared once per SQL text and kept (the most recently
// used kStatementCacheSize of them) until the database closes; each use
// resets and binds them again. A statement that an open result set still
// reads is never taken from it: the same SQL then gets a statement of its
// own.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/ResultSet.h"
#include "platform/foundation/Value.h"

struct sqlite3;

namespace foundation {

class Database {
 public:
  // ":memory:" opens a private in-memory database.
  explicit Database(std::filesystem::path path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& databasePath() const { return _path; }

  // Opens the file, creating it and its folders when missing. True when
  // already open.
  bool open();
  // Result sets still alive keep the connection until they end.
  void close();
  bool isOpen() const { return _connection != nullptr; }
  // Whether some Database of this process holds the file open (any thread).
  static bool isOpenFile(const std::filesystem::path& path);

  // Runs one statement with its "?" parameters bound in order; the number of
  // arguments must match the number of parameters. Rows a statement returns
  // are stepped over and dropped.
  bool executeUpdate(std::string_view sql, const std::vector<Value>& arguments = {});
  // The same with one more argument after them: bytes bound as a blob where
  // they are, without a copy (large replies); they need only live until the
  // call returns.
  bool executeUpdateWithBlob(std::string_view sql, const std::vector<Value>& arguments, std::string_view blob);
  // Runs one query; nullptr on failure.
  std::unique_ptr<ResultSet> executeQuery(std::string_view sql,
                                          const std::vector<Value>& arguments = {});
  // Runs several ';'-separated statements that take no arguments (schemas).
  bool executeStatements(std::string_view sql);

  // Names compare without regard to case, as SQLite's do.
  bool tableExists(std::string_view table);
  bool columnExists(std::string_view table, std::string_view column);

  // BEGIN IMMEDIATE: takes the write lock at once.
  bool beginTransaction();
  bool beginDeferredTransaction();
  bool commit();
  bool rollback();
  bool isInTransaction() const;

  std::int64_t lastInsertRowId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int changes() const;

  int lastErrorCode() const { return _lastErrorCode; }
  std::string lastErrorMessage() const { return _lastErrorMessage; }
  bool hadError() const { return _lastErrorCode != 0; }

  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};
  static constexpr std::size_t kStatementCacheSize = 64;
  bool setBusyTimeout(std::chrono::milliseconds timeout);

  // Begins a transaction and rolls it back when it ends without commit().
  class Transaction {
   public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when BEGIN failed or the transaction has ended.
    bool isActive() const { return _active; }
    bool commit();
    bool rollback();

   private:
    Database& _database;
    bool _active = false;
  };

 private:
  void recordSuccess();
  void recordError(int code, std::string message);
  void recordConnectionError(int code);
  // How long the bound arguments live: for one executeUpdate() call, or as
  // long as a result set that outlives the call.
  enum class Binding { DuringCall, Copied };
  // A prepared statement with arguments bound, or nullptr after recording
  // the error.
  // A trailing blob, when given, is bound in place after the arguments.
  std::shared_ptr<sqlite3_stmt> prepare(std::string_view sql, const std::vector<Value>& arguments,
                                        Binding binding, const std::string_view* trailingBlob = nullptr);
  // Steps a bound statement to its end and lets go of its arguments.
  bool runUpdate(const std::shared_ptr<sqlite3_stmt>& statement);
  // A reset statement for the SQL: the kept one when no result set is
  // reading it, else a new one (kept when the SQL had none).
  std::shared_ptr<sqlite3_stmt> statementFor(std::string_view sql);

  struct StatementCache;

  std::filesystem::path _path;
  std::shared_ptr<sqlite3> _connection;
  std::unique_ptr<StatementCache> _statements;
  std::chrono::milliseconds _busyTimeout = kDefaultBusyTimeout;
  int _lastErrorCode = 0;
  std::string _lastErrorMessage;
};

}  // namespace foundation
