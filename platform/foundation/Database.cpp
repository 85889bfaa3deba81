/*
 * Runs SQL on one SQLite connection, with a cache of prepared statements and a process-wide count
 * of open database files. Updates and queries both go through prepare(), which gets a statement
 * from statementFor() and binds the arguments; runUpdate() then steps it to the end, while
 * executeQuery() hands it unstepped to a ResultSet. Statements are shared pointers whose deleter
 * also holds the connection, so a result set can outlive both its cache entry and close(). Calls
 * that run SQL leave their outcome in the last error code and message. open() must succeed before
 * any SQL can run.
 */
#include "platform/foundation/Database.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>

#include <sqlite3.h>

namespace foundation {

namespace {

constexpr std::string_view kMemoryPath = ":memory:";

// Binds one argument; SQLITE_OK or the failing code. Text and bytes are
// copied unless they outlive the statement's use (SQLITE_STATIC).
int bindArgument(sqlite3_stmt* statement, int position, const Value& argument, sqlite3_destructor_type keep) {
  switch (argument.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
      // A discarded value is bound as NULL, like a real null.
      return sqlite3_bind_null(statement, position);
    case Value::value_t::boolean:
      return sqlite3_bind_int(statement, position, argument.get<bool>() ? 1 : 0);
    case Value::value_t::number_integer:
      return sqlite3_bind_int64(statement, position, argument.get<std::int64_t>());
    case Value::value_t::number_unsigned: {
      const auto value = argument.get<std::uint64_t>();
      // SQLite integers are signed 64-bit, so 2^63 and above are bound as doubles, keeping the
      // magnitude but not every digit.
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return sqlite3_bind_double(statement, position, static_cast<double>(value));
      }
      return sqlite3_bind_int64(statement, position, static_cast<std::int64_t>(value));
    }
    case Value::value_t::number_float:
      return sqlite3_bind_double(statement, position, argument.get<double>());
    case Value::value_t::string: {
      const auto& text = argument.get_ref<const std::string&>();
      return sqlite3_bind_text64(statement, position, text.data(), text.size(), keep, SQLITE_UTF8);
    }
    case Value::value_t::binary: {
      const auto& bytes = argument.get_binary();
      // A zero-length blob still binds as a blob, not as NULL.
      static const std::uint8_t kNoBytes = 0;
      return sqlite3_bind_blob64(statement, position, bytes.empty() ? &kNoBytes : bytes.data(),
                                 bytes.size(), keep);
    }
    case Value::value_t::array:
    case Value::value_t::object:
      // prepare() looks for this code to word its own message, as SQLite has not been called and
      // has none.
      return SQLITE_MISMATCH;
  }
  return SQLITE_MISMATCH;
}

// SQLite starts each new page cache, also the short-lived one of a
// statement that builds a temporary table, with one block for 20 pages
// (about 87 KB). Freed as the statement ends, it often leaves enough free
// memory at the top of the heap for malloc to give back to the system,
// which then faults it in again for the next statement. Pages come one at
// a time instead. Only possible before SQLite's first use in the process.
void configureSqliteOnce() {
  // The static initializer runs once, even with several threads. The result is ignored: if SQLite
  // is already in use it refuses the setting and works on with its usual page cache.
  static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK; }();
  (void)configured;
}

}  // namespace

// Prepared statements keyed by their exact SQL text, so a difference in spacing or case makes
// another entry.
struct Database::StatementCache {
  // Finds an entry by the caller's string_view without making a string.
  struct SqlHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view sql) const { return std::hash<std::string_view>{}(sql); }
  };
  struct Entry {
    // Shared with whoever is running the statement; a use count of 1 means that only the cache
    // holds it and it may be reused.
    std::shared_ptr<sqlite3_stmt> statement;
    std::uint64_t lastUse = 0;
  };
  std::unordered_map<std::string, Entry, SqlHash, std::equal_to<>> entries;
  // A counter that goes up with each use and serves as the clock for lastUse.
  std::uint64_t uses = 0;

  // Drops the least recently used statement (a result set still reading it
  // keeps it until it ends).
  void evictOldest() {
    // A linear scan, run only when a new statement meets a full cache.
    auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    if (oldest != entries.end()) entries.erase(oldest);
  }
};

namespace {

// The files held open by the process's databases, by normal path, counted.
// Never destroyed: databases held by other statics close at exit after it.
std::mutex& openFilesMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
// Call with openFilesMutex() held, for as long as the returned map is in use.
std::map<std::string, int>& openFiles() {
  static auto* files = new std::map<std::string, int>;
  return *files;
}

// Resolves links and relative parts, so different spellings of one path share a key.
// weakly_canonical also accepts a file that does not exist yet; on an error the path is only
// tidied as text.
std::string openFileKey(const std::filesystem::path& path) {
  std::error_code error;
  const auto absolute = std::filesystem::weakly_canonical(path, error);
  return (error ? path : absolute).lexically_normal().string();
}

void noteOpenFile(const std::filesystem::path& path, int change) {
  // Made before locking, so that no file system access happens under the mutex.
  const std::string key = openFileKey(path);
  std::lock_guard lock(openFilesMutex());
  auto& files = openFiles();
  // A new key starts at 0. Two databases on one file bring it to 2, and the entry goes when the
  // second one closes.
  if ((files[key] += change) <= 0) files.erase(key);
}

}  // namespace

// Knows only of files opened through Database in this process, not of other programs or direct
// SQLite calls.
bool Database::isOpenFile(const std::filesystem::path& path) {
  const std::string key = openFileKey(path);
  std::lock_guard lock(openFilesMutex());
  return openFiles().count(key) > 0;
}

Database::Database(std::filesystem::path path)
    : _path(std::move(path)), _statements(std::make_unique<StatementCache>()) {}

Database::~Database() { close(); }

bool Database::open() {
  if (_connection) {
    return true;
  }
  const std::string pathText = _path.string();
  // A bare file name has no parent folder to create, and the in-memory and empty paths name no
  // file.
  if (pathText != kMemoryPath && !pathText.empty() && _path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    if (error) {
      recordError(SQLITE_CANTOPEN, "cannot create folder: " + error.message());
      return false;
    }
  }
  configureSqliteOnce();
  sqlite3* handle = nullptr;
  const int status =
      sqlite3_open_v2(pathText.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The handle owns its connection even when opening failed.
  std::shared_ptr<sqlite3> connection(handle, [](sqlite3* db) { sqlite3_close_v2(db); });
  if (status != SQLITE_OK) {
    // The message belongs to the handle, so it is copied into the string before connection goes
    // out of scope and closes it.
    recordError(status, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(status));
    return false;
  }
  _connection = std::move(connection);
  // Counted only after a successful open and under the same path conditions as in close(), so each
  // increment has one matching decrement.
  if (pathText != kMemoryPath && !pathText.empty()) noteOpenFile(_path, 1);
  // Applies a timeout that was set before the database was opened.
  sqlite3_busy_timeout(_connection.get(), static_cast<int>(_busyTimeout.count()));
  recordSuccess();
  return true;
}

void Database::close() {
  // Finalized here unless a result set still reads one; the connection
  // closes once the last of them ends.
  _statements->entries.clear();
  // Must come before the reset: a non-null _connection is what shows that the file was counted, so
  // a second close() subtracts nothing.
  if (_connection && _path.string() != kMemoryPath && !_path.empty()) noteOpenFile(_path, -1);
  _connection.reset();
}

bool Database::setBusyTimeout(std::chrono::milliseconds timeout) {
  // SQLite takes an int of milliseconds: -5 becomes 0, and longer times stop at INT_MAX.
  _busyTimeout = std::clamp(timeout, std::chrono::milliseconds(0), std::chrono::milliseconds(INT_MAX));
  if (!_connection) {
    // The value is kept, and open() applies it.
    return true;
  }
  return sqlite3_busy_timeout(_connection.get(), static_cast<int>(_busyTimeout.count())) == SQLITE_OK;
}

void Database::recordSuccess() {
  _lastErrorCode = 0;
  _lastErrorMessage.clear();
}

void Database::recordError(int code, std::string message) {
  _lastErrorCode = code;
  _lastErrorMessage = std::move(message);
}

// SQLite keeps only the latest error of a connection, so call this before anything else uses the
// connection.
void Database::recordConnectionError(int code) {
  recordError(code, _connection ? sqlite3_errmsg(_connection.get()) : sqlite3_errstr(code));
}

// Gives a statement ready for binding, from the cache when the cached one is idle, newly compiled
// otherwise. Returns null with the error recorded. Needs an open connection and a size that fits
// in int, both checked by prepare().
std::shared_ptr<sqlite3_stmt> Database::statementFor(std::string_view sql) {
  auto cached = _statements->entries.find(sql);
  // The cache holds one reference; another one is a result set reading it.
  if (cached != _statements->entries.end() && cached->second.statement.use_count() == 1) {
    cached->second.lastUse = ++_statements->uses;
    // Rewinds a statement that a result set may have left midway. Old bindings survive a reset,
    // but prepare() goes on only when it has a value for each parameter.
    sqlite3_reset(cached->second.statement.get());
    return cached->second.statement;
  }
  sqlite3_stmt* raw = nullptr;
  // No tail pointer is asked for, so only the first statement in sql is compiled;
  // executeStatements() runs several.
  const int status = sqlite3_prepare_v3(_connection.get(), sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  if (status != SQLITE_OK || raw == nullptr) {
    if (raw != nullptr) {
      sqlite3_finalize(raw);
    }
    recordConnectionError(status != SQLITE_OK ? status : SQLITE_MISUSE);
    // Blank or comment-only SQL compiles without error to a null statement, so SQLite has no
    // message for it.
    if (status == SQLITE_OK) {
      _lastErrorMessage = "empty statement";
    }
    return nullptr;
  }
  // The statement keeps its connection alive until it is finalized.
  std::shared_ptr<sqlite3_stmt> statement(raw, [connection = _connection](sqlite3_stmt* s) {
    sqlite3_finalize(s);
  });
  // When the cached statement is busy, as with a query run inside a loop over the same query, the
  // new one stays out of the cache and is finalized after its last user.
  if (cached == _statements->entries.end()) {
    if (_statements->entries.size() >= kStatementCacheSize) {
      _statements->evictOldest();
    }
    _statements->entries.emplace(std::string(sql), StatementCache::Entry{statement, ++_statements->uses});
  }
  return statement;
}

std::shared_ptr<sqlite3_stmt> Database::prepare(std::string_view sql, const std::vector<Value>& arguments,
                                                Binding binding, const std::string_view* trailingBlob) {
  if (!_connection) {
    recordError(SQLITE_MISUSE, "database is not open");
    return nullptr;
  }
  if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
    recordError(SQLITE_TOOBIG, "statement too long");
    return nullptr;
  }
  std::shared_ptr<sqlite3_stmt> statement = statementFor(sql);
  if (!statement) {
    return nullptr;
  }
  sqlite3_stmt* raw = statement.get();
  const int parameterCount = sqlite3_bind_parameter_count(raw);
  const std::size_t given = arguments.size() + (trailingBlob ? 1 : 0);
  // Checked before binding: SQLite would treat a parameter left out as NULL, or keep the value
  // from an earlier use.
  if (static_cast<std::size_t>(parameterCount) != given) {
    recordError(SQLITE_RANGE, "statement takes " + std::to_string(parameterCount) + " arguments, given " +
                                  std::to_string(given));
    return nullptr;
  }
  // SQLITE_STATIC makes SQLite read the caller's memory directly, which holds because runUpdate()
  // finishes within the call. A result set is stepped after executeQuery() has returned, so its
  // arguments need copies.
  const sqlite3_destructor_type keep = binding == Binding::DuringCall ? SQLITE_STATIC : SQLITE_TRANSIENT;
  if (trailingBlob) {
    static const char kNoBytes = 0;  // a zero-length blob still binds as a blob
    // The blob takes the last parameter: with two arguments it is number 3, as the count check has
    // established.
    const int bound = sqlite3_bind_blob64(raw, parameterCount, trailingBlob->empty() ? &kNoBytes : trailingBlob->data(),
                                          trailingBlob->size(), keep);
    if (bound != SQLITE_OK) {
      recordError(bound, sqlite3_errmsg(_connection.get()));
      // The statement may stay in the cache, so it must not keep pointers to the caller's
      // arguments.
      sqlite3_clear_bindings(raw);
      return nullptr;
    }
  }
  for (int i = 0; i < static_cast<int>(arguments.size()); ++i) {
    // SQLite numbers parameters from 1, the vector from 0.
    const int bound = bindArgument(raw, i + 1, arguments[static_cast<std::size_t>(i)], keep);
    if (bound != SQLITE_OK) {
      recordError(bound, bound == SQLITE_MISMATCH
                             ? "argument " + std::to_string(i + 1) + " is an array or dictionary"
                             : std::string(sqlite3_errmsg(_connection.get())));
      sqlite3_clear_bindings(raw);
      return nullptr;
    }
  }
  return statement;
}

bool Database::executeUpdate(std::string_view sql, const std::vector<Value>& arguments) {
  return runUpdate(prepare(sql, arguments, Binding::DuringCall));
}

// Binds the blob straight from the caller's view, as the last parameter, without first making a
// Value of it.
bool Database::executeUpdateWithBlob(std::string_view sql, const std::vector<Value>& arguments,
                                     std::string_view blob) {
  return runUpdate(prepare(sql, arguments, Binding::DuringCall, &blob));
}

// Accepts the null that prepare() returns on failure; the error is already recorded then.
bool Database::runUpdate(const std::shared_ptr<sqlite3_stmt>& statement) {
  if (!statement) {
    return false;
  }
  int status = sqlite3_step(statement.get());
  while (status == SQLITE_ROW) {
    status = sqlite3_step(statement.get());
  }
  const bool done = status == SQLITE_DONE;
  if (!done) {
    // Recorded before the reset below, while the connection still holds the message of the failed
    // step.
    recordConnectionError(status);
  }
  // The arguments were bound without a copy: none may stay bound.
  sqlite3_reset(statement.get());
  sqlite3_clear_bindings(statement.get());
  if (!done) {
    return false;
  }
  recordSuccess();
  return true;
}

std::unique_ptr<ResultSet> Database::executeQuery(std::string_view sql,
                                                  const std::vector<Value>& arguments) {
  std::shared_ptr<sqlite3_stmt> statement = prepare(sql, arguments, Binding::Copied);
  if (!statement) {
    return nullptr;
  }
  // Covers compiling and binding only; no row has been read yet.
  recordSuccess();
  return std::make_unique<ResultSet>(std::move(statement));
}

bool Database::executeStatements(std::string_view sql) {
  if (!_connection) {
    recordError(SQLITE_MISUSE, "database is not open");
    return false;
  }
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string text(sql);
  char* message = nullptr;
  // Stops at the first statement that fails; the earlier ones keep their effect unless the SQL
  // opened a transaction around them.
  const int status = sqlite3_exec(_connection.get(), text.c_str(), nullptr, nullptr, &message);
  std::unique_ptr<char, decltype(&sqlite3_free)> messageOwner(message, &sqlite3_free);
  if (status != SQLITE_OK) {
    recordError(status, message ? message : sqlite3_errstr(status));
    return false;
  }
  recordSuccess();
  return true;
}

bool Database::tableExists(std::string_view table) {
  // Views do not count as tables. lower() folds only ASCII letters, as SQLite does when it
  // compares table names.
  auto rows = executeQuery("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)",
                           {std::string(table)});
  // False also when the query itself could not be prepared; the last error tells the two apart.
  return rows && rows->next();
}

bool Database::columnExists(std::string_view table, std::string_view column) {
  auto rows = executeQuery("SELECT 1 FROM pragma_table_info(?) WHERE lower(name) = lower(?)",
                           {std::string(table), std::string(column)});
  return rows && rows->next();
}

// IMMEDIATE takes the write lock at once, so a wait for another writer, up to the busy timeout,
// happens here and not at the first write.
bool Database::beginTransaction() { return executeUpdate("BEGIN IMMEDIATE TRANSACTION"); }

// Takes no lock until the first read or write, so that later statement may be the one to find the
// database busy.
bool Database::beginDeferredTransaction() { return executeUpdate("BEGIN DEFERRED TRANSACTION"); }

bool Database::commit() { return executeUpdate("COMMIT TRANSACTION"); }

bool Database::rollback() { return executeUpdate("ROLLBACK TRANSACTION"); }

bool Database::isInTransaction() const {
  // SQLite turns autocommit off at BEGIN and on again at COMMIT or ROLLBACK, so this also sees
  // transactions begun through plain SQL.
  return _connection && sqlite3_get_autocommit(_connection.get()) == 0;
}

std::int64_t Database::lastInsertRowId() const {
  return _connection ? sqlite3_last_insert_rowid(_connection.get()) : 0;
}

int Database::changes() const { return _connection ? sqlite3_changes(_connection.get()) : 0; }

// MARK: - Transaction

Database::Transaction::Transaction(Database& database) : _database(database) {
  // If BEGIN fails, for instance inside another transaction, the object stays inactive: commit()
  // and rollback() return false and the destructor leaves the outer transaction alone.
  _active = _database.beginTransaction();
}

Database::Transaction::~Transaction() {
  if (_active) {
    _database.rollback();
  }
}

bool Database::Transaction::commit() {
  if (!_active) {
    return false;
  }
  if (!_database.commit()) {
    return false;  // still active: the destructor rolls back
  }
  _active = false;
  return true;
}

bool Database::Transaction::rollback() {
  if (!_active) {
    return false;
  }
  // Cleared before the attempt, so the destructor does not roll back a second time, whatever the
  // result.
  _active = false;
  return _database.rollback();
}

}  // namespace foundation
