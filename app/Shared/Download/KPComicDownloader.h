// The comic download queue: every comic being downloaded or downloaded, one
// book downloading at a time, the network rules with their messages, the
// rebuild from the comic database once per launch, the clean-up of files and
// rows that belong to no queued book, the image base URL of page downloads
// and the HTTP engine every comic download runs on.
//
// The readers and the chapter gate read downloaded chapters through the
// class methods below. Main thread only, except the background clean-up of
// the reload, which works on a copy of the book ids.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Shared/Download/KPComicdownloadComponetDelegate.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"

class KPComicDownloadBook;
class KPHTTPEngine;

class KPComicDownloader : public std::enable_shared_from_this<KPComicDownloader> {
 public:
  // Asks for one saved page's barrage (image id, page, book id, chapter id)
  // so that it can be shown offline.
  using PageBarrageFetcher = std::function<void(const std::string& imageID, const std::string& page,
                                                const std::string& bookID, const std::string& chapterID)>;
  // The answer to the mobile-data question: true to download.
  using MobileDataQuestion = std::function<void(std::function<void(bool download)> answer)>;

  static KPComicDownloader& shareInstance();
  // Drops the shared queue (tests): the next shareInstance() makes a new one.
  static void resetShareInstance();
  ~KPComicDownloader();

  const std::vector<std::shared_ptr<KPComicDownloadBook>>& books() const { return _books; }
  std::shared_ptr<KPComicdownloaderDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPComicdownloaderDelegate> delegate) { _delegate = std::move(delegate); }
  bool isLoad() const { return _isLoad; }
  const std::string& imageBaseURLString() const { return _imageBaseURLString; }
  void setImageBaseURLString(std::string base) { _imageBaseURLString = std::move(base); }
  const std::shared_ptr<KPHTTPEngine>& httpEngine() const { return _httpEngine; }

  void addBook(const std::vector<std::shared_ptr<KPComicDownloadBook>>& books);
  void removeBooks(const std::vector<std::shared_ptr<KPComicDownloadBook>>& books);
  std::shared_ptr<KPComicDownloadBook> selectBook(const std::string& bookID) const;
  // Starts the next waiting book when none downloads; true when a chapter download started.
  bool startTask();
  // The network check with its messages.
  void askForReachability();
  void askForAwaitingState();
  // The answer to the mobile-data alert: index 1 downloads.
  void alertViewClickedButtonAtIndex(long buttonIndex);
  void addBookToReadyDownload(const std::shared_ptr<KPComicDownloadBook>& book, bool showAlertMessage);
  // With the mobile-data rule, without messages.
  void addBookToReadyDownloadDontShowAnyMsg(const std::shared_ptr<KPComicDownloadBook>& book);
  // The rebuild from the database, once per launch.
  void loadSQDBData();
  void addBooksWithSerializationData(const foundation::Value& rows);
  // Deletes the entries of Documents/comic that belong to no queued book.
  void clearDownloadFile();
  // Bytes of the finished chapters of all books.
  double allSize() const;

  // Asks for saved pages' barrage; unset, nothing is asked.
  void setPageBarrageFetcher(PageBarrageFetcher fetcher) { _pageBarrageFetcher = std::move(fetcher); }
  const PageBarrageFetcher& pageBarrageFetcher() const { return _pageBarrageFetcher; }
  // How the mobile-data question is put to the user; unset, an alert.
  void setMobileDataQuestion(MobileDataQuestion question) { _mobileDataQuestion = std::move(question); }

  // The page items of a downloaded chapter, sorted by page, one per page:
  // files named "<page>&<image id>.png" or, from before image ids were
  // kept, "<page>.png". nullopt when the folder does not exist (or an id is
  // not a decimal number); empty when it holds no page files.
  static std::optional<std::vector<BookDetailItem>> selectDownLoadPicStateWithBid(const std::string& bid,
                                                                                  const std::string& cid);
  // Deletes the chapter folder and, when that worked, the chapter's barrage rows.
  static void deleteDownLoadPicWithBid(const std::string& bid, const std::string& cid);
  // Documents/comic/<book id>/<chapter id>, or nullopt when an id is not a decimal number.
  static std::optional<std::filesystem::path> chapterFolder(const std::string& bookID, const std::string& chapterID);
  // Documents/comic/<book id>, or nullopt.
  static std::optional<std::filesystem::path> bookFolder(const std::string& bookID);
  // Ids used in paths: decimal digits only.
  static bool isDownloadID(const std::string& id);

 private:
  KPComicDownloader();
  void bookStateChanged(const std::shared_ptr<KPComicDownloadBook>& book, unsigned newState);
  // Every unfinished book to 5, starting nothing meanwhile.
  void stopEveryBook();
  // Deletes the entries of Documents/comic, the chapter rows and their
  // barrage rows of books not listed. Any thread.
  static void clearDownloadFilesOfOtherBooks(const std::set<std::string>& queuedIDs);
  static void deleteChapterRowsOfOtherBooks(const std::set<std::string>& queuedIDs);
  // Starts, or asks first on mobile data; shows messages when asked to.
  void runNetworkRule(bool showMessages);

  std::vector<std::shared_ptr<KPComicDownloadBook>> _books;
  std::map<const KPComicDownloadBook*, std::vector<foundation::Subscription>> _bookObservations;
  std::weak_ptr<KPComicdownloaderDelegate> _delegate;
  bool _isLoad = false;
  bool _stoppingEveryBook = false;
  std::string _imageBaseURLString;
  std::shared_ptr<KPHTTPEngine> _httpEngine;
  PageBarrageFetcher _pageBarrageFetcher;
  MobileDataQuestion _mobileDataQuestion;
};
