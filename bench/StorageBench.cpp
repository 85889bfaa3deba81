// The comic database's hot paths next to the same statements run directly on
// SQLite with statements prepared once (the limit):
// - 10,000 reading-history writes (one row per user and book, the copy under
//   user "0", the trim to 80 rows) over 200 books;
// - 10,000 chapters read (each kept once per book) over 50 books, with the
//   table's index and, directly, without it;
// - 1,000 writes and 1,000 reads of 100 KB replies in the URL reply cache.
//   The direct runs store and read bytes serialised once; the database also
//   writes (pretty-printed) and parses the JSON each time. Storing the reply
//   bytes as they came is measured apart, against the same bytes;
// - reading 8 of those replies again and again, which the database keeps
//   parsed, against SQLite's select of the same bytes;
// - the same reply bytes made into a Value from memory, by our reader and by
//   the library's parser: the floor under a first read, which has to build
//   the tree (and the caller drops it).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/ThirdPart/KeptReplies.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Value.h"

namespace {

constexpr int kHistoryWrites = 10'000;
constexpr int kChaptersRead = 10'000;
constexpr int kReadBooks = 50;
constexpr int kBooks = 200;
constexpr int kReplies = 1'000;
constexpr std::size_t kReplyBytes = 100 * 1024;

// A folder removed when the benchmark ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      _path = pattern;
    }
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  std::filesystem::path file(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

BookDetailItem historyItem(int write) {
  BookDetailItem item;
  item.userid = "5";
  item.bookid = std::to_string(write % kBooks);
  item.carid = std::to_string(1000 + write);
  item.page = "3";
  item.pPage = "12";
  item.proportion = "0.500000";
  item.thumb = "http://127.0.0.1/thumb/" + item.bookid + ".jpg";
  item.title = "漫画 " + item.bookid;
  item.view_type = "0";
  item.chapter_title = "第3话";
  return item;
}

// A reply of about 100 KB once pretty-printed.
foundation::Value bigReply() {
  foundation::Value list = foundation::Value::array();
  std::size_t size = 0;
  for (int i = 0; size < kReplyBytes; ++i) {
    foundation::Value entry = {{"bookid", std::to_string(i)},
                               {"title", "推荐漫画 " + std::to_string(i)},
                               {"thumb", "http://127.0.0.1/pic/" + std::to_string(i) + ".jpg"},
                               {"description", std::string(60, 'x')}};
    size += foundation::writeJSON(entry, foundation::JSONStyle::Pretty).size() + 8;
    list.push_back(std::move(entry));
  }
  return {{"code", 0}, {"data", {{"list", list}}}, {"msg", ""}};
}

std::string replyUrl(int index) {
  return "http://127.0.0.1/app/?c=MainRecommend&a=get_main_advertising_position&bid=" + std::to_string(index);
}

// A raw connection with the statements the comic database runs.
class RawSQLite {
 public:
  explicit RawSQLite(const std::filesystem::path& file) {
    // The page cache setting foundation::Database makes (whichever opens first).
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3* handle = nullptr;
    sqlite3_open(file.c_str(), &handle);
    _db.reset(handle);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
  }
  void exec(const char* sql) { sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr); }

  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
  Statement prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(_db.get(), sql, -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
  }
  static void bind(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  static void run(sqlite3_stmt* statement) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_reset(statement);
  }

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _db{nullptr, &sqlite3_close_v2};
};

// SQLite's read of one stored reply's bytes. Kept out of line so that a
// profiler can count its instructions alone, as it can the database's
// getCacheResponseByUrl() and sharedCacheResponseByUrl().
// Answers the number of bytes read.
[[gnu::noinline]] int rawReadReply(sqlite3_stmt* load, const std::string& url) {
  RawSQLite::bind(load, 1, url);
  int byteCount = 0;
  if (sqlite3_step(load) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_blob(load, 1));
    byteCount = sqlite3_column_bytes(load, 1);
  }
  sqlite3_reset(load);
  return byteCount;
}

void BM_HistoryWrites_DataBase(benchmark::State& state) {
  foundation::DebugLog::setSilenced(true);
  for (auto _ : state) {
    ScratchFolder folder;
    DataBase db(folder.file("comic.db"));
    db.openDataBase();
    for (int write = 0; write < kHistoryWrites; ++write) {
      db.addDataWithHistory(historyItem(write));
    }
  }
  state.SetItemsProcessed(state.iterations() * kHistoryWrites);
}
BENCHMARK(BM_HistoryWrites_DataBase)->Unit(benchmark::kMillisecond);

void BM_HistoryWrites_SQLite(benchmark::State& state) {
  for (auto _ : state) {
    ScratchFolder folder;
    RawSQLite raw(folder.file("raw.db"));
    raw.exec(
        "CREATE TABLE readingHistory(userid text,bookid text,carid text,page text,picpage text,proportion text,"
        "thumb text,title text,view_type text,chapter_title text);"
        "CREATE INDEX readingHistoryUserBook ON readingHistory(userid,bookid)");
    auto remove = raw.prepare("delete from readingHistory where userid=? and bookid=?");
    auto insert = raw.prepare(
        "INSERT INTO readingHistory(userid,bookid,carid,page,picpage,proportion,thumb,title,view_type,"
        "chapter_title) VALUES(?,?,?,?,?,?,?,?,?,?)");
    auto trim = raw.prepare(
        "DELETE FROM readingHistory WHERE userid=? AND rowid NOT IN "
        "(SELECT rowid FROM readingHistory WHERE userid=? ORDER BY rowid DESC LIMIT 80)");
    for (int write = 0; write < kHistoryWrites; ++write) {
      const BookDetailItem item = historyItem(write);
      raw.exec("BEGIN IMMEDIATE");
      for (const std::string& user : {item.userid, std::string("0")}) {
        RawSQLite::bind(remove.get(), 1, user);
        RawSQLite::bind(remove.get(), 2, item.bookid);
        RawSQLite::run(remove.get());
        const std::string values[] = {user,       item.bookid,     item.carid, item.page,
                                      item.pPage, item.proportion, item.thumb, item.title,
                                      item.view_type, item.chapter_title};
        for (int i = 0; i < 10; ++i) {
          RawSQLite::bind(insert.get(), i + 1, values[i]);
        }
        RawSQLite::run(insert.get());
      }
      for (const std::string& user : {item.userid, std::string("0")}) {
        RawSQLite::bind(trim.get(), 1, user);
        RawSQLite::bind(trim.get(), 2, user);
        RawSQLite::run(trim.get());
      }
      raw.exec("COMMIT");
    }
  }
  state.SetItemsProcessed(state.iterations() * kHistoryWrites);
}
BENCHMARK(BM_HistoryWrites_SQLite)->Unit(benchmark::kMillisecond);

// The chapter of a read: every book's chapters in turn, each read once.
std::string readBook(int read) { return std::to_string(read % kReadBooks); }
std::string readChapter(int read) { return std::to_string(100000 + read / kReadBooks); }

void BM_ChaptersRead_DataBase(benchmark::State& state) {
  foundation::DebugLog::setSilenced(true);
  for (auto _ : state) {
    ScratchFolder folder;
    DataBase db(folder.file("comic.db"));
    db.openDataBase();
    BookDetailItem item;
    for (int read = 0; read < kChaptersRead; ++read) {
      item.bookid = readBook(read);
      db.addDataWithReadedHistory(item, readChapter(read));
    }
  }
  state.SetItemsProcessed(state.iterations() * kChaptersRead);
}
BENCHMARK(BM_ChaptersRead_DataBase)->Unit(benchmark::kMillisecond);

// Arg 1: with the app's index; 0: the table as it was, scanned on each insert.
void BM_ChaptersRead_SQLite(benchmark::State& state) {
  const bool indexed = state.range(0) == 1;
  for (auto _ : state) {
    ScratchFolder folder;
    RawSQLite raw(folder.file("raw.db"));
    raw.exec("CREATE TABLE readedHistory(bookid text,page text)");
    if (indexed) raw.exec("CREATE INDEX readedHistoryBookPage ON readedHistory(bookid,page)");
    auto insert = raw.prepare(
        "INSERT INTO readedHistory(bookid,page) SELECT ?,? "
        "WHERE NOT EXISTS (SELECT 1 FROM readedHistory WHERE bookid=? AND page=?)");
    for (int read = 0; read < kChaptersRead; ++read) {
      const std::string book = readBook(read);
      const std::string chapter = readChapter(read);
      RawSQLite::bind(insert.get(), 1, book);
      RawSQLite::bind(insert.get(), 2, chapter);
      RawSQLite::bind(insert.get(), 3, book);
      RawSQLite::bind(insert.get(), 4, chapter);
      RawSQLite::run(insert.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kChaptersRead);
  state.SetLabel(indexed ? "indexed" : "no index");
}
BENCHMARK(BM_ChaptersRead_SQLite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReplyCache_DataBase(benchmark::State& state) {
  foundation::DebugLog::setSilenced(true);
  const foundation::Value reply = bigReply();
  const bool reading = state.range(0) == 1;
  ScratchFolder folder;
  DataBase db(folder.file("comic.db"));
  db.openDataBase();
  if (reading) {
    for (int i = 0; i < kReplies; ++i) {
      db.addCacheResponseByUrl(replyUrl(i), reply);
    }
  }
  for (auto _ : state) {
    for (int i = 0; i < kReplies; ++i) {
      if (reading) {
        benchmark::DoNotOptimize(db.getCacheResponseByUrl(replyUrl(i)));
      } else {
        db.addCacheResponseByUrl(replyUrl(i), reply);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kReplies);
  state.SetLabel(reading ? "read" : "write");
}
BENCHMARK(BM_ReplyCache_DataBase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReplyCacheData_DataBase(benchmark::State& state) {
  foundation::DebugLog::setSilenced(true);
  const std::string bytes = foundation::writeJSON(bigReply(), foundation::JSONStyle::Pretty);
  ScratchFolder folder;
  DataBase db(folder.file("comic.db"));
  db.openDataBase();
  for (auto _ : state) {
    for (int i = 0; i < kReplies; ++i) {
      db.addCacheResponseDataByUrl(replyUrl(i), bytes);
    }
  }
  state.SetItemsProcessed(state.iterations() * kReplies);
  state.SetLabel("write");
}
BENCHMARK(BM_ReplyCacheData_DataBase)->Unit(benchmark::kMillisecond);

void BM_ReplyCache_SQLite(benchmark::State& state) {
  const std::string bytes = foundation::writeJSON(bigReply(), foundation::JSONStyle::Pretty);
  const bool reading = state.range(0) == 1;
  ScratchFolder folder;
  RawSQLite raw(folder.file("raw.db"));
  raw.exec("CREATE TABLE KPCURLCache(url text unique,response blob)");
  auto store = raw.prepare("REPLACE INTO KPCURLCache(url,response) VALUES(?,?)");
  auto load = raw.prepare("SELECT * FROM KPCURLCache WHERE url=?");
  auto write = [&](int i) {
    RawSQLite::bind(store.get(), 1, replyUrl(i));
    sqlite3_bind_blob(store.get(), 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    RawSQLite::run(store.get());
  };
  if (reading) {
    for (int i = 0; i < kReplies; ++i) {
      write(i);
    }
  }
  for (auto _ : state) {
    for (int i = 0; i < kReplies; ++i) {
      if (reading) {
        benchmark::DoNotOptimize(rawReadReply(load.get(), replyUrl(i)));
      } else {
        write(i);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kReplies);
  state.SetLabel(reading ? "read" : "write");
}
BENCHMARK(BM_ReplyCache_SQLite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor under a first read: the same bytes made into a Value from
// memory, without a database, by our reader (Arg 0) and by the library's
// own parser (Arg 1); each tree is dropped before the next, as a read
// reply is.
void BM_ReplyParse_Memory(benchmark::State& state) {
  const std::string bytes = foundation::writeJSON(bigReply(), foundation::JSONStyle::Pretty);
  const bool library = state.range(0) == 1;
  for (auto _ : state) {
    for (int i = 0; i < kReplies; ++i) {
      if (library) {
        benchmark::DoNotOptimize(foundation::Value::parse(bytes, nullptr, false));
      } else {
        benchmark::DoNotOptimize(foundation::parseJSON(bytes));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kReplies);
  state.SetLabel(library ? "library parser" : "reader");
}
BENCHMARK(BM_ReplyParse_Memory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A few replies read again and again, as the home page's sections are: few
// enough to stay parsed in memory. Arg 0 reads copies, 1 shared replies.
constexpr int kRereadReplies = 8;
static_assert(kRereadReplies <= static_cast<int>(KeptReplies::kCount));
static_assert(kReplyBytes <= KeptReplies::kMaxBytes);

void BM_ReplyCacheReread_DataBase(benchmark::State& state) {
  foundation::DebugLog::setSilenced(true);
  const bool shared = state.range(0) == 1;
  ScratchFolder folder;
  DataBase db(folder.file("comic.db"));
  db.openDataBase();
  const foundation::Value reply = bigReply();
  for (int i = 0; i < kRereadReplies; ++i) {
    db.addCacheResponseByUrl(replyUrl(i), reply);
  }
  for (auto _ : state) {
    for (int i = 0; i < kRereadReplies; ++i) {
      if (shared) {
        benchmark::DoNotOptimize(db.sharedCacheResponseByUrl(replyUrl(i)));
      } else {
        benchmark::DoNotOptimize(db.getCacheResponseByUrl(replyUrl(i)));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kRereadReplies);
  state.SetLabel(shared ? "shared" : "copied");
}
BENCHMARK(BM_ReplyCacheReread_DataBase)->Arg(0)->Arg(1);

// The raw baseline: SQLite's select of the same bytes.
void BM_ReplyCacheReread_SQLite(benchmark::State& state) {
  const std::string bytes = foundation::writeJSON(bigReply(), foundation::JSONStyle::Pretty);
  ScratchFolder folder;
  RawSQLite raw(folder.file("raw.db"));
  raw.exec("CREATE TABLE KPCURLCache(url text unique,response blob)");
  auto store = raw.prepare("REPLACE INTO KPCURLCache(url,response) VALUES(?,?)");
  auto load = raw.prepare("SELECT * FROM KPCURLCache WHERE url=?");
  for (int i = 0; i < kRereadReplies; ++i) {
    RawSQLite::bind(store.get(), 1, replyUrl(i));
    sqlite3_bind_blob(store.get(), 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    RawSQLite::run(store.get());
  }
  for (auto _ : state) {
    for (int i = 0; i < kRereadReplies; ++i) {
      benchmark::DoNotOptimize(rawReadReply(load.get(), replyUrl(i)));
    }
  }
  state.SetItemsProcessed(state.iterations() * kRereadReplies);
}
BENCHMARK(BM_ReplyCacheReread_SQLite);

}  // namespace
