// The comic-side database: Documents/Caches/comic.db.
//
// Collections, reading history, chapters read, downloads, stored barrage,
// reply caches, search histories, pending orders and the props cache. The
// shared instance opens the file on first use, creates the tables and runs
// the one-time migrations (see DataBaseFile).
//
// Every call runs synchronously on the calling thread (the main thread, and
// the downloader's clean-up queue; calls from two threads wait for each
// other) and reports no failure:
// a failed statement is written to the debug log, leaves the rows that were
// there, and the call answers the empty result stated. Dictionaries carry
// every key listed, a SQL NULL as the null value. "Table order" is the order
// rows were stored in (rowid).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

class BookCaseItem;
class BookDetailItem;
class DataBaseFile;
class KeptReplies;

class DataBase {
 public:
  using Value = foundation::Value;

  // Kept for the life of the process.
  static DataBase& sharedDataBase();
  // Documents/Caches/comic.db of the sandbox current when it opens.
  static std::filesystem::path defaultPath();

  // A database in the default file.
  DataBase();
  // A database in the given file.
  explicit DataBase(std::filesystem::path file);
  ~DataBase();
  DataBase(const DataBase&) = delete;
  DataBase& operator=(const DataBase&) = delete;

  // Opens the file and makes, or brings up to date, its tables; every call
  // below does this first. False when the file cannot be opened.
  bool openDataBase();
  // Closes the file (at termination); the next call opens it again, in the
  // sandbox current then.
  void closeDataBase();
  // The one-time migrations of start-up and login: bring tables of an older
  // layout up to date unless the current layout is recorded in the file.
  void migrateDataBase();
  // The layout version the file records as reached.
  int dataBaseVersion();
  // Creates the pending-order tables PayTabel and ThirdPayTabel when missing.
  void createPayTabel();

  // Collection of a logged-in user, table bookTable
  // (bookid, userid, icon, title, push, view_type).
  std::vector<std::shared_ptr<BookCaseItem>> selectAllBookTableDataWithUserid(const std::string& userid);
  // {"bookid", "icon", "title", "userid", "bpush", "view_type"} of the last
  // matching row, or an empty dictionary.
  Value selectDataWithItemBid(const std::string& bookid, const std::string& userid);
  // Inserts without looking for an existing row (callers delete first).
  void addCollectUserDataWithItem(const BookCaseItem& item);
  void deleteCollectUserDataWithBid(const std::string& bookid, const std::string& userid);
  void deleteCollectUserDataWithUserid(const std::string& userid);
  void updataWithCollectBid(const std::string& bookid, const std::string& userid, const std::string& push);

  // Collection of a logged-out user, table localTable
  // (bookid, icon, title, updatetime, view_type).
  std::vector<std::shared_ptr<BookCaseItem>> selectAllDataWithLocalTable();
  // {"bookid", "icon", "title", "view_type"}, or an empty dictionary.
  Value selectDataWithItemBid(const std::string& bookid);
  void addCollectLoaclDataWithItem(const BookCaseItem& item);
  void deleteCollectLocalDataWithBid(const std::string& bookid);
  void deleteCollectAllLocalData();

  // Reading history of the comic readers, table readingHistory (userid,
  // bookid, carid, page, picpage, proportion, thumb, title, view_type,
  // chapter_title): one row per user and book, the most recent last, at most
  // kHistoryRowsPerUser per user; every row is also kept under user "0".
  static constexpr int kHistoryRowsPerUser = 80;
  static constexpr const char* kLoggedOutUserid = "0";
  // picPage: the page index inside the chapter; empty takes the item's pPage.
  void addDataWithHistory(const BookDetailItem& item, const std::string& picPage = {});
  std::vector<BookDetailItem> selectAllReadingHistrotyDataWithUserid(const std::string& userid);
  std::vector<BookDetailItem> selectDataWithHistoryBid(const std::string& bookid, const std::string& userid);
  std::optional<BookDetailItem> selectHistoryWithBid(const std::string& bookid, const std::string& chapterID,
                                                     const std::string& userid);
  void deleteDataHistoryWithBid(const std::string& bookid, const std::string& userid);
  void deleteDataHistoryWithUserid(const std::string& userid);

  // Chapters read, table readedHistory (bookid, page): page holds the id of
  // a read chapter; each pair is kept once.
  void addDataWithReadedHistory(const BookDetailItem& item, const std::string& chapterID);
  std::vector<BookDetailItem> selectReadedHistoryDataWithBookid(const std::string& bookid);

  // The collect prompt's stages, table remindCollectionTable
  // (bookid, view_type, smallerNumber, greaterNumber).
  Value selectRemindCollectionTableDataWithBookid(const std::string& bookid, const std::string& viewType);
  // A flag that was "1" stays "1"; a missing old value counts as "0".
  void addDataInRemindCollectionTableWithBookid(const std::string& bookid, const std::string& viewType,
                                                const std::string& smallerNumber, const std::string& greaterNumber);

  // Collect-recommend cache, table collectRecommendCache: one row per type.
  void addCollectRecommendCacheWithRequestType(const std::string& type, const std::string& response,
                                               const std::string& version);
  // {"type", "response", "version"}, or an empty dictionary.
  Value selectCollectRecommendCacheWithRequestType(const std::string& type, const std::string& version);

  // URL reply cache, table KPCURLCache: one reply per URL, stored as
  // pretty-printed JSON.
  void addCacheResponseByUrl(const std::string& url, const Value& response);
  // Stores the JSON bytes of a reply as they came, without parsing and
  // writing them again; read back by getCacheResponseByUrl() alike.
  void addCacheResponseDataByUrl(const std::string& url, std::string_view replyData);
  // nullopt when no reply is stored for the URL or it is not JSON. A kept
  // reply (below) is copied; a reply read this way is kept from its second
  // read on.
  std::optional<Value> getCacheResponseByUrl(const std::string& url);
  // The same reply without a copy; nullptr for none. The replies read last
  // are kept parsed (see KeptReplies) until their URL is stored again or the
  // file closes, so reading one again costs a row lookup, not a parse.
  std::shared_ptr<const Value> sharedCacheResponseByUrl(const std::string& url);
  // Drops the reply stored for the URL (one its reader cannot read).
  void removeCacheResponseByUrl(const std::string& url);
  // How many replies are kept parsed.
  std::size_t keptReplyCount() const;

  // Book-detail reply cache of the comic detail pages, table bookDetailCache
  // (bookid, type, version, response, time): one row per book, type and
  // version.
  void addBookDetailCacheWithBookid(const std::string& bookid, const std::string& type, const std::string& version,
                                    const std::string& response, const std::string& time);
  // {"response", "time"}, or an empty dictionary.
  Value selectBookDetailCacheWithBookid(const std::string& bookid, const std::string& type,
                                        const std::string& version);

  // Downloaded books, table downLoad (bookid INTEGER PRIMARY KEY, view_type,
  // thumbpath, title, state, progress). Rows come as {"bookID", "thumbpath",
  // "title", "state", "progress", "viewType"}.
  void addDownLoadWithBid(const std::string& bookid, const std::string& viewType, const std::string& thumb,
                          const std::string& title, const std::string& state, const std::string& progress);
  // Every row in ascending book id order.
  Value selectDataWithDownLoad();
  // The same; nullopt when the table cannot be read.
  std::optional<Value> readDataWithDownLoad();
  // The book's row, or an empty dictionary.
  Value selectdataWithDownLoadWithBid(const std::string& bookid);
  void updateDownLoadWithBid(const std::string& bookid, const std::string& state);
  void updateDownLoadWithProgress(const std::string& progress, const std::string& bookid);
  void deleteDownLoadWithBid(const std::string& bookid);

  // Downloaded chapters, table downLoadState (carid INTEGER PRIMARY KEY,
  // bookid, state, title, carname, size, page, downsize, quality, lock_type);
  // state "YES" marks a finished chapter. The chapter id alone is the key.
  void addDownLoadStateWithBid(const std::string& bookid, const std::string& carid, const std::string& state,
                               const std::string& title, const std::string& size, const std::string& page,
                               const std::string& downSize, const std::string& carName, const std::string& quality,
                               const std::string& lockType);
  bool existChpater(const std::string& chapterID, const std::string& bookid);
  // The book's rows as {"bookid", "cid", "numCarid" (the stored number),
  // "state", "title", "name" (carname), "size", "page", "totoalSize" (size),
  // "completeSize" (downsize), "quality", "lock_type"}.
  Value selectDownLoadStateWithBid(const std::string& bookid);
  // The book's rows in that state as {"bookid", "carid", "numCarid", "state",
  // "title" (carname), "size", "quality", "page", "dsize" (downsize),
  // "lock_type"}.
  Value selectDownLoadStateWithBid(const std::string& bookid, const std::string& state);
  // The chapter's state, or empty text.
  std::string selectStateDownLoadStateChpater(const std::string& chapterID, const std::string& bookid);
  // The book's finished chapters: a dictionary keyed by chapter id.
  Value selectDownLoadStateEqualYES(const std::string& bookid);
  // Every row as {"bookid", "carid", "state", "title", "carname", "size",
  // "page", "downsize", "quality", "lock_type"}.
  Value selectDownLoadStateTable();
  // The same; nullopt when the table cannot be read.
  std::optional<Value> readDownLoadStateTable();
  void updateWithDownLoadStateWith(const std::string& bookid, const std::string& cid, const std::string& state,
                                   const std::string& downSize, const std::string& totalSize);
  void deleteDownLoadStateWithBid(const std::string& bookid, const std::string& cid);

  // Stored barrage replies, table danmuDownload (bookID, chapterID, picID
  // PRIMARY KEY, url, response): the raw bytes of the last reply per page
  // image.
  void addDanmuWithBookID(const std::string& bookID, const std::string& chapterID, const std::string& picID,
                          const std::string& url, const std::string& response);
  std::optional<std::string> selectResponseByPicID(const std::string& picID);
  void deleteDanmuByChapterID(const std::string& chapterID);

  // Plaza search history, table plazaHistory (type INTEGER, content, time):
  // each word once per type, the newest last.
  void addPlazaSearchHisWithContent(const std::string& content, const std::string& type, const std::string& time);
  // [{"type", "content", "time"}] oldest first.
  Value selectPlazaSearchHisWithType(const std::string& type);
  // Removes the type's oldest word.
  void deletePlazaSearchHisWithFirstWithType(const std::string& type);
  void deletePlazaSearchHisWithType(const std::string& type);

  // Comic search history, table searchHistory (content, time).
  void addSearchHisWithContent(const std::string& content, const std::string& time);
  // [{"content", "time"}] in stored order.
  Value selectSearchHis();
  void deletesearchHis();
  void deletesearchHisWithContent(const std::string& content);
  // Removes the row with the smallest time.
  void deletesearchHisWithFirst();

  // Pending App Store orders, table PayTabel (userid, orderid, preid,
  // iosorder, iosreceipt, product); a pending order carries kNotReceive as
  // its iosreceipt, and as its iosorder until the store names the
  // transaction that pays it.
  static constexpr const char* kNotReceive = "notReceive";
  // A pending order for the store product (the pack it buys).
  void addRechargeidWithUserid(const std::string& userid, const std::string& order, const std::string& preid,
                               const std::string& product = {});
  // A stored receipt.
  void addRechargeidWithUserid(const std::string& userid, const std::string& order, const std::string& preid,
                               const std::string& iosorder, const std::string& iosreceipt);
  // [{"userid", "order", "preid"}] of the user's pending orders.
  Value selectNotReceiveOrder(const std::string& userid);
  // [{"userid", "order", "preid", "iosorder", "iosreceipt"}] of the user's
  // stored receipts.
  Value selectAllDataFromRechargeTabel(const std::string& userid);
  void delRechargeidWithUserid(const std::string& userid, const std::string& order);
  // The store transaction that pays the pending order, kept as its iosorder.
  void setRechargeTransactionWithUserid(const std::string& userid, const std::string& order,
                                        const std::string& transaction);
  // {"userid", "order", "preid"} of the pending order the transaction pays;
  // null when none.
  Value selectOrderForTransaction(const std::string& transaction);
  // [{"userid", "order", "preid"}] of the user's pending orders for the
  // product that no transaction pays yet, oldest first.
  Value selectOrdersWithoutTransaction(const std::string& userid, const std::string& product);

  // Pending pay-app orders, table ThirdPayTabel (userid, platform, orderid, preid).
  void addThirdRechargeidWithUserid(const std::string& userid, const std::string& order, const std::string& platform,
                                    const std::string& preid);
  void delThirdRechargeidWithUserid(const std::string& userid, const std::string& platform,
                                    const std::string& order);

  // The props cache, table daShangGoodsInfoCache (response): one text.
  void addDaShangGoodsInfoDataCacheWithReturnData(const std::string& response);
  // The text stored last, or empty text.
  std::string selectDaShangGoodsInfo();

 private:
  std::unique_ptr<DataBaseFile> _file;
  std::unique_ptr<KeptReplies> _keptReplies;
};
