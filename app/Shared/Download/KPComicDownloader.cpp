/*
 * Keeps the queue of comic books and starts a waiting one when no other is downloading. addBook
 * lists a book, writes its database row if there is none and observes it; from then on its state
 * changes drive the queue through bookStateChanged. Requests to download set the book waiting and
 * then pass the network rule, which stops the queue, asks the user or starts a book. loadSQDBData
 * rebuilds the queue from the database and clears the folders and chapter rows of books not in it.
 * Folder paths are built from ids that isDownloadID accepts.
 */
#include "app/Shared/Download/KPComicDownloader.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>
#include <vector>

#include "app/Barrage/KPBarrageDownloader.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

namespace {

constexpr double kComicQueueToastSeconds = 1.0;
constexpr const char* kNoNetworkText = "网络连接失败，请检查网络设置";
constexpr const char* kMobileDataRefusedText = "您已禁止移动网络下载";
constexpr const char* kMobileDataQuestionText = "是否使用移动网络进行下载？";
constexpr const char* kStartedText = "已添加下载，请在收藏-离线下载 点击查看下载详情";
constexpr const char* kQueuedText = "开始下载，请在收藏-离线下载 点击查看下载详情";

// Shared by shareInstance and resetShareInstance. The queue has to be owned by a shared_ptr,
// because runNetworkRule calls weak_from_this.
std::shared_ptr<KPComicDownloader>& sharedComicDownloaderSlot() {
  static std::shared_ptr<KPComicDownloader> slot;
  return slot;
}

std::filesystem::path comicDownloadRoot() { return foundation::Sandbox::documentsDirectory() / "comic"; }

// Folders of books no longer queued are renamed with this prefix, which no
// book id has, before they are deleted.
constexpr const char* kSetAsidePrefix = ".removed-";

// Renames the folders of books not in queuedIDs out of their books' way and
// returns where they went; a folder set aside before (a sweep cut short) is
// returned as it is.
std::vector<std::filesystem::path> setStrayDownloadsAside(const std::set<std::string>& queuedIDs) {
  std::error_code error;
  std::vector<std::filesystem::path> strays;
  const auto root = comicDownloadRoot();
  // Names are gathered first and renamed in a second loop, so the folder does not change while it
  // is being walked. A missing root yields no entries.
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
    const std::string name = entry.path().filename().string();
    if (name == "thumb.png" || queuedIDs.contains(name)) continue;
    strays.push_back(entry.path());
  }
  std::vector<std::filesystem::path> setAside;
  for (const auto& stray : strays) {
    const std::string name = stray.filename().string();
    if (name.starts_with(kSetAsidePrefix)) {
      setAside.push_back(stray);
      continue;
    }
    auto target = root / (kSetAsidePrefix + name);
    // Renaming a folder onto one that still has content fails, so a leftover of the same name goes
    // first. Folder "12" becomes ".removed-12".
    std::filesystem::remove_all(target, error);
    std::filesystem::rename(stray, target, error);
    // When the rename fails, the folder is returned under its old name, so the caller still
    // deletes it.
    setAside.push_back(error ? stray : target);
  }
  return setAside;
}

// A folder that cannot be deleted does not keep the next ones from being tried. Nothing of the
// queue is touched, which lets loadSQDBData run this in the background.
void removeFolders(const std::vector<std::filesystem::path>& folders) {
  std::error_code error;
  for (const auto& folder : folders) std::filesystem::remove_all(folder, error);
}

// "3&77.png" gives page "3" and image id "77"; "2.png" page "2" and none.
std::pair<std::string, std::string> comicPageNameParts(const std::string& name) {
  const std::size_t ampersand = name.find('&');
  if (ampersand == std::string::npos) return {name.substr(0, name.find('.')), ""};
  // The page ends at the first ampersand and the image id starts after the last, so "3&x&77.png"
  // gives "3" and "77".
  const std::string last = name.substr(name.rfind('&') + 1);
  return {name.substr(0, ampersand), last.substr(0, last.find('.'))};
}

}  // namespace

// Refusing the empty id matters: joined to the comic folder it would name that folder itself, and
// callers delete what these paths name. Digits alone also rule out dots and separators.
bool KPComicDownloader::isDownloadID(const std::string& id) {
  return !id.empty() && id.size() <= 20 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::filesystem::path> KPComicDownloader::bookFolder(const std::string& bookID) {
  if (!isDownloadID(bookID)) return std::nullopt;
  return comicDownloadRoot() / bookID;
}

std::optional<std::filesystem::path> KPComicDownloader::chapterFolder(const std::string& bookID,
                                                                      const std::string& chapterID) {
  if (!isDownloadID(bookID) || !isDownloadID(chapterID)) return std::nullopt;
  return comicDownloadRoot() / bookID / chapterID;
}

// nullopt means an unusable id or no chapter folder; an empty list means the folder is there but
// holds no pages.
std::optional<std::vector<BookDetailItem>> KPComicDownloader::selectDownLoadPicStateWithBid(const std::string& bid,
                                                                                            const std::string& cid) {
  const auto folder = chapterFolder(bid, cid);
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) return std::nullopt;

  std::vector<BookDetailItem> pages;
  std::set<long long> seenPages;
  for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    // Partial files of running downloads are not pages.
    if (name.empty() || name.front() == '.') continue;
    auto [page, imageID] = comicPageNameParts(name);
    // Files whose name does not begin with a page number are left out: "thumb.png" yields the page
    // "thumb".
    if (!isDownloadID(page)) continue;
    BookDetailItem item;
    item.page = page;
    item.picid = imageID;
    item.cid = cid;
    item.bookid = bid;
    pages.push_back(std::move(item));
  }
  // By page number; where two files carry one page, the first in name order stays.
  std::sort(pages.begin(), pages.end(), [](const BookDetailItem& left, const BookDetailItem& right) {
    const long long l = std::strtoll(left.page.c_str(), nullptr, 10);
    const long long r = std::strtoll(right.page.c_str(), nullptr, 10);
    // Numbers are compared, so page 10 follows page 9. On a tie the greater picid text comes
    // first: of "3&77.png" and "3.png", the one with an image id leads and is kept below.
    return l != r ? l < r : left.picid > right.picid;
  });
  // insert reports false for a number already seen, so the list must be sorted before this step.
  // Pages "03" and "3" count as the same page.
  std::erase_if(pages, [&](const BookDetailItem& item) {
    return !seenPages.insert(std::strtoll(item.page.c_str(), nullptr, 10)).second;
  });
  return pages;
}

void KPComicDownloader::deleteDownLoadPicWithBid(const std::string& bid, const std::string& cid) {
  const auto folder = chapterFolder(bid, cid);
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) return;
  std::filesystem::remove_all(*folder, error);
  // The barrage rows go only once the folder is gone; after a failed delete the remaining pages
  // keep theirs.
  if (!error) DataBase::sharedDataBase().deleteDanmuByChapterID(cid);
}

// Builds the queue on first use, and again after resetShareInstance. Callers should not hold on to
// the reference across a reset, since the reset gives up the slot's ownership.
KPComicDownloader& KPComicDownloader::shareInstance() {
  auto& slot = sharedComicDownloaderSlot();
  if (!slot) slot = std::shared_ptr<KPComicDownloader>(new KPComicDownloader());
  return *slot;
}

void KPComicDownloader::resetShareInstance() { sharedComicDownloaderSlot().reset(); }

KPComicDownloader::KPComicDownloader() : _httpEngine(KPHTTPEngine::create()) {
  // A finished chapter keeps its pages' barrage for reading offline.
  _pageBarrageFetcher = [](const std::string& imageID, const std::string& page, const std::string& bookID,
                           const std::string& chapterID) {
    KPBarrageDownloader::getDanmuByImageID(imageID, page, bookID, chapterID, nullptr, nullptr);
  };
}

KPComicDownloader::~KPComicDownloader() = default;

std::shared_ptr<KPComicDownloadBook> KPComicDownloader::selectBook(const std::string& bookID) const {
  const auto found = std::find_if(_books.begin(), _books.end(),
                                  [&](const auto& book) { return book->bookID() == bookID; });
  return found == _books.end() ? nullptr : *found;
}

void KPComicDownloader::addBook(const std::vector<std::shared_ptr<KPComicDownloadBook>>& books) {
  for (const auto& book : books) {
    // Books are told apart by id, so a second object with the id of a queued book is passed over.
    if (!book || selectBook(book->bookID())) continue;
    DataBase& dataBase = DataBase::sharedDataBase();
    // An existing row is left alone; otherwise a book rebuilt from the table would have its
    // finished mark overwritten with "NO".
    if (dataBase.selectdataWithDownLoadWithBid(book->bookID()).empty()) {
      dataBase.addDownLoadWithBid(book->bookID(), std::to_string(book->comicType()), "", book->bookTitle(), "NO",
                                  "0");
    }
    _books.push_back(book);
    if (auto delegate = this->delegate()) delegate->downloaderBooksChanged(book);

    // The observers are attached to the book itself, so they refer to it weakly instead of keeping
    // it alive.
    std::weak_ptr<KPComicDownloadBook> weakBook = book;
    std::vector<foundation::Subscription> observations;
    observations.push_back(book->observeState([this, weakBook](unsigned, unsigned newState) {
      if (auto held = weakBook.lock()) bookStateChanged(held, newState);
    }));
    observations.push_back(book->observeProgress([this, weakBook](double, double progress) {
      auto held = weakBook.lock();
      auto delegate = this->delegate();
      if (held && delegate) delegate->componentProgressHasChanged(held, static_cast<float>(progress));
    }));
    // Keyed by the book's address; removeBooks erases the entry when the book leaves the queue.
    _bookObservations[book.get()] = std::move(observations);
  }
}

void KPComicDownloader::removeBooks(const std::vector<std::shared_ptr<KPComicDownloadBook>>& books) {
  for (const auto& book : books) {
    if (!book) continue;
    // Read before the removal, which changes the book's state.
    const bool wasDownloading = book->state() == KPDownloadStateDownloading;
    // Rows and files belong to an id, not to an object. Another object carrying the same id must
    // not take the queued book's data with it.
    if (auto held = selectBook(book->bookID()); held == book) {
      DataBase& dataBase = DataBase::sharedDataBase();
      dataBase.deleteDownLoadWithBid(book->bookID());
      // Copied, because removeChapterModel below takes chapters out of the very list these ids
      // come from.
      std::vector<std::string> chapterIDs;
      for (const auto& model : book->chapterModels()) chapterIDs.push_back(model->chapterID());
      // The barrage rows go with the chapters: their folders vanish with the book folder below.
      for (const auto& chapterID : chapterIDs) dataBase.deleteDanmuByChapterID(chapterID);
      if (const auto folder = bookFolder(book->bookID())) {
        std::error_code error;
        std::filesystem::remove_all(*folder, error);
      }
      // Erased before removeChapterModel brings the book to its deleting state; while still
      // observed, that change would lead back into removeBooks through bookStateChanged.
      _bookObservations.erase(book.get());
      std::erase(_books, book);
      // Leaves the book at 6; the queue no longer watches it.
      if (!chapterIDs.empty()) book->removeChapterModel(chapterIDs);
      if (auto delegate = this->delegate()) delegate->downloaderBooksChanged(book);
    }
    // The removed book was the one downloading, so the next waiting book can take its turn.
    if (wasDownloading) startTask();
  }
}

// False means that a book is already downloading, that none is waiting, or that the chosen book
// had no chapter to start. Waiting books are taken in the order they were queued.
bool KPComicDownloader::startTask() {
  if (std::any_of(_books.begin(), _books.end(),
                  [](const auto& book) { return book->state() == KPDownloadStateDownloading; })) {
    return false;
  }
  const auto waiting = std::find_if(_books.begin(), _books.end(),
                                    [](const auto& book) { return book->state() == KPDownloadStateWaiting; });
  if (waiting == _books.end()) return false;
  // A copy of the pointer, not the iterator: starting the book changes states, and the reactions
  // to that may alter _books.
  const auto book = *waiting;
  return book->startBookTask();
}

void KPComicDownloader::bookStateChanged(const std::shared_ptr<KPComicDownloadBook>& book, unsigned newState) {
  switch (newState) {
    case KPDownloadStatePauseRequested:
    case KPDownloadStateStopped:
      // With A downloading and B waiting, stopping A would start B before stopEveryBook reaches
      // it; the flag holds that back.
      if (!_stoppingEveryBook) startTask();
      break;
    case KPDownloadStateFinished:
      // addBooksWithSerializationData looks for this "YES" when it rebuilds the book as finished.
      DataBase::sharedDataBase().updateDownLoadWithBid(book->bookID(), "YES");
      startTask();
      break;
    case KPDownloadStateDeleting:
      removeBooks({book});
      // removeBooks starts another book only if the removed one was downloading, so the queue is
      // tried here as well.
      startTask();
      break;
    default:
      break;
  }
}

void KPComicDownloader::stopEveryBook() {
  // Finished books stay finished; the walk starts nothing.
  _stoppingEveryBook = true;
  // Walks a copy, since reactions to a state change may add or remove books.
  const auto books = _books;
  for (const auto& book : books) {
    if (book->state() != KPDownloadStateFinished) book->setState(KPDownloadStateStopped);
  }
  _stoppingEveryBook = false;
}

void KPComicDownloader::askForReachability() { runNetworkRule(true); }

// Status 0 stops the queue, 1 is mobile data and needs both the setting and a yes from the user, 2
// goes straight on, and other values do nothing. showMessages governs just the toast after
// starting; the texts for a missing network or refused mobile data appear either way.
void KPComicDownloader::runNetworkRule(bool showMessages) {
  switch (UIViewControllerKP_helper::getNetWorkStaus()) {
    case 0:
      HudHelpers::show(kNoNetworkText, kComicQueueToastSeconds);
      stopEveryBook();
      break;
    case 1: {
      if (!APPSetManager::sharedAPPSetManager().appMobileNetWorkDownloadRemind()) {
        HudHelpers::show(kMobileDataRefusedText, kComicQueueToastSeconds);
        stopEveryBook();
        break;
      }
      // The answer may come long after the question, when the queue has been reset; it is then
      // dropped.
      std::weak_ptr<KPComicDownloader> weakQueue = weak_from_this();
      auto answer = [weakQueue, showMessages](bool download) {
        auto queue = weakQueue.lock();
        if (!queue) return;
        if (!download) {
          queue->stopEveryBook();
        } else if (showMessages) {
          queue->askForAwaitingState();
        } else {
          queue->startTask();
        }
      };
      // When set, this function is asked in place of the alert and gets the same answer callback.
      if (_mobileDataQuestion) {
        _mobileDataQuestion(answer);
      } else {
        auto alert = ui::AlertView::create(kMobileDataQuestionText, "", {}, "取消", {"是"});
        // Index 1 is the yes button; any other index counts as a no and stops the queue.
        alert->onClick = [answer](ui::AlertView&, long index) { answer(index == 1); };
        alert->show();
      }
      break;
    }
    case 2:
      if (showMessages) {
        askForAwaitingState();
      } else {
        startTask();
      }
      break;
    default:
      break;
  }
}

void KPComicDownloader::askForAwaitingState() {
  const bool started = startTask();
  HudHelpers::show(started ? kStartedText : kQueuedText, kComicQueueToastSeconds);
}

void KPComicDownloader::alertViewClickedButtonAtIndex(long buttonIndex) {
  if (buttonIndex == 1) {
    askForAwaitingState();
  } else {
    stopEveryBook();
  }
}

void KPComicDownloader::addBookToReadyDownload(const std::shared_ptr<KPComicDownloadBook>& book,
                                               bool /*showAlertMessage*/) {
  if (!book) return;
  // Set before the network rule runs, because startTask looks for waiting books. It searches
  // _books, so the book must have been added with addBook beforehand. Where the rule refuses,
  // stopEveryBook stops this book along with the other unfinished ones.
  book->setState(KPDownloadStateWaiting);
  askForReachability();
}

void KPComicDownloader::addBookToReadyDownloadDontShowAnyMsg(const std::shared_ptr<KPComicDownloadBook>& book) {
  if (!book) return;
  book->setState(KPDownloadStateWaiting);
  // Follows the same rule as addBookToReadyDownload, but a book that starts does so without a
  // toast.
  runNetworkRule(false);
}

void KPComicDownloader::loadSQDBData() {
  if (_isLoad) return;
  DataBase& dataBase = DataBase::sharedDataBase();
  const auto rows = dataBase.readDataWithDownLoad();
  if (rows) addBooksWithSerializationData(*rows);
  for (const auto& book : _books) book->addChpaterModelsWithSerializationData(dataBase.selectDownLoadStateWithBid(book->bookID()));
  _isLoad = true;
  // Files and rows of books no longer queued go only after a reload that read the table.
  if (!rows) return;
  // A table that was read but has no rows leaves this set empty; then everything in the comic
  // folder except thumb.png is set aside.
  std::set<std::string> queuedIDs;
  for (const auto& book : _books) queuedIDs.insert(book->bookID());
  // Decided here and now, so that a book queued right after keeps its rows
  // and pages: only the deleting of the folders set aside waits.
  deleteChapterRowsOfOtherBooks(queuedIDs);
  // The capture is evaluated here, so the renaming is over before the background task is queued,
  // and that task receives a plain list of paths. A book 12 queued right afterwards gets a new
  // folder "12" while ".removed-12" is being deleted.
  foundation::dispatch::global().async([strays = setStrayDownloadsAside(queuedIDs)] { removeFolders(strays); });
}

void KPComicDownloader::addBooksWithSerializationData(const foundation::Value& rows) {
  if (!rows.is_array()) return;
  std::vector<std::shared_ptr<KPComicDownloadBook>> rebuilt;
  for (const auto& row : rows) {
    const std::string bookID = foundation::stringValue(row, "bookID");
    // Rows with an unusable id are skipped, as are books already in the queue, which keep their
    // running state.
    if (!isDownloadID(bookID) || selectBook(bookID)) continue;
    auto book = KPComicDownloadBook::getInstanceWithBookID(bookID, foundation::stringValue(row, "title"),
                                                           static_cast<unsigned>(foundation::intValue(row, "viewType")));
    // Set before addBook starts observing, so restoring a finished book does not run
    // bookStateChanged. A row without "YES" comes back idle, and an interrupted download does not
    // resume by itself.
    book->setState(foundation::stringValue(row, "state") == "YES" ? KPDownloadStateFinished : KPDownloadStateIdle);
    book->setProgress(foundation::doubleValue(row, "progress"));
    rebuilt.push_back(book);
  }
  addBook(rebuilt);
}

void KPComicDownloader::clearDownloadFile() {
  std::set<std::string> queuedIDs;
  for (const auto& book : _books) queuedIDs.insert(book->bookID());
  clearDownloadFilesOfOtherBooks(queuedIDs);
}

void KPComicDownloader::clearDownloadFilesOfOtherBooks(const std::set<std::string>& queuedIDs) {
  // Deletes on the calling thread and returns when done, unlike the sweep in loadSQDBData.
  removeFolders(setStrayDownloadsAside(queuedIDs));
  deleteChapterRowsOfOtherBooks(queuedIDs);
}

void KPComicDownloader::deleteChapterRowsOfOtherBooks(const std::set<std::string>& queuedIDs) {
  DataBase& dataBase = DataBase::sharedDataBase();
  const auto chapterRows = dataBase.readDownLoadStateTable();
  // If the table could not be read, no chapter row is touched.
  if (!chapterRows) return;
  for (const auto& row : *chapterRows) {
    const std::string bookID = foundation::stringValue(row, "bookid");
    if (queuedIDs.contains(bookID)) continue;
    const std::string chapterID = foundation::stringValue(row, "carid");
    dataBase.deleteDownLoadStateWithBid(bookID, chapterID);
    // The barrage rows are found by chapter id alone, so they are removed together with the
    // chapter row that supplies it.
    dataBase.deleteDanmuByChapterID(chapterID);
  }
}

double KPComicDownloader::allSize() const {
  double size = 0;
  for (const auto& book : _books) size += book->allSize();
  return size;
}
