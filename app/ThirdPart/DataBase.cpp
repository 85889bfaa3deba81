/*
 * Stores the app's collections, reading history, cached replies, downloads, barrage, search words
 * and pending orders in one SQLite file. Methods bind their arguments as parameters and pass the
 * statement to the shared DataBaseFile; rows are copied into items or dictionaries inside the
 * query's callback. Where a new row must take the place of an old one and no key does it, a delete
 * and an insert run in one transaction, whose function returns false as soon as a step fails.
 * KeptReplies holds parsed copies of KPCURLCache rows, so a method that changes those rows must
 * also forget the copies.
 */
#include "app/ThirdPart/DataBase.h"

#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "app/ThirdPart/DataBaseFile.h"
#include "app/ThirdPart/KeptReplies.h"
#include "platform/foundation/ResultSet.h"
#include "platform/foundation/Sandbox.h"

using foundation::ResultSet;
using foundation::Value;

namespace {

// The layout the statements below expect. Raise it when a table gains a
// column or a key, so files of the older layout are brought up to date once.
constexpr int kComicLayoutVersion = 2;

constexpr const char* kTextColumnType = "text";
// Rows stored before the view type was kept were all paged comics.
constexpr const char* kViewTypeColumn = "text DEFAULT '0'";
// Shared by the table list and createPayTabel, so both create the same columns. A new column has
// to be added to the column list of the PayTabel entry as well.
constexpr const char* kCreatePayTabel =
    "CREATE TABLE IF NOT EXISTS PayTabel(userid text,orderid text,preid text,iosorder text,iosreceipt text,product text)";

// Each entry gives the table's name, its create statement, its columns with their types and, where
// the statement declares a key, the key column. The columns are thus written twice, and both
// places must change together. Tables without a key accept duplicate rows, so their methods have
// to prevent or tolerate them.
std::vector<TableLayout> comicTables() {
  return {
      {"bookTable",
       "CREATE TABLE IF NOT EXISTS bookTable(bookid text,userid text,icon text,title text,push text,view_type text)",
       {{"bookid", kTextColumnType}, {"userid", kTextColumnType}, {"icon", kTextColumnType}, {"title", kTextColumnType}, {"push", kTextColumnType},
        {"view_type", kViewTypeColumn}},
       ""},
      {"localTable",
       "CREATE TABLE IF NOT EXISTS localTable(bookid text,icon text,title text,updatetime text,view_type text)",
       {{"bookid", kTextColumnType}, {"icon", kTextColumnType}, {"title", kTextColumnType}, {"updatetime", kTextColumnType}, {"view_type", kViewTypeColumn}},
       ""},
      {"readingHistory",
       "CREATE TABLE IF NOT EXISTS readingHistory(userid text,bookid text,carid text,page text,picpage text,"
       "proportion text,thumb text,title text,view_type text,chapter_title text);"
       "CREATE INDEX IF NOT EXISTS readingHistoryUserBook ON readingHistory(userid,bookid)",
       {{"userid", kTextColumnType}, {"bookid", kTextColumnType}, {"carid", kTextColumnType}, {"page", kTextColumnType}, {"picpage", kTextColumnType},
        {"proportion", kTextColumnType}, {"thumb", kTextColumnType}, {"title", kTextColumnType}, {"view_type", kViewTypeColumn},
        {"chapter_title", kTextColumnType}},
       ""},
      // Looked up by book, and by book and chapter before each insert; files
      // made before the index get it at their next opening.
      {"readedHistory",
       "CREATE TABLE IF NOT EXISTS readedHistory(bookid text,page text);"
       "CREATE INDEX IF NOT EXISTS readedHistoryBookPage ON readedHistory(bookid,page)",
       {{"bookid", kTextColumnType}, {"page", kTextColumnType}},
       ""},
      {"remindCollectionTable",
       "CREATE TABLE IF NOT EXISTS remindCollectionTable(bookid text,view_type text,smallerNumber text,"
       "greaterNumber text)",
       {{"bookid", kTextColumnType}, {"view_type", kViewTypeColumn}, {"smallerNumber", kTextColumnType}, {"greaterNumber", kTextColumnType}},
       ""},
      {"collectRecommendCache",
       "CREATE TABLE IF NOT EXISTS collectRecommendCache(type text primary key,response text,version text)",
       {{"type", kTextColumnType}, {"response", kTextColumnType}, {"version", kTextColumnType}},
       "type"},
      // One reply per URL: without the key every store added a row and the
      // oldest reply was served for ever.
      {"KPCURLCache", "CREATE TABLE IF NOT EXISTS KPCURLCache(url text unique,response blob)",
       {{"url", kTextColumnType}, {"response", "blob"}},
       "url"},
      {"bookDetailCache",
       "CREATE TABLE IF NOT EXISTS bookDetailCache(bookid text,type text,version text,response text,time text)",
       {{"bookid", kTextColumnType}, {"type", kTextColumnType}, {"version", kTextColumnType}, {"response", kTextColumnType}, {"time", kTextColumnType}},
       ""},
      {"downLoad",
       "CREATE TABLE IF NOT EXISTS downLoad(bookid INTEGER PRIMARY KEY,view_type text,thumbpath text,title text,"
       "state text,progress text)",
       {{"bookid", "INTEGER"}, {"view_type", kViewTypeColumn}, {"thumbpath", kTextColumnType}, {"title", kTextColumnType},
        {"state", kTextColumnType}, {"progress", kTextColumnType}},
       "bookid"},
      {"downLoadState",
       "CREATE TABLE IF NOT EXISTS downLoadState(carid INTEGER PRIMARY KEY,bookid text,state text,title text,"
       "carname text,size text,page text,downsize text,quality text,lock_type text)",
       {{"carid", "INTEGER"}, {"bookid", kTextColumnType}, {"state", kTextColumnType}, {"title", kTextColumnType}, {"carname", kTextColumnType},
        {"size", kTextColumnType}, {"page", kTextColumnType}, {"downsize", kTextColumnType}, {"quality", kTextColumnType}, {"lock_type", kTextColumnType}},
       "carid"},
      {"danmuDownload",
       "CREATE TABLE IF NOT EXISTS danmuDownload(bookID text,chapterID text,picID text PRIMARY KEY,url text,"
       "response blob)",
       {{"bookID", kTextColumnType}, {"chapterID", kTextColumnType}, {"picID", kTextColumnType}, {"url", kTextColumnType}, {"response", "blob"}},
       "picID"},
      {"plazaHistory", "CREATE TABLE IF NOT EXISTS plazaHistory(type INTEGER,content text,time text)",
       {{"type", "INTEGER"}, {"content", kTextColumnType}, {"time", kTextColumnType}},
       ""},
      {"searchHistory", "CREATE TABLE IF NOT EXISTS searchHistory(content text,time text)",
       {{"content", kTextColumnType}, {"time", kTextColumnType}},
       ""},
      // A pending order keeps the pack it buys (product), so a charge the
      // store reports later is matched with an order for that pack only.
      {"PayTabel", kCreatePayTabel,
       {{"userid", kTextColumnType}, {"orderid", kTextColumnType}, {"preid", kTextColumnType}, {"iosorder", kTextColumnType},
        {"iosreceipt", kTextColumnType}, {"product", kTextColumnType}},
       ""},
      {"ThirdPayTabel", "CREATE TABLE IF NOT EXISTS ThirdPayTabel(userid text,platform text,orderid text,preid text)",
       {{"userid", kTextColumnType}, {"platform", kTextColumnType}, {"orderid", kTextColumnType}, {"preid", kTextColumnType}},
       ""},
      {"daShangGoodsInfoCache", "CREATE TABLE IF NOT EXISTS daShangGoodsInfoCache(response text)",
       {{"response", kTextColumnType}},
       ""},
  };
}

// The ten placeholders are bound by position in addDataWithHistory, so the column order here and
// the order of the values there must agree.
constexpr const char* kInsertHistory =
    "INSERT INTO readingHistory(userid,bookid,carid,page,picpage,proportion,thumb,title,view_type,chapter_title) "
    "VALUES(?,?,?,?,?,?,?,?,?,?)";

// Digits stay a string. Where the column is INTEGER, as downLoad.bookid is, SQLite's column
// affinity turns a bound "12" into the number 12 for storing and comparing.
Value dataBaseText(const std::string& value) { return Value(value); }

// Copies one readingHistory row. The column picpage goes to pPage; picid and cid have no column in
// this table and stay empty.
BookDetailItem historyItem(const ResultSet& row) {
  BookDetailItem item;
  item.userid = row.stringForColumn("userid");
  item.bookid = row.stringForColumn("bookid");
  item.carid = row.stringForColumn("carid");
  item.page = row.stringForColumn("page");
  item.pPage = row.stringForColumn("picpage");
  item.proportion = row.stringForColumn("proportion");
  item.thumb = row.stringForColumn("thumb");
  item.title = row.stringForColumn("title");
  item.view_type = row.stringForColumn("view_type");
  item.chapter_title = row.stringForColumn("chapter_title");
  return item;
}

Value downLoadRow(const ResultSet& row) {
  Value dictionary = DataBaseFile::rowDictionary(
      row, {{"thumbpath", "thumbpath"}, {"title", "title"}, {"state", "state"}, {"progress", "progress"},
            {"viewType", "view_type"}});
  // Callers get the id as text under "bookID", although the column is an INTEGER.
  dictionary["bookID"] = row.stringForColumn("bookid");
  return dictionary;
}

// length() tells a row apart without reading its bytes.
std::optional<KeptReplies::Row> storedReplyRow(DataBaseFile& file, const std::string& url) {
  std::optional<KeptReplies::Row> stored;
  // The condition, order and limit are the same as in readStoredReply, so both functions speak of
  // the same row.
  file.query("SELECT rowid AS id, length(response) AS length FROM KPCURLCache WHERE url=? ORDER BY rowid LIMIT 1",
             {dataBaseText(url)}, [&](const ResultSet& row) {
               stored = KeptReplies::Row{row.longLongIntForColumn("id"), row.longLongIntForColumn("length")};
             });
  return stored;
}

// Hands the reply stored for the URL to reader, parsed where SQLite holds
// its bytes, with its row; bytes that are not JSON give nothing.
// reader: (const KeptReplies::Row& row, std::string_view bytes, Value parsed).
template <typename Reader>
void readStoredReply(DataBaseFile& file, const std::string& url, const Reader& reader) {
  file.query("SELECT rowid AS id, length(response) AS length, response FROM KPCURLCache WHERE url=? "
             "ORDER BY rowid LIMIT 1",
             {dataBaseText(url)}, [&](const ResultSet& row) {
               // The view points into SQLite's own memory and holds only during this callback. A
               // reader may use it there, as the callers do for its size, but must not store it.
               const std::string_view bytes = row.bytesForColumn("response");
               std::optional<Value> parsed = foundation::parseJSON(bytes);
               if (!parsed) return;
               reader(KeptReplies::Row{row.longLongIntForColumn("id"), row.longLongIntForColumn("length")}, bytes,
                      std::move(*parsed));
             });
}

}  // namespace

DataBase& DataBase::sharedDataBase() {
  // Created at the first call; the language makes sure that simultaneous first calls create only
  // one.
  static DataBase shared;
  return shared;
}

std::filesystem::path DataBase::defaultPath() {
  return foundation::Sandbox::documentsDirectory() / "Caches" / "comic.db";
}

// The path is passed as a function, not as a finished value, so defaultPath runs when DataBaseFile
// asks for it and not during construction.
DataBase::DataBase()
    : _file(std::make_unique<DataBaseFile>(&DataBase::defaultPath, comicTables(), kComicLayoutVersion)),
      _keptReplies(std::make_unique<KeptReplies>()) {}

// The lambda holds its own copy of the path, because the parameter is gone once the constructor
// returns.
DataBase::DataBase(std::filesystem::path file)
    : _file(std::make_unique<DataBaseFile>([file] { return file; }, comicTables(), kComicLayoutVersion)),
      _keptReplies(std::make_unique<KeptReplies>()) {}

// Defaulted here, where DataBaseFile and KeptReplies are complete types, which unique_ptr needs in
// order to delete them.
DataBase::~DataBase() = default;

bool DataBase::openDataBase() { return _file->open() != nullptr; }

// The next opening may be of another file.
void DataBase::closeDataBase() {
  _file->close();
  _keptReplies->forgetAll();
}

// Rebuilding a table may give its rows new rowids.
void DataBase::migrateDataBase() {
  _file->migrate();
  _keptReplies->forgetAll();
}

int DataBase::dataBaseVersion() { return _file->recordedVersion(); }

// Can be called repeatedly: IF NOT EXISTS leaves a present table and its rows alone. For the same
// reason it adds no column to an older table; that is the work of the layout list.
void DataBase::createPayTabel() {
  _file->update(kCreatePayTabel);
  _file->update("CREATE TABLE IF NOT EXISTS ThirdPayTabel(userid text,platform text,orderid text,preid text)");
}

// Collection of a logged-in user.

std::vector<std::shared_ptr<BookCaseItem>> DataBase::selectAllBookTableDataWithUserid(const std::string& userid) {
  // The columns icon and push become thumb and bpush. The fields are assigned directly, without
  // setValueForKey and its "(null)" text. Neither time is filled, so updatestate() is false for
  // these items until a caller sets both. Rows come in the order they were added.
  std::vector<std::shared_ptr<BookCaseItem>> items;
  _file->query("select * from bookTable where userid=? ORDER BY rowid", {dataBaseText(userid)}, [&](const ResultSet& row) {
    auto item = std::make_shared<BookCaseItem>();
    item->bid = row.stringForColumn("bookid");
    item->thumb = row.stringForColumn("icon");
    item->title = row.stringForColumn("title");
    item->userid = row.stringForColumn("userid");
    item->bpush = row.stringForColumn("push");
    item->view_type = row.stringForColumn("view_type");
    items.push_back(std::move(item));
  });
  return items;
}

Value DataBase::selectDataWithItemBid(const std::string& bookid, const std::string& userid) {
  Value result = Value::object();
  // The table has no key, so a book can have several rows for one user; the newest is taken.
  // Without a row the result stays an empty object, not null.
  _file->query("select * from bookTable where bookid=? and userid=? ORDER BY rowid DESC LIMIT 1",
               {dataBaseText(bookid), dataBaseText(userid)}, [&](const ResultSet& row) {
                 result = DataBaseFile::rowDictionary(row, {{"bookid", "bookid"},
                                                            {"icon", "icon"},
                                                            {"title", "title"},
                                                            {"userid", "userid"},
                                                            {"bpush", "push"},
                                                            {"view_type", "view_type"}});
               });
  return result;
}

void DataBase::addCollectUserDataWithItem(const BookCaseItem& item) {
  // A plain insert: adding the same book twice gives two rows. The list then shows both, the
  // lookup by book returns the later one, and a delete by book removes both. A caller that wants
  // one row has to check or delete first.
  _file->update("INSERT INTO bookTable (bookid,userid,icon,title,push,view_type) VALUES(?,?,?,?,?,?)",
                {dataBaseText(item.bid), dataBaseText(item.userid), dataBaseText(item.thumb), dataBaseText(item.title), dataBaseText(item.bpush),
                 dataBaseText(item.view_type)});
}

void DataBase::deleteCollectUserDataWithBid(const std::string& bookid, const std::string& userid) {
  _file->update("delete from bookTable where bookid=? and userid=?", {dataBaseText(bookid), dataBaseText(userid)});
}

void DataBase::deleteCollectUserDataWithUserid(const std::string& userid) {
  _file->update("delete from bookTable where userid=?", {dataBaseText(userid)});
}

void DataBase::updataWithCollectBid(const std::string& bookid, const std::string& userid, const std::string& push) {
  // Sets the flag on every row of this user and book; when there is none, nothing is added.
  _file->update("UPDATE bookTable SET push=? WHERE bookid=? AND userid=?", {dataBaseText(push), dataBaseText(bookid), dataBaseText(userid)});
}

// Collection of a logged-out user.

std::vector<std::shared_ptr<BookCaseItem>> DataBase::selectAllDataWithLocalTable() {
  // The column updatetime is stored by addCollectLoaclDataWithItem but not copied here, so
  // updatestate() of these items is false.
  std::vector<std::shared_ptr<BookCaseItem>> items;
  _file->query("select * from localTable ORDER BY rowid", {}, [&](const ResultSet& row) {
    auto item = std::make_shared<BookCaseItem>();
    item->bid = row.stringForColumn("bookid");
    item->thumb = row.stringForColumn("icon");
    item->title = row.stringForColumn("title");
    item->view_type = row.stringForColumn("view_type");
    items.push_back(std::move(item));
  });
  return items;
}

// The overload without a user reads localTable, while the one with a user reads bookTable. Leaving
// out the second argument therefore asks a different collection, and the result has no "userid" or
// "bpush".
Value DataBase::selectDataWithItemBid(const std::string& bookid) {
  Value result = Value::object();
  _file->query("select * from localTable where bookid=? ORDER BY rowid DESC LIMIT 1", {dataBaseText(bookid)},
               [&](const ResultSet& row) {
                 result = DataBaseFile::rowDictionary(
                     row, {{"bookid", "bookid"}, {"icon", "icon"}, {"title", "title"}, {"view_type", "view_type"}});
               });
  return result;
}

void DataBase::addCollectLoaclDataWithItem(const BookCaseItem& item) {
  // As in bookTable, no key stops a second row for the same book. The item's userid and bpush have
  // no column here and are dropped.
  _file->update("INSERT INTO localTable(bookid,icon,title,updatetime,view_type) values(?,?,?,?,?)",
                {dataBaseText(item.bid), dataBaseText(item.thumb), dataBaseText(item.title), dataBaseText(item.updatetime), dataBaseText(item.view_type)});
}

void DataBase::deleteCollectLocalDataWithBid(const std::string& bookid) {
  _file->update("delete from localTable where bookid=?", {dataBaseText(bookid)});
}

void DataBase::deleteCollectAllLocalData() { _file->update("delete from localTable"); }

// Reading history.

void DataBase::addDataWithHistory(const BookDetailItem& item, const std::string& picPage) {
  // An empty picPage means the caller names no page of its own, and the item's pPage is stored.
  const std::string& picpage = picPage.empty() ? item.pPage : picPage;
  // Deleting and inserting, instead of updating, gives the book a new highest rowid and so makes
  // it the newest entry. With rows 1, 2 and 3, reading the book of row 1 again leaves 2, 3 and 4.
  // An update would keep it at 1, and trim would drop a book that was just read.
  auto store = [&](const std::string& userid) {
    return _file->update("delete from readingHistory where userid=? and bookid=?", {dataBaseText(userid), dataBaseText(item.bookid)}) &&
           _file->update(kInsertHistory, {dataBaseText(userid), dataBaseText(item.bookid), dataBaseText(item.carid), dataBaseText(item.page),
                                          dataBaseText(picpage), dataBaseText(item.proportion), dataBaseText(item.thumb), dataBaseText(item.title),
                                          dataBaseText(item.view_type), dataBaseText(item.chapter_title)});
  };
  // Keeps the newest rows of the user, dropping the oldest beyond the limit.
  auto trim = [&](const std::string& userid) {
    // The inner select lists the rows to keep. If the limit were 3 and the user had rows 4, 5, 7
    // and 9, it would name 9, 7 and 5, and row 4 would go. The user is bound twice, since without
    // the outer condition the rows of all other users would be deleted.
    return _file->update(
        "DELETE FROM readingHistory WHERE userid=? AND rowid NOT IN "
        "(SELECT rowid FROM readingHistory WHERE userid=? ORDER BY rowid DESC LIMIT ?)",
        {dataBaseText(userid), dataBaseText(userid), kHistoryRowsPerUser});
  };
  const std::string loggedOut = kLoggedOutUserid;
  _file->transaction([&] {
    // Each reading is stored for the user and again under the logged-out id, so the history is
    // still there after logging out. When both ids are the same, the second store replaces the row
    // of the first and one row remains; only the second trim is skipped. The first failing step
    // ends the chain with false.
    return store(item.userid) && store(loggedOut) && trim(item.userid) &&
           (item.userid == loggedOut || trim(loggedOut));
  });
}

std::vector<BookDetailItem> DataBase::selectAllReadingHistrotyDataWithUserid(const std::string& userid) {
  std::vector<BookDetailItem> items;
  // Oldest first, so the book read last is at the end of the list.
  _file->query("select * from readingHistory where userid = ? ORDER BY rowid", {dataBaseText(userid)},
               [&](const ResultSet& row) { items.push_back(historyItem(row)); });
  return items;
}

std::vector<BookDetailItem> DataBase::selectDataWithHistoryBid(const std::string& bookid, const std::string& userid) {
  std::vector<BookDetailItem> items;
  // addDataWithHistory leaves one row for a user and book, but no key enforces it, so the result
  // is a list and callers must expect it to be empty.
  _file->query("select * from readingHistory where userid=? and bookid=? ORDER BY rowid", {dataBaseText(userid), dataBaseText(bookid)},
               [&](const ResultSet& row) { items.push_back(historyItem(row)); });
  return items;
}

std::optional<BookDetailItem> DataBase::selectHistoryWithBid(const std::string& bookid, const std::string& chapterID,
                                                             const std::string& userid) {
  std::optional<BookDetailItem> item;
  // The chapter has to match as well. As addDataWithHistory keeps only the latest chapter of a
  // book, asking for an earlier one gives nullopt even though the book is in the history.
  _file->query("select * from readingHistory where bookid=? and carid=? and userid=? ORDER BY rowid DESC LIMIT 1",
               {dataBaseText(bookid), dataBaseText(chapterID), dataBaseText(userid)},
               [&](const ResultSet& row) { item = historyItem(row); });
  return item;
}

void DataBase::deleteDataHistoryWithBid(const std::string& bookid, const std::string& userid) {
  // Removes the rows of this user only. The copy that addDataWithHistory stored under the
  // logged-out id needs a call of its own.
  _file->update("delete from readingHistory where bookid =? and userid=?", {dataBaseText(bookid), dataBaseText(userid)});
}

void DataBase::deleteDataHistoryWithUserid(const std::string& userid) {
  _file->update("delete from readingHistory where userid =?", {dataBaseText(userid)});
}

// Chapters read.

void DataBase::addDataWithReadedHistory(const BookDetailItem& item, const std::string& chapterID) {
  // The check and the insert are one statement, so a chapter read again adds nothing and keeps its
  // place. The book and chapter are bound twice: the first pair is what gets inserted, the second
  // what is looked for.
  _file->update(
      "INSERT INTO readedHistory(bookid,page) SELECT ?,? "
      "WHERE NOT EXISTS (SELECT 1 FROM readedHistory WHERE bookid=? AND page=?)",
      {dataBaseText(item.bookid), dataBaseText(chapterID), dataBaseText(item.bookid), dataBaseText(chapterID)});
}

std::vector<BookDetailItem> DataBase::selectReadedHistoryDataWithBookid(const std::string& bookid) {
  std::vector<BookDetailItem> items;
  _file->query("select * from readedHistory where bookid=? ORDER BY rowid", {dataBaseText(bookid)}, [&](const ResultSet& row) {
    // The page column holds the chapter id given to addDataWithReadedHistory, not a page number.
    // The item's other fields stay empty.
    BookDetailItem item;
    item.bookid = row.stringForColumn("bookid");
    item.page = row.stringForColumn("page");
    items.push_back(std::move(item));
  });
  return items;
}

// The collect prompt.

Value DataBase::selectRemindCollectionTableDataWithBookid(const std::string& bookid, const std::string& viewType) {
  Value result = Value::object();
  // The same book id may stand for different works under different view types, so both make up the
  // lookup. An empty object means no stage was recorded.
  _file->query("select * from remindCollectionTable where bookid=? and view_type=? ORDER BY rowid DESC LIMIT 1",
               {dataBaseText(bookid), dataBaseText(viewType)}, [&](const ResultSet& row) {
                 result = DataBaseFile::rowDictionary(row, {{"bookid", "bookid"},
                                                            {"view_type", "view_type"},
                                                            {"smallerNumber", "smallerNumber"},
                                                            {"greaterNumber", "greaterNumber"}});
               });
  return result;
}

void DataBase::addDataInRemindCollectionTableWithBookid(const std::string& bookid, const std::string& viewType,
                                                        const std::string& smallerNumber,
                                                        const std::string& greaterNumber) {
  _file->transaction([&] {
    // Read before the delete below, which removes the stages that keep has to carry over.
    const Value old = selectRemindCollectionTableDataWithBookid(bookid, viewType);
    // A stage once reached stays reached.
    auto keep = [&](const char* key, const std::string& given) {
      // A stored "1" wins over the given text. With "1" and "0" stored and "0" and "1" given, the
      // new row holds "1" and "1". Without an old row both given values are stored as they are.
      return foundation::stringValue(old, key) == "1" ? std::string("1") : given;
    };
    return _file->update("delete from remindCollectionTable where bookid=? and view_type=?",
                         {dataBaseText(bookid), dataBaseText(viewType)}) &&
           _file->update(
               "INSERT INTO remindCollectionTable(bookid,view_type,smallerNumber,greaterNumber) VALUES(?,?,?,?)",
               {dataBaseText(bookid), dataBaseText(viewType), keep("smallerNumber", smallerNumber),
                keep("greaterNumber", greaterNumber)});
  });
}

// Collect-recommend cache.

void DataBase::addCollectRecommendCacheWithRequestType(const std::string& type, const std::string& response,
                                                       const std::string& version) {
  // The primary key is type alone, so REPLACE keeps one row per type, and storing a new version
  // drops the reply of the previous one.
  _file->update("REPLACE INTO collectRecommendCache(type,response,version) VALUES(?,?,?)",
                {dataBaseText(type), dataBaseText(response), dataBaseText(version)});
}

Value DataBase::selectCollectRecommendCacheWithRequestType(const std::string& type, const std::string& version) {
  Value result = Value::object();
  // The version must match exactly; a reply stored under another version is answered with an empty
  // object, as if nothing were cached.
  _file->query("SELECT * FROM collectRecommendCache WHERE type=? AND version=?", {dataBaseText(type), dataBaseText(version)},
               [&](const ResultSet& row) {
                 result = DataBaseFile::rowDictionary(
                     row, {{"type", "type"}, {"response", "response"}, {"version", "version"}});
               });
  return result;
}

// URL reply cache.

void DataBase::addCacheResponseByUrl(const std::string& url, const Value& response) {
  // Passing through the method for raw bytes makes sure that the kept copy is forgotten here too.
  addCacheResponseDataByUrl(url, foundation::writeJSON(response, foundation::JSONStyle::Pretty));
}

// The unique url column makes REPLACE leave one row per URL. The kept copy is dropped whether or
// not the write succeeded; at worst the next read parses the old bytes again.
void DataBase::addCacheResponseDataByUrl(const std::string& url, std::string_view replyData) {
  // SQLite reads the bytes where they are while the statement runs.
  _file->updateWithBlob("REPLACE INTO KPCURLCache(url,response) VALUES(?,?);", {dataBaseText(url)}, replyData);
  // The new row may take the old one's rowid.
  _keptReplies->forget(url);
}

// A copy of a kept reply costs less than a parse, but a reply read once
// needs neither a copy nor a place among the kept: it is kept from its
// second read on.
std::optional<Value> DataBase::getCacheResponseByUrl(const std::string& url) {
  // This first query fetches only the row's id and length, so a kept reply can be checked against
  // the table without loading the blob. A URL without a row also loses its kept copy.
  const std::optional<KeptReplies::Row> stored = storedReplyRow(*_file, url);
  if (!stored) {
    _keptReplies->forget(url);
    return std::nullopt;
  }
  // The return copies the value, so the caller may change its result without touching the kept
  // one.
  if (std::shared_ptr<const Value> kept = _keptReplies->find(url, *stored)) return *kept;
  std::optional<Value> reply;
  readStoredReply(*_file, url, [&](const KeptReplies::Row& row, std::string_view bytes, Value parsed) {
    // On the first read readBefore is false and the parsed value is moved straight to the caller.
    // On the second it is true: the value goes to keep and a copy goes out. From then on find
    // answers above, without a parse, while the copy stays kept. The row passed on is the one read
    // together with these bytes, which ties the copy to what was parsed.
    if (_keptReplies->readBefore(url, row)) {
      reply = *_keptReplies->keep(url, row, bytes.size(), std::move(parsed));
    } else {
      reply = std::move(parsed);
    }
  });
  // Still empty when the stored bytes are not JSON, so callers see the same result as for a
  // missing reply.
  return reply;
}

std::shared_ptr<const Value> DataBase::sharedCacheResponseByUrl(const std::string& url) {
  const std::optional<KeptReplies::Row> stored = storedReplyRow(*_file, url);
  if (!stored) {
    _keptReplies->forget(url);
    return nullptr;
  }
  // Hands out the kept object itself, without a copy. It is const because other callers may hold
  // the same one, and the shared pointer keeps it alive after the store has forgotten it.
  if (std::shared_ptr<const Value> kept = _keptReplies->find(url, *stored)) return kept;
  std::shared_ptr<const Value> reply;
  readStoredReply(*_file, url, [&](const KeptReplies::Row& row, std::string_view bytes, Value parsed) {
    // Kept from the first read on, unlike in getCacheResponseByUrl: sharing needs no copy, so
    // there is no reason to wait for a second read.
    reply = _keptReplies->keep(url, row, bytes.size(), std::move(parsed));
  });
  return reply;
}

void DataBase::removeCacheResponseByUrl(const std::string& url) {
  _file->update("DELETE FROM KPCURLCache WHERE url=?", {dataBaseText(url)});
  _keptReplies->forget(url);
}

std::size_t DataBase::keptReplyCount() const { return _keptReplies->count(); }

// Book-detail reply cache.

void DataBase::addBookDetailCacheWithBookid(const std::string& bookid, const std::string& type,
                                            const std::string& version, const std::string& response,
                                            const std::string& time) {
  // No key covers book, type and version, so the delete is what keeps one row for the three. Rows
  // of other versions of the same book stay.
  _file->transaction([&] {
    return _file->update("DELETE FROM bookDetailCache WHERE bookid=? AND type=? AND version=?",
                         {dataBaseText(bookid), dataBaseText(type), dataBaseText(version)}) &&
           _file->update("INSERT INTO bookDetailCache(bookid,type,version,response,time) VALUES(?,?,?,?,?)",
                         {dataBaseText(bookid), dataBaseText(type), dataBaseText(version), dataBaseText(response), dataBaseText(time)});
  });
}

Value DataBase::selectBookDetailCacheWithBookid(const std::string& bookid, const std::string& type,
                                                const std::string& version) {
  Value result = Value::object();
  // Only the reply and its time come back. The time is handed over as stored; whether the reply is
  // too old is for the caller to decide.
  _file->query("SELECT * FROM bookDetailCache WHERE bookid=? AND type=? AND version=? ORDER BY rowid DESC LIMIT 1",
               {dataBaseText(bookid), dataBaseText(type), dataBaseText(version)}, [&](const ResultSet& row) {
                 result = DataBaseFile::rowDictionary(row, {{"response", "response"}, {"time", "time"}});
               });
  return result;
}

// Downloaded books.

void DataBase::addDownLoadWithBid(const std::string& bookid, const std::string& viewType, const std::string& thumb,
                                  const std::string& title, const std::string& state, const std::string& progress) {
  // The book id is the primary key, so a second call replaces the whole row, state and progress
  // included. To change one of these alone, use the update methods below.
  _file->update("REPLACE INTO downLoad(bookid,view_type,thumbpath,title,state,progress) VALUES(?,?,?,?,?,?)",
                {dataBaseText(bookid), dataBaseText(viewType), dataBaseText(thumb), dataBaseText(title), dataBaseText(state), dataBaseText(progress)});
}

// A failed read looks like an empty list here. Callers that would delete or rebuild something on
// an empty list should use readDataWithDownLoad, which tells the two apart.
Value DataBase::selectDataWithDownLoad() { return readDataWithDownLoad().value_or(Value::array()); }

std::optional<Value> DataBase::readDataWithDownLoad() {
  Value rows = Value::array();
  // The rows are ordered by the numeric book id, so 9 comes before 10. A query that fails gives
  // nullopt, even if some rows had been collected.
  if (!_file->query("SELECT * FROM downLoad ORDER BY bookid", {},
                    [&](const ResultSet& row) { rows.push_back(downLoadRow(row)); })) {
    return std::nullopt;
  }
  return rows;
}

Value DataBase::selectdataWithDownLoadWithBid(const std::string& bookid) {
  Value result = Value::object();
  _file->query("SELECT * FROM downLoad WHERE bookid=?", {dataBaseText(bookid)},
               [&](const ResultSet& row) { result = downLoadRow(row); });
  return result;
}

void DataBase::updateDownLoadWithBid(const std::string& bookid, const std::string& state) {
  _file->update("UPDATE downLoad SET state=? WHERE bookid=?", {dataBaseText(state), dataBaseText(bookid)});
}

void DataBase::updateDownLoadWithProgress(const std::string& progress, const std::string& bookid) {
  // The progress comes first and the book second, the reverse of updateDownLoadWithBid. Both are
  // strings, so swapped arguments compile and simply match no row or the wrong one.
  _file->update("UPDATE downLoad SET progress=? WHERE bookid=?", {dataBaseText(progress), dataBaseText(bookid)});
}

void DataBase::deleteDownLoadWithBid(const std::string& bookid) {
  // Removes the book's own row only. Its chapters in downLoadState and their barrage have delete
  // methods of their own.
  _file->update("DELETE FROM downLoad WHERE bookid=?", {dataBaseText(bookid)});
}

// Downloaded chapters.

void DataBase::addDownLoadStateWithBid(const std::string& bookid, const std::string& carid, const std::string& state,
                                       const std::string& title, const std::string& size, const std::string& page,
                                       const std::string& downSize, const std::string& carName,
                                       const std::string& quality, const std::string& lockType) {
  // The values follow the column list, not the parameter list: the chapter id goes first and
  // carName moves ahead of the sizes. The chapter id alone is the primary key, so storing it again
  // replaces the whole row, even under another book.
  _file->update(
      "REPLACE INTO downLoadState(carid,bookid,state,title,carname,size,page,downsize,quality,lock_type) "
      "VALUES(?,?,?,?,?,?,?,?,?,?)",
      {dataBaseText(carid), dataBaseText(bookid), dataBaseText(state), dataBaseText(title), dataBaseText(carName), dataBaseText(size), dataBaseText(page), dataBaseText(downSize),
       dataBaseText(quality), dataBaseText(lockType)});
}

bool DataBase::existChpater(const std::string& chapterID, const std::string& bookid) {
  bool exists = false;
  // Any row counts, whatever its state, so true means that the chapter is recorded and not that it
  // is finished.
  _file->query("SELECT 1 FROM downLoadState WHERE carid=? AND bookid=? LIMIT 1", {dataBaseText(chapterID), dataBaseText(bookid)},
               [&](const ResultSet&) { exists = true; });
  return exists;
}

Value DataBase::selectDownLoadStateWithBid(const std::string& bookid) {
  Value rows = Value::array();
  // The chapter id is an INTEGER PRIMARY KEY and thereby the rowid, so the chapters come in rising
  // id order, not in the order they were added.
  _file->query("select * from downLoadState where bookid=? ORDER BY rowid", {dataBaseText(bookid)},
               [&](const ResultSet& row) {
                 // These keys differ from those of the overload with a state: the chapter id is
                 // "cid" and the chapter's name "name", while "title" is the title column. The
                 // size column is given twice, as "size" and "totoalSize".
                 Value dictionary = DataBaseFile::rowDictionary(row, {{"bookid", "bookid"},
                                                                      {"cid", "carid"},
                                                                      {"state", "state"},
                                                                      {"title", "title"},
                                                                      {"name", "carname"},
                                                                      {"size", "size"},
                                                                      {"page", "page"},
                                                                      {"totoalSize", "size"},
                                                                      {"completeSize", "downsize"},
                                                                      {"quality", "quality"},
                                                                      {"lock_type", "lock_type"}});
                 dictionary["numCarid"] = row.valueForColumn("carid");
                 rows.push_back(std::move(dictionary));
               });
  return rows;
}

Value DataBase::selectDownLoadStateWithBid(const std::string& bookid, const std::string& state) {
  Value rows = Value::array();
  _file->query("select * from downLoadState where bookid=? and state=? ORDER BY rowid", {dataBaseText(bookid), dataBaseText(state)},
               [&](const ResultSet& row) {
                 // Here "title" carries the chapter's name from carname, and the downloaded size
                 // is called "dsize". Code that handles the rows of one overload cannot read those
                 // of the other unchanged.
                 Value dictionary = DataBaseFile::rowDictionary(row, {{"bookid", "bookid"},
                                                                      {"carid", "carid"},
                                                                      {"state", "state"},
                                                                      {"title", "carname"},
                                                                      {"size", "size"},
                                                                      {"quality", "quality"},
                                                                      {"page", "page"},
                                                                      {"dsize", "downsize"},
                                                                      {"lock_type", "lock_type"}});
                 dictionary["numCarid"] = row.valueForColumn("carid");
                 rows.push_back(std::move(dictionary));
               });
  return rows;
}

std::string DataBase::selectStateDownLoadStateChpater(const std::string& chapterID, const std::string& bookid) {
  std::string state;
  // The chapter id is the primary key, so at most one row matches. A chapter that is not recorded
  // gives an empty string.
  _file->query("SELECT state FROM downLoadState WHERE bookid=? AND carid=?", {dataBaseText(bookid), dataBaseText(chapterID)},
               [&](const ResultSet& row) { state = row.stringForColumn("state"); });
  return state;
}

Value DataBase::selectDownLoadStateEqualYES(const std::string& bookid) {
  Value finished = Value::object();
  _file->query("select * from downLoadState where bookid=?", {dataBaseText(bookid)}, [&](const ResultSet& row) {
    // Only chapters in state "YES" enter the result, keyed by chapter id, so a caller tests a
    // chapter by looking up its key. If chapter 5 is in that state and chapter 6 in another, the
    // result is {"5": "YES"}.
    if (row.stringForColumn("state") == "YES") {
      finished[row.stringForColumn("carid")] = "YES";
    }
  });
  return finished;
}

// As with the books, this form turns a failed read into an empty list; readDownLoadStateTable
// reports the failure.
Value DataBase::selectDownLoadStateTable() { return readDownLoadStateTable().value_or(Value::array()); }

std::optional<Value> DataBase::readDownLoadStateTable() {
  Value rows = Value::array();
  const bool read = _file->query("SELECT * FROM downLoadState ORDER BY rowid", {}, [&](const ResultSet& row) {
    // Here the keys are the column names themselves, unlike in the two lists by book.
    rows.push_back(DataBaseFile::rowDictionary(row, {{"bookid", "bookid"},
                                                     {"carid", "carid"},
                                                     {"state", "state"},
                                                     {"title", "title"},
                                                     {"carname", "carname"},
                                                     {"size", "size"},
                                                     {"page", "page"},
                                                     {"downsize", "downsize"},
                                                     {"quality", "quality"},
                                                     {"lock_type", "lock_type"}}));
  });
  if (!read) return std::nullopt;
  return rows;
}

void DataBase::updateWithDownLoadStateWith(const std::string& bookid, const std::string& cid,
                                           const std::string& state, const std::string& downSize,
                                           const std::string& totalSize) {
  // The total goes to the size column and replaces the size given when the chapter was added. A
  // chapter without a row is not created, so a late progress report cannot bring back a deleted
  // download.
  _file->update("UPDATE downLoadState SET state=?,downsize=?,size=? WHERE bookid=? AND carid=?",
                {dataBaseText(state), dataBaseText(downSize), dataBaseText(totalSize), dataBaseText(bookid), dataBaseText(cid)});
}

void DataBase::deleteDownLoadStateWithBid(const std::string& bookid, const std::string& cid) {
  _file->update("DELETE FROM downLoadState WHERE bookid=? AND carid=?", {dataBaseText(bookid), dataBaseText(cid)});
}

// Stored barrage.

void DataBase::addDanmuWithBookID(const std::string& bookID, const std::string& chapterID, const std::string& picID,
                                  const std::string& url, const std::string& response) {
  _file->transaction([&] {
    // The picture id is the key, so the old row has to go before the insert. The reply is bound as
    // a blob, which keeps its bytes exactly, zero bytes included.
    return _file->update("DELETE FROM danmuDownload WHERE picID=?", {dataBaseText(picID)}) &&
           _file->update("INSERT INTO danmuDownload(bookID,chapterID,picID,url,response) VALUES(?,?,?,?,?)",
                         {dataBaseText(bookID), dataBaseText(chapterID), dataBaseText(picID), dataBaseText(url),
                          Value::binary(std::vector<std::uint8_t>(response.begin(), response.end()))});
  });
}

std::optional<std::string> DataBase::selectResponseByPicID(const std::string& picID) {
  std::optional<std::string> response;
  _file->query("SELECT response FROM danmuDownload WHERE picID=? ORDER BY rowid LIMIT 1", {dataBaseText(picID)},
               [&](const ResultSet& row) {
                 // The bytes are copied out because the row is gone after the callback. Nullopt
                 // means that nothing is stored for the picture, while an empty string is a stored
                 // reply without content.
                 const std::vector<std::uint8_t> bytes = row.dataForColumn("response");
                 response = std::string(bytes.begin(), bytes.end());
               });
  return response;
}

void DataBase::deleteDanmuByChapterID(const std::string& chapterID) {
  _file->update("DELETE FROM danmuDownload WHERE chapterID=?", {dataBaseText(chapterID)});
}

// Plaza search history.

void DataBase::addPlazaSearchHisWithContent(const std::string& content, const std::string& type,
                                            const std::string& time) {
  _file->transaction([&] {
    // Removing the word first moves a repeated search to the end: a, b, c followed by a becomes b,
    // c, a. The type is part of the match, so the same word under another type stays.
    return _file->update("delete from plazaHistory where content=? and type=?", {dataBaseText(content), dataBaseText(type)}) &&
           _file->update("insert into plazaHistory(type,content,time) values(?,?,?)",
                         {dataBaseText(type), dataBaseText(content), dataBaseText(time)});
  });
}

Value DataBase::selectPlazaSearchHisWithType(const std::string& type) {
  Value rows = Value::array();
  // Oldest first, the order in which deletePlazaSearchHisWithFirstWithType removes them.
  _file->query("select * from plazaHistory where type=? ORDER BY rowid", {dataBaseText(type)}, [&](const ResultSet& row) {
    rows.push_back(DataBaseFile::rowDictionary(row, {{"type", "type"}, {"content", "content"}, {"time", "time"}}));
  });
  return rows;
}

void DataBase::deletePlazaSearchHisWithFirstWithType(const std::string& type) {
  _file->transaction([&] {
    std::optional<Value> first;
    const bool read = _file->query("select content from plazaHistory WHERE type =? ORDER BY rowid limit 1",
                                   {dataBaseText(type)},
                                   [&](const ResultSet& row) { first = DataBaseFile::columnText(row, "content"); });
    // Three outcomes are kept apart: a failed read returns false, no row leaves first empty and
    // counts as success, and a row whose word is NULL gives a first that is set. The delete goes
    // by word, so other rows with the same word and type would go too.
    if (!read) {
      return false;
    }
    // IS matches a stored NULL word too, so the oldest row always goes.
    return !first || _file->update("delete from plazaHistory where type=? and content IS ?", {dataBaseText(type), *first});
  });
}

void DataBase::deletePlazaSearchHisWithType(const std::string& type) {
  _file->update("delete from plazaHistory where type=?", {dataBaseText(type)});
}

// Comic search history.

void DataBase::addSearchHisWithContent(const std::string& content, const std::string& time) {
  // Unlike the plaza history, this neither looks for nor removes an earlier row of the same word.
  // A caller that wants each word once calls deletesearchHisWithContent first.
  _file->update("insert into searchHistory(content,time) values(?,?)", {dataBaseText(content), dataBaseText(time)});
}

Value DataBase::selectSearchHis() {
  Value rows = Value::array();
  _file->query("select * from searchHistory ORDER BY rowid", {}, [&](const ResultSet& row) {
    rows.push_back(DataBaseFile::rowDictionary(row, {{"content", "content"}, {"time", "time"}}));
  });
  return rows;
}

void DataBase::deletesearchHis() { _file->update("delete from searchHistory"); }

void DataBase::deletesearchHisWithContent(const std::string& content) {
  _file->update("delete from searchHistory where content=?", {dataBaseText(content)});
}

void DataBase::deletesearchHisWithFirst() {
  // Removes one row, the one with the smallest time; among equal times the one added first. The
  // column is text, so times are compared character by character, which matches their age when
  // they have the same length. SQLite ignores case in column names, so Time is the column time.
  _file->update(
      "delete from searchHistory where rowid in (select rowid from searchHistory order by Time, rowid limit 1)");
}

// Pending App Store orders.

void DataBase::addRechargeidWithUserid(const std::string& userid, const std::string& order, const std::string& preid,
                                       const std::string& product) {
  _file->transaction([&] {
    // A new order starts with kNotReceive in both iosorder and iosreceipt: no transaction is tied
    // to it and no receipt has arrived. The queries below select by these two marks. Deleting
    // first keeps one row when the same order is added again, and also resets its marks.
    return _file->update("DELETE FROM PayTabel WHERE userid=? AND orderid=?", {dataBaseText(userid), dataBaseText(order)}) &&
           _file->update("INSERT INTO PayTabel(userid,orderid,preid,iosorder,iosreceipt,product) VALUES(?,?,?,?,?,?)",
                         {dataBaseText(userid), dataBaseText(order), dataBaseText(preid), kNotReceive, kNotReceive,
                          dataBaseText(product)});
  });
}

void DataBase::addRechargeidWithUserid(const std::string& userid, const std::string& order, const std::string& preid,
                                       const std::string& iosorder, const std::string& iosreceipt) {
  // This overload stores the given transaction and receipt and leaves product NULL. No comparison
  // with = matches NULL, so selectOrdersWithoutTransaction does not return such a row. It also
  // inserts without removing an earlier row of the order.
  _file->update("INSERT INTO PayTabel(userid,orderid,preid,iosorder,iosreceipt) VALUES(?,?,?,?,?)",
                {dataBaseText(userid), dataBaseText(order), dataBaseText(preid), dataBaseText(iosorder), dataBaseText(iosreceipt)});
}

Value DataBase::selectNotReceiveOrder(const std::string& userid) {
  Value rows = Value::array();
  // Orders still waiting for a receipt, whether or not a transaction is already tied to them,
  // oldest first.
  _file->query("SELECT * FROM PayTabel WHERE userid=? AND iosreceipt=? ORDER BY rowid", {dataBaseText(userid), kNotReceive},
               [&](const ResultSet& row) {
                 rows.push_back(
                     DataBaseFile::rowDictionary(row, {{"userid", "userid"}, {"order", "orderid"}, {"preid", "preid"}}));
               });
  return rows;
}

Value DataBase::selectAllDataFromRechargeTabel(const std::string& userid) {
  Value rows = Value::array();
  // IS NOT also takes rows whose receipt is NULL, which <> would leave out. Together with
  // selectNotReceiveOrder this covers each of the user's rows exactly once.
  _file->query("SELECT * FROM PayTabel WHERE userid=? AND iosreceipt IS NOT ? ORDER BY rowid",
               {dataBaseText(userid), kNotReceive}, [&](const ResultSet& row) {
                 rows.push_back(DataBaseFile::rowDictionary(row, {{"userid", "userid"},
                                                                  {"order", "orderid"},
                                                                  {"preid", "preid"},
                                                                  {"iosorder", "iosorder"},
                                                                  {"iosreceipt", "iosreceipt"}}));
               });
  return rows;
}

void DataBase::delRechargeidWithUserid(const std::string& userid, const std::string& order) {
  _file->update("DELETE FROM PayTabel WHERE userid=? AND orderid=?", {dataBaseText(userid), dataBaseText(order)});
}

void DataBase::setRechargeTransactionWithUserid(const std::string& userid, const std::string& order,
                                                const std::string& transaction) {
  // The condition on iosreceipt limits this to orders still waiting for their receipt; one that
  // already has a receipt keeps the transaction it was stored with.
  _file->update("UPDATE PayTabel SET iosorder=? WHERE userid=? AND orderid=? AND iosreceipt=?",
                {dataBaseText(transaction), dataBaseText(userid), dataBaseText(order), kNotReceive});
}

Value DataBase::selectOrderForTransaction(const std::string& transaction) {
  Value found;
  // The mark kNotReceive stands in iosorder of every order without a transaction, so searching for
  // it would return an unrelated order. Such input gives a null value, as does a transaction that
  // no row holds.
  if (transaction.empty() || transaction == kNotReceive) return found;
  // No user is asked for: the transaction alone finds the order, and the row's "userid" tells the
  // caller whose it is, even if someone else is logged in now.
  _file->query("SELECT * FROM PayTabel WHERE iosorder=? AND iosreceipt=? ORDER BY rowid LIMIT 1",
               {dataBaseText(transaction), kNotReceive}, [&](const ResultSet& row) {
                 found = DataBaseFile::rowDictionary(row, {{"userid", "userid"}, {"order", "orderid"}, {"preid", "preid"}});
               });
  return found;
}

Value DataBase::selectOrdersWithoutTransaction(const std::string& userid, const std::string& product) {
  Value rows = Value::array();
  // Without a known pack no order may be matched, so the list is empty and not the user's whole
  // set of open orders.
  if (product.empty()) return rows;
  // Both marks must still be in place, so an order already tied to a transaction is not offered
  // for a second one. The oldest order comes first.
  _file->query("SELECT * FROM PayTabel WHERE userid=? AND product=? AND iosorder=? AND iosreceipt=? ORDER BY rowid",
               {dataBaseText(userid), dataBaseText(product), kNotReceive, kNotReceive}, [&](const ResultSet& row) {
                 rows.push_back(
                     DataBaseFile::rowDictionary(row, {{"userid", "userid"}, {"order", "orderid"}, {"preid", "preid"}}));
               });
  return rows;
}

// Pending pay-app orders.

void DataBase::addThirdRechargeidWithUserid(const std::string& userid, const std::string& order,
                                            const std::string& platform, const std::string& preid) {
  _file->transaction([&] {
    // The earlier row is found by user and order only, so adding the order again under another
    // platform replaces it. delThirdRechargeidWithUserid does compare the platform and removes
    // nothing when it differs.
    return _file->update("DELETE FROM ThirdPayTabel WHERE userid=? AND orderid=?", {dataBaseText(userid), dataBaseText(order)}) &&
           _file->update("INSERT INTO ThirdPayTabel(userid,platform,orderid,preid) VALUES(?,?,?,?)",
                         {dataBaseText(userid), dataBaseText(platform), dataBaseText(order), dataBaseText(preid)});
  });
}

void DataBase::delThirdRechargeidWithUserid(const std::string& userid, const std::string& platform,
                                            const std::string& order) {
  _file->update("DELETE FROM ThirdPayTabel WHERE userid=? AND platform=? AND orderid=?",
                {dataBaseText(userid), dataBaseText(platform), dataBaseText(order)});
}

// The props cache.

void DataBase::addDaShangGoodsInfoDataCacheWithReturnData(const std::string& response) {
  _file->transaction([&] {
    // The table holds a single reply: everything is deleted before the insert, and the transaction
    // joins the two steps.
    return _file->update("DELETE FROM daShangGoodsInfoCache") &&
           _file->update("INSERT INTO daShangGoodsInfoCache(response) VALUES(?)", {dataBaseText(response)});
  });
}

std::string DataBase::selectDaShangGoodsInfo() {
  std::string response;
  // Empty text means that nothing is cached. The order and limit pick the newest row should a file
  // hold more than one.
  _file->query("SELECT response FROM daShangGoodsInfoCache ORDER BY rowid DESC LIMIT 1", {},
               [&](const ResultSet& row) { response = row.stringForColumn("response"); });
  return response;
}
