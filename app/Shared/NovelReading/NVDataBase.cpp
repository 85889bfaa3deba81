/*
 * Turns each request about novels into SQL on one DataBaseFile and turns the rows found back into
 * records, marks or dictionaries. Outside the home cache, a save that replaces a row deletes and
 * inserts inside one transaction, so the new row takes the highest rowid and the ORDER BY rowid
 * clauses read as order of storing. Home cache writes go through a serial queue instead; the reads
 * of that cache, closing and destruction first wait until the queue has run what it holds. Values
 * that may be NULL are matched with IS, plain string arguments with =.
 */
#include "app/Shared/NovelReading/NVDataBase.h"

#include <optional>

#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/ThirdPart/DataBaseFile.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ResultSet.h"
#include "platform/foundation/Sandbox.h"

using foundation::ResultSet;
using foundation::Value;

namespace {

// The layout the statements below expect; raise it when a table changes.
constexpr int kLayoutVersion = 1;

// Since every column is text, ids match by their characters and not as numbers: "7" and "07" would
// be two different books.
constexpr const char* kNVTextColumn = "text";

// Each entry holds the table's name, the SQL that creates it, its columns in the order of that
// SQL, and its primary key, which only brimelNvHomeCache has. The column list repeats the CREATE
// statement, so change both together. CREATE TABLE IF NOT EXISTS leaves a table that is already in
// the file as it is, so a column added to the SQL alone does not reach it.
std::vector<TableLayout> novelTables() {
  return {
      {"nvBookCollection",
       "CREATE TABLE IF NOT EXISTS nvBookCollection(bookid text,userid text,hittime text,updatetime text)",
       {{"bookid", kNVTextColumn}, {"userid", kNVTextColumn}, {"hittime", kNVTextColumn}, {"updatetime", kNVTextColumn}},
       ""},
      {"nvLocalBookHistory",
       "CREATE TABLE IF NOT EXISTS nvLocalBookHistory(bookid text,sid text,cid text,paragraphidx text,title text,"
       "stitle text,ctitle text,thumbUrl text,chapterNumber text,chapter_title text)",
       {{"bookid", kNVTextColumn}, {"sid", kNVTextColumn}, {"cid", kNVTextColumn}, {"paragraphidx", kNVTextColumn}, {"title", kNVTextColumn},
        {"stitle", kNVTextColumn}, {"ctitle", kNVTextColumn}, {"thumbUrl", kNVTextColumn}, {"chapterNumber", kNVTextColumn},
        {"chapter_title", kNVTextColumn}},
       ""},
      // Looked up by book, and by book, volume and chapter before each insert.
      {"nvLocalReaded",
       "CREATE TABLE IF NOT EXISTS nvLocalReaded(bookid text,sid text,cid text);"
       "CREATE INDEX IF NOT EXISTS nvLocalReadedBookChapter ON nvLocalReaded(bookid,sid,cid)",
       {{"bookid", kNVTextColumn}, {"sid", kNVTextColumn}, {"cid", kNVTextColumn}},
       ""},
      {"nvBookMark",
       "CREATE TABLE IF NOT EXISTS nvBookMark(paragraphidx text,bookid text,userid text,sid text,stitle text,"
       "cid text,ctitle text,content text,marktime text)",
       {{"paragraphidx", kNVTextColumn}, {"bookid", kNVTextColumn}, {"userid", kNVTextColumn}, {"sid", kNVTextColumn}, {"stitle", kNVTextColumn},
        {"cid", kNVTextColumn}, {"ctitle", kNVTextColumn}, {"content", kNVTextColumn}, {"marktime", kNVTextColumn}},
       ""},
      {"brimelNvHomeCache",
       "CREATE TABLE IF NOT EXISTS brimelNvHomeCache(requesttype text primary key,response text,appVersion text)",
       {{"requesttype", kNVTextColumn}, {"response", kNVTextColumn}, {"appVersion", kNVTextColumn}},
       "requesttype"},
      {"NVBookDetail",
       "CREATE TABLE IF NOT EXISTS NVBookDetail(bookid text,type text,response text,time text,version text)",
       {{"bookid", kNVTextColumn}, {"type", kNVTextColumn}, {"response", kNVTextColumn}, {"time", kNVTextColumn}, {"version", kNVTextColumn}},
       ""},
      {"nvSearchHistory", "CREATE TABLE IF NOT EXISTS nvSearchHistory(content text,time text)",
       {{"content", kNVTextColumn}, {"time", kNVTextColumn}},
       ""},
  };
}

// For string arguments, which have no nil state, so statements can compare them with =. A value
// that may be NULL needs IS, because in SQL NULL = NULL is not true and such a row would never be
// found.
Value nvText(const std::string& value) { return Value(value); }

// A mark field as a bound value: nil is SQL NULL.
Value markText(const E_Mark::Text& value) { return value ? Value(*value) : Value(nullptr); }

// The way back from markText: NULL becomes nil, while stored empty text stays an empty string. The
// NULL test has to come first, since a plain string could not tell the two apart.
E_Mark::Text columnMarkText(const ResultSet& row, std::string_view column) {
  if (row.columnIsNull(column)) {
    return std::nullopt;
  }
  return row.stringForColumn(column);
}

// A history row as a mark, its chapter title taken from the given column.
std::shared_ptr<HistoryMark> historyMark(const ResultSet& row, std::string_view chapterTitleColumn) {
  auto mark = std::make_shared<HistoryMark>();
  mark->bookID = columnMarkText(row, "bookid");
  mark->volumeID = columnMarkText(row, "sid");
  mark->chapterID = columnMarkText(row, "cid");
  mark->originalParagraphIdx = columnMarkText(row, "paragraphidx");
  mark->bookTitle = columnMarkText(row, "title");
  mark->volumeTitle = columnMarkText(row, "stitle");
  // Saving a history mark writes its chapter title to both ctitle and chapter_title, so for rows
  // saved that way either column gives the same text.
  mark->chapterTitle = columnMarkText(row, chapterTitleColumn);
  mark->thumbUrl = columnMarkText(row, "thumbUrl");
  mark->chapterNumber = columnMarkText(row, "chapterNumber");
  return mark;
}

// Each pair is the dictionary key, then the column. Only hit_time differs from its column,
// hittime; the key matches the NVCaseModel field, so such a dictionary can fill a record.
Value collectionRow(const ResultSet& row) {
  return DataBaseFile::rowDictionary(
      row, {{"bookid", "bookid"}, {"userid", "userid"}, {"updatetime", "updatetime"}, {"hit_time", "hittime"}});
}

}  // namespace

// A function-local static: built on the first call, and C++ makes a second thread calling at that
// moment wait until it is ready.
NVDataBase& NVDataBase::dataBase() {
  static NVDataBase shared;
  return shared;
}

std::filesystem::path NVDataBase::defaultPath() {
  return foundation::Sandbox::documentsDirectory() / "NVNovel" / "NVNovel.db";
}

// Passes defaultPath itself and not its result, so the path is worked out when the file is opened.
// A path computed here would stay fixed even if the sandbox changed before a reopening.
NVDataBase::NVDataBase()
    : _file(std::make_unique<DataBaseFile>(&NVDataBase::defaultPath, novelTables(), kLayoutVersion)),
      _homeCacheWrites(std::make_unique<foundation::dispatch::Queue>(
          foundation::dispatch::makeSerialQueue("NVDataBase.homeCache"))) {}

// Same setup for a given file: the function handed over returns its own copy of the path, so each
// opening uses the same one.
NVDataBase::NVDataBase(std::filesystem::path file)
    : _file(std::make_unique<DataBaseFile>([file] { return file; }, novelTables(), kLayoutVersion)),
      _homeCacheWrites(std::make_unique<foundation::dispatch::Queue>(
          foundation::dispatch::makeSerialQueue("NVDataBase.homeCache"))) {}

// Queued home cache blocks hold a bare this and use _file, so they must all have run before the
// members are destroyed.
NVDataBase::~NVDataBase() { waitForHomeCacheWrites(); }

bool NVDataBase::openDataBase() { return _file->open() != nullptr; }

// The wait comes first because a write still queued would run after the close and open the file
// again.
void NVDataBase::closeDataBase() {
  waitForHomeCacheWrites();
  _file->close();
}

// The queue is serial, so an empty block run with sync returns only after the blocks queued before
// it have finished. Writes queued later are not waited for.
void NVDataBase::waitForHomeCacheWrites() const { _homeCacheWrites->sync([] {}); }

// Novel collection.

std::vector<std::shared_ptr<NVCaseModel>> NVDataBase::selectNVAllDataWithTableWithUserid(const std::string& userid) {
  // Rows come in order of storing: a book saved again moves to the end, while the two time updates
  // below change its row in place and keep its position.
  std::vector<std::shared_ptr<NVCaseModel>> books;
  _file->query("select * from nvBookCollection where userid=? ORDER BY rowid", {nvText(userid)},
               [&](const ResultSet& row) {
                 auto book = std::make_shared<NVCaseModel>();
                 book->bid = DataBaseFile::columnText(row, "bookid");
                 book->userid = DataBaseFile::columnText(row, "userid");
                 book->updatetime = DataBaseFile::columnText(row, "updatetime");
                 book->hit_time = DataBaseFile::columnText(row, "hittime");
                 books.push_back(std::move(book));
               });
  return books;
}

// Every matching row overwrites result, so the one with the highest rowid wins. addNVDataWithBook
// leaves one row per book and user; with no row the empty dictionary remains.
Value NVDataBase::selectNVDataWithItemBid(const std::string& bookid, const std::string& userid) {
  Value result = Value::object();
  _file->query("select * from nvBookCollection where bookid=? and userid=? ORDER BY rowid",
               {nvText(bookid), nvText(userid)}, [&](const ResultSet& row) { result = collectionRow(row); });
  return result;
}

// The same book kept by three users gives three dictionaries, in order of storing; no row gives an
// empty array.
Value NVDataBase::selectNVDataWithItemBid(const std::string& bookid) {
  Value rows = Value::array();
  _file->query("select * from nvBookCollection where bookid=? ORDER BY rowid", {nvText(bookid)},
               [&](const ResultSet& row) { rows.push_back(collectionRow(row)); });
  return rows;
}

// The owner is the userid argument; the record's own userid is not read. Of the record, only bid,
// hit_time and updatetime are stored.
void NVDataBase::addNVDataWithBook(const NVCaseModel& book, const std::string& userid) {
  const Value bookid = DataBaseFile::textOrNull(book.bid);
  _file->transaction([&] {
    // && skips the insert when the delete fails, and the false result makes the transaction fail
    // as a whole, so the old row is not lost without its replacement. IS lets a record with a null
    // bid replace its earlier row too.
    return _file->update("delete from nvBookCollection where bookid IS ? and userid=?", {bookid, nvText(userid)}) &&
           _file->update("INSERT INTO nvBookCollection(bookid,userid,hittime,updatetime) values(?,?,?,?)",
                         {bookid, nvText(userid), DataBaseFile::textOrNull(book.hit_time),
                          DataBaseFile::textOrNull(book.updatetime)});
  });
}

// The result tells whether the statement ran, not whether a row went: deleting a book that is not
// in the collection also gives true.
bool NVDataBase::deleteNVDataWithBookId(const std::string& bookid, const std::string& userid) {
  return _file->update("delete from nvBookCollection where bookid=? and userid=?", {nvText(bookid), nvText(userid)});
}

void NVDataBase::deleteAllNVCollectDataWithuserid(const std::string& userid) {
  _file->update("delete from nvBookCollection where userid=?", {nvText(userid)});
}

// Changes only a row that is already there; for a book outside the user's collection nothing is
// inserted, and the log can still say YES.
void NVDataBase::updataWithCollectWithBidAndUpdataTime(const std::string& bookid, const std::string& userid,
                                                       const std::string& time) {
  const bool done = _file->update("UPDATE nvBookCollection SET updatetime=? where bookid=? and userid=?",
                                  {nvText(time), nvText(bookid), nvText(userid)});
  foundation::debugLog(std::string("update time stored: ") + (done ? "YES" : "NO"));
}

void NVDataBase::updataWithCollectWithBidAndHitTime(const std::string& bookid, const std::string& userid,
                                                    const std::string& time) {
  _file->update("UPDATE nvBookCollection SET hittime=? where bookid=? and userid=?",
                {nvText(time), nvText(bookid), nvText(userid)});
}

// Novel reading history.

void NVDataBase::addNVLocalBookHistoryByHistoryMark(const HistoryMark& mark) {
  _file->transaction([&] {
    // Deleting first and inserting after gives the book a new highest rowid, which is what puts it
    // at the top of the history. After books 1, 2, 3 and then 1 again, selectNVLocalHistoryAll
    // answers 1, 3, 2. IS also replaces the row of a mark without a book id.
    return _file->update("delete from nvLocalBookHistory where bookid IS ?", {markText(mark.bookID)}) &&
           _file->update(
               "INSERT INTO nvLocalBookHistory(bookid,sid,cid,paragraphidx,title,stitle,ctitle,thumbUrl,"
               "chapterNumber,chapter_title) VALUES(?,?,?,?,?,?,?,?,?,?)",
               {markText(mark.bookID), markText(mark.volumeID), markText(mark.chapterID),
                markText(mark.originalParagraphIdx), markText(mark.bookTitle), markText(mark.volumeTitle),
                markText(mark.chapterTitle), markText(mark.thumbUrl), markText(mark.chapterNumber),
                markText(mark.chapterTitle)});
  });
}

// The highest rowid is the book saved last, so no time column is needed for this order.
std::vector<std::shared_ptr<HistoryMark>> NVDataBase::selectNVLocalHistoryAll() {
  std::vector<std::shared_ptr<HistoryMark>> marks;
  _file->query("select * from nvLocalBookHistory ORDER BY rowid DESC", {},
               [&](const ResultSet& row) { marks.push_back(historyMark(row, "ctitle")); });
  return marks;
}

std::shared_ptr<HistoryMark> NVDataBase::selectNVLocalBookHistoryByBid(const std::string& bookid) {
  std::shared_ptr<HistoryMark> mark;
  _file->query("select * from nvLocalBookHistory where bookid=? ORDER BY rowid DESC LIMIT 1", {nvText(bookid)},
               [&](const ResultSet& row) { mark = historyMark(row, "chapter_title"); });
  // A row alone is not enough, its book id must also count as a number above 0: "12" is answered,
  // "0" gives nullptr as if there were no history.
  if (mark && foundation::integerValue(Value(mark->bookID.value_or(""))) <= 0) {
    return nullptr;
  }
  return mark;
}

void NVDataBase::deleteNVLocalBookHistoryByBookid(const std::string& bookid) {
  _file->update("delete from nvLocalBookHistory where bookid=?", {nvText(bookid)});
}

void NVDataBase::deleteNVLocalBookHistoryAll() { _file->update("delete from nvLocalBookHistory"); }

// Chapters read.

void NVDataBase::addNVLocalReadedWithBookid(const std::string& bookid, const std::string& volumeID,
                                            const std::string& chapterID) {
  // Removing the same book, volume and chapter first keeps one row per chapter however often it is
  // read. A chapter read again moves to the end of the table order.
  _file->transaction([&] {
    return _file->update("DELETE FROM nvLocalReaded WHERE bookid=? AND sid=? AND cid=?",
                         {nvText(bookid), nvText(volumeID), nvText(chapterID)}) &&
           _file->update("INSERT INTO nvLocalReaded(bookid,sid,cid) VALUES(?,?,?)",
                         {nvText(bookid), nvText(volumeID), nvText(chapterID)});
  });
}

Value NVDataBase::selectedNVLocalReadedWithBookid(const std::string& bookid) {
  Value rows = Value::array();
  _file->query("SELECT * FROM nvLocalReaded WHERE bookid=? ORDER BY rowid", {nvText(bookid)},
               [&](const ResultSet& row) {
                 rows.push_back(DataBaseFile::rowDictionary(row, {{"bookid", "bookid"}, {"sid", "sid"}, {"cid", "cid"}}));
               });
  return rows;
}

// Bookmarks.

void NVDataBase::addBookMark(const BookMark& mark, const std::string& userID) {
  // The values follow the column list by position, paragraphidx first and marktime last, so a
  // change to one list needs the same change in the other. The user comes from the argument.
  _file->update(
      "INSERT INTO nvBookMark(paragraphidx,bookid,userid,sid,stitle,cid,ctitle,content,marktime) "
      "VALUES(?,?,?,?,?,?,?,?,?)",
      {markText(mark.originalParagraphIdx), markText(mark.bookID), nvText(userID), markText(mark.volumeID),
       markText(mark.volumeTitle), markText(mark.chapterID), markText(mark.chapterTitle), markText(mark.content),
       markText(mark.markTime)});
}

// Content, titles and marktime are not compared, so copies of a bookmark at the same place all go
// at once. The IS tests let a mark with a nil chapter or paragraph index match the rows stored as
// NULL.
void NVDataBase::deleteBookMark(const BookMark& mark, const std::string& userID) {
  _file->update("DELETE FROM nvBookMark WHERE bookid IS ? AND userid=? AND cid IS ? AND paragraphidx IS ?",
                {markText(mark.bookID), nvText(userID), markText(mark.chapterID), markText(mark.originalParagraphIdx)});
}

std::vector<std::shared_ptr<BookMark>> NVDataBase::selectBookMarkByBookID(const std::string& bookID,
                                                                         const std::string& userID) {
  std::vector<std::shared_ptr<BookMark>> marks;
  _file->query("SELECT * FROM nvBookMark WHERE bookid=? AND userid=? ORDER BY rowid DESC", {nvText(bookID), nvText(userID)},
               [&](const ResultSet& row) {
                 auto mark = std::make_shared<BookMark>();
                 mark->originalParagraphIdx = columnMarkText(row, "paragraphidx");
                 mark->bookID = columnMarkText(row, "bookid");
                 mark->volumeID = columnMarkText(row, "sid");
                 mark->volumeTitle = columnMarkText(row, "stitle");
                 mark->chapterID = columnMarkText(row, "cid");
                 mark->chapterTitle = columnMarkText(row, "ctitle");
                 mark->content = columnMarkText(row, "content");
                 mark->markTime = columnMarkText(row, "marktime");
                 marks.push_back(std::move(mark));
               });
  return marks;
}

// Novel home cache.

void NVDataBase::addNVHomeDataCacheWithRequestType(unsigned requestType, const std::string& returnData,
                                                   const std::string& appVersion) {
  // The block runs after this call has returned, when the caller's strings may be gone, so it
  // captures copies of them.
  _homeCacheWrites->async([this, requestType, returnData, appVersion] {
    // REPLACE relies on requesttype being the primary key: a second reply for type 3 takes the
    // place of the row "3". Without the key it would add a row each time.
    _file->update("REPLACE INTO brimelNvHomeCache(requesttype,response,appVersion) VALUES(?,?,?)",
                  {std::to_string(requestType), nvText(returnData), nvText(appVersion)});
  });
}

void NVDataBase::addNVHomeReplyCacheWithRequestType(unsigned requestType, Value reply, const std::string& appVersion) {
  // The reply is moved into shared ownership, so copies of the block share one reply instead of
  // each copying the whole tree. Turning it into JSON text is left to the queue, which spares the
  // calling thread that work.
  auto shared = std::make_shared<const Value>(std::move(reply));
  _homeCacheWrites->async([this, requestType, shared, appVersion] {
    _file->update("REPLACE INTO brimelNvHomeCache(requesttype,response,appVersion) VALUES(?,?,?)",
                  {std::to_string(requestType), nvText(foundation::writeJSON(*shared, foundation::JSONStyle::Pretty)),
                   nvText(appVersion)});
  });
}

std::string NVDataBase::selectNVHomeCacheWithRequestType(unsigned requestType) {
  // Without this wait, a read right after a save could still find the reply before it, or none.
  waitForHomeCacheWrites();
  std::string response;
  _file->query("SELECT response FROM brimelNvHomeCache WHERE requesttype=?", {std::to_string(requestType)},
               [&](const ResultSet& row) { response = row.stringForColumn("response"); });
  return response;
}

// Waits like the response read, so the version of a reply saved just before is already in the
// file.
std::string NVDataBase::selectNVHomeVersion(unsigned requestType) {
  waitForHomeCacheWrites();
  std::string version;
  _file->query("SELECT appVersion FROM brimelNvHomeCache WHERE requesttype=?", {std::to_string(requestType)},
               [&](const ResultSet& row) { version = row.stringForColumn("appVersion"); });
  return version;
}

// Goes through the same queue to keep its place: run directly, it could overtake an earlier save,
// whose row would then appear after the clearing.
void NVDataBase::delectNVHomeCache() {
  _homeCacheWrites->async([this] { _file->update("DELETE FROM brimelNvHomeCache"); });
}

// Novel book-detail cache.

Value NVDataBase::selectNVBookDetailCacheWithBookid(const std::string& bookid, const std::string& requestType,
                                                    const std::string& version) {
  // A reply stored under another version does not match and counts as not cached. The age of the
  // reply is not judged here; the caller gets its time along with it.
  Value result = Value::object();
  _file->query("SELECT * FROM NVBookDetail WHERE bookid=? AND type=? AND version=? ORDER BY rowid LIMIT 1",
               {nvText(bookid), nvText(requestType), nvText(version)}, [&](const ResultSet& row) {
                 result = DataBaseFile::rowDictionary(row, {{"response", "response"}, {"time", "time"}});
               });
  return result;
}

void NVDataBase::addNVBookDetailCacheWithBookid(const std::string& bookid, const std::string& requestType,
                                                const std::string& response, const std::string& createTime,
                                                const std::string& version) {
  // Counting, making room and storing share one transaction, so a failure in the writes also
  // brings back the rows removed to make room.
  _file->transaction([&] {
    int rows = 0;
    // Empty means no row was found; a row whose bookid is NULL still sets it, to the null value.
    // That is why the delete below uses IS.
    std::optional<Value> firstBook;
    // If the count fails, rows would stay 0 and the limit would be passed unnoticed, so nothing is
    // stored.
    if (!_file->query("SELECT count(*) AS n FROM NVBookDetail WHERE type=? AND version=?",
                      {nvText(requestType), nvText(version)},
                      [&](const ResultSet& row) { rows = row.intForColumn("n"); })) {
      return false;
    }
    // Full: the book stored first of this type and version leaves the cache
    // with every reply of that version.
    if (rows >= kBookDetailRowsPerType) {
      // With the limit of 200, a new reply finding 199 rows is simply added and makes 200. Finding
      // 200, it first removes the book with the lowest rowid: if that is book 17, its rows of this
      // version go for the other types too, so a book does not stay half cached.
      _file->query("SELECT bookid FROM NVBookDetail WHERE type=? AND version=? ORDER BY rowid LIMIT 1",
                   {nvText(requestType), nvText(version)},
                   [&](const ResultSet& row) { firstBook = DataBaseFile::columnText(row, "bookid"); });
      if (firstBook &&
          !_file->update("DELETE FROM NVBookDetail WHERE bookid IS ? AND version=?", {*firstBook, nvText(version)})) {
        return false;
      }
    }
    // Removes the earlier reply for the same three keys, as the table has no unique key that would
    // do it. The new row goes to the end, so a refreshed book's reply becomes the last of its type
    // to be pushed out.
    return _file->update("DELETE FROM NVBookDetail WHERE bookid=? AND type=? AND version=?",
                         {nvText(bookid), nvText(requestType), nvText(version)}) &&
           _file->update("INSERT INTO NVBookDetail(bookid,type,response,time,version) VALUES(?,?,?,?,?)",
                         {nvText(bookid), nvText(requestType), nvText(response), nvText(createTime), nvText(version)});
  });
}

// Novel search history.

void NVDataBase::addnvSearchHistoryWithContent(const std::string& content, const std::string& time) {
  _file->transaction([&] {
    // A word searched again gets the new time and moves to the end of the list instead of
    // appearing twice.
    return _file->update("delete from nvSearchHistory where content=?", {nvText(content)}) &&
           _file->update("insert into nvSearchHistory(content,time) values(?,?)", {nvText(content), nvText(time)});
  });
}

Value NVDataBase::selectnvSearchHistory() {
  Value rows = Value::array();
  _file->query("select * from nvSearchHistory ORDER BY rowid", {}, [&](const ResultSet& row) {
    rows.push_back(DataBaseFile::rowDictionary(row, {{"content", "content"}, {"time", "time"}}));
  });
  return rows;
}

void NVDataBase::deletenvSearchHistoryWithContent(const std::string& content) {
  _file->update("delete from nvSearchHistory where content=?", {nvText(content)});
}

void NVDataBase::deletenvSearchHistoryWithFirst() {
  // The inner select picks one rowid, because a LIMIT directly on DELETE works only in specially
  // built SQLite. Rows with an equal time are decided by rowid, the earlier stored going first; an
  // empty table is left as it is. SQLite ignores case in column names, so Time is the time column.
  _file->update(
      "delete from nvSearchHistory where rowid in (select rowid from nvSearchHistory order by Time, rowid limit 1)");
}

void NVDataBase::deletenvSearchHistory() { _file->update("delete from nvSearchHistory"); }
