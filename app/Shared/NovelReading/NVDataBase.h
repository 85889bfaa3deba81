// The novel-side database: Documents/NVNovel/NVNovel.db, the folder of the
// novels kept on the phone.
//
// Novel collections, the local reading history, chapters read, bookmarks,
// the novel home and detail reply caches and the novel search history. The
// shared instance opens the file and creates its tables on first use.
//
// Calls run synchronously on the calling thread (the main thread; the launch
// opens the file on a background queue, and calls from two threads wait for
// each other), except the novel home cache's writes, which run in order on a
// queue of their own; its reads wait for the writes before them and report no failure: a failed statement is written to the
// debug log, leaves the rows that were there, and the call answers the empty
// result stated. Dictionaries carry every key
// listed, a SQL NULL as the null value.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class BookMark;
class DataBaseFile;
class HistoryMark;
class NVCaseModel;

namespace foundation::dispatch {
class Queue;
}

class NVDataBase {
 public:
  using Value = foundation::Value;

  // Kept for the life of the process.
  static NVDataBase& dataBase();
  // Documents/NVNovel/NVNovel.db of the sandbox current when it opens.
  static std::filesystem::path defaultPath();

  NVDataBase();
  explicit NVDataBase(std::filesystem::path file);
  ~NVDataBase();
  NVDataBase(const NVDataBase&) = delete;
  NVDataBase& operator=(const NVDataBase&) = delete;

  bool openDataBase();
  // The next call opens the file again, in the sandbox current then.
  void closeDataBase();

  // Novel collection, table nvBookCollection (bookid, userid, hittime, updatetime).
  //
  // Records with only bid, userid, updatetime and hit_time set, in table order.
  std::vector<std::shared_ptr<NVCaseModel>> selectNVAllDataWithTableWithUserid(const std::string& userid);
  // {"bookid", "userid", "updatetime", "hit_time"} of the last matching row,
  // or an empty dictionary.
  Value selectNVDataWithItemBid(const std::string& bookid, const std::string& userid);
  // Such a dictionary per row of the book, for every user.
  Value selectNVDataWithItemBid(const std::string& bookid);
  // Replaces the user's row of the record's bid.
  void addNVDataWithBook(const NVCaseModel& book, const std::string& userid);
  // True when the statement ran.
  bool deleteNVDataWithBookId(const std::string& bookid, const std::string& userid);
  void deleteAllNVCollectDataWithuserid(const std::string& userid);
  // updataWithCollectWithBid:andUserid:andUpdataTime: (logs its result).
  void updataWithCollectWithBidAndUpdataTime(const std::string& bookid, const std::string& userid,
                                             const std::string& time);
  // updataWithCollectWithBid:andUserid:andHitTime:
  void updataWithCollectWithBidAndHitTime(const std::string& bookid, const std::string& userid,
                                          const std::string& time);

  // Novel reading history, table nvLocalBookHistory (bookid, sid, cid,
  // paragraphidx, title, stitle, ctitle, thumbUrl, chapterNumber,
  // chapter_title; no user): one row per book, the most recent last.
  void addNVLocalBookHistoryByHistoryMark(const HistoryMark& mark);
  // Newest first; chapterTitle from ctitle.
  std::vector<std::shared_ptr<HistoryMark>> selectNVLocalHistoryAll();
  // chapterTitle from chapter_title; nullptr when there is no row or its
  // book id is not above 0.
  std::shared_ptr<HistoryMark> selectNVLocalBookHistoryByBid(const std::string& bookid);
  void deleteNVLocalBookHistoryByBookid(const std::string& bookid);
  void deleteNVLocalBookHistoryAll();

  // Chapters read, table nvLocalReaded (bookid, sid, cid): each chapter once.
  void addNVLocalReadedWithBookid(const std::string& bookid, const std::string& volumeID,
                                  const std::string& chapterID);
  // [{"bookid", "sid", "cid"}] in table order.
  Value selectedNVLocalReadedWithBookid(const std::string& bookid);

  // Bookmarks, table nvBookMark (paragraphidx, bookid, userid, sid, stitle,
  // cid, ctitle, content, marktime).
  //
  // Appends a row; an identical bookmark becomes a second row.
  void addBookMark(const BookMark& mark, const std::string& userID);
  // Deletes the user's rows with the mark's book, chapter and paragraph index.
  void deleteBookMark(const BookMark& mark, const std::string& userID);
  // The user's bookmarks of the book, the last stored first.
  std::vector<std::shared_ptr<BookMark>> selectBookMarkByBookID(const std::string& bookID, const std::string& userID);

  // Novel home cache, table brimelNvHomeCache (requesttype text primary key,
  // response, appVersion); the type is kept as decimal text. Writes and the
  // deletion return at once and reach the file in order.
  void addNVHomeDataCacheWithRequestType(unsigned requestType, const std::string& returnData,
                                         const std::string& appVersion);
  // The reply stored as its pretty JSON text, written out on the queue.
  void addNVHomeReplyCacheWithRequestType(unsigned requestType, Value reply, const std::string& appVersion);
  // The stored response, or empty text.
  std::string selectNVHomeCacheWithRequestType(unsigned requestType);
  // The stored app version, or empty text.
  std::string selectNVHomeVersion(unsigned requestType);
  void delectNVHomeCache();

  // Novel book-detail cache, table NVBookDetail (bookid, type, response,
  // time, version): one row per book, type and version; when a type and
  // version hold kBookDetailRowsPerType rows, the rows of that version of
  // the book stored first go.
  static constexpr int kBookDetailRowsPerType = 200;
  // {"response", "time"} of the first matching row, or an empty dictionary.
  Value selectNVBookDetailCacheWithBookid(const std::string& bookid, const std::string& requestType,
                                          const std::string& version);
  void addNVBookDetailCacheWithBookid(const std::string& bookid, const std::string& requestType,
                                      const std::string& response, const std::string& createTime,
                                      const std::string& version);

  // Novel search history, table nvSearchHistory (content, time): each word once.
  void addnvSearchHistoryWithContent(const std::string& content, const std::string& time);
  // [{"content", "time"}] in stored order.
  Value selectnvSearchHistory();
  void deletenvSearchHistoryWithContent(const std::string& content);
  // Removes the row with the smallest time.
  void deletenvSearchHistoryWithFirst();
  void deletenvSearchHistory();

 private:
  // Runs the novel home cache's writes; reads wait for it.
  void waitForHomeCacheWrites() const;

  std::unique_ptr<DataBaseFile> _file;
  std::unique_ptr<foundation::dispatch::Queue> _homeCacheWrites;
};
