/*
 * Turns the ids of a book and a chapter into a folder on disk and reads the downloaded pages back
 * from the file names in it. chapterFolder() is the gate: it refuses ids that are not plain names,
 * and selectDownLoadPicStateWithBid() goes through it before touching the disk. The shared
 * instance lives in a slot that is filled on first use and can be emptied again; the page
 * functions are static and do not need it.
 */
#include "app/Download/KPComicDownloader.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "app/Download/KPComicDownloadBook.h"
#include "app/XFR/KPHTTPEngine.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace {

// An id from a server or a table names one folder: no separators, no "." or "..".
bool isPlainDownloadName(const std::string& name) {
  // The zero character matters because a std::string can hold one while a system path ends there:
  // such an id would name a different, shorter folder.
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// all_of() is true for an empty text, hence the separate test.
bool isDecimalPageNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::filesystem::path> KPComicDownloader::chapterFolder(const std::string& bookID,
                                                                      const std::string& chapterID) {
  // Checked before joining, because the path operator drops everything on its left when the right
  // side is absolute. Ids "7" and "21" give "comic/7/21" under the documents folder. Nothing is
  // created here.
  if (!isPlainDownloadName(bookID) || !isPlainDownloadName(chapterID)) return std::nullopt;
  return foundation::Sandbox::documentsDirectory() / "comic" / bookID / chapterID;
}

std::optional<std::vector<BookDetailItem>> KPComicDownloader::selectDownLoadPicStateWithBid(const std::string& bid,
                                                                                            const std::string& cid) {
  const auto folder = chapterFolder(bid, cid);
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) return std::nullopt;

  std::vector<BookDetailItem> pages;
  // With the error_code form a folder that cannot be opened gives an end iterator, so the result
  // is an empty list, not nullopt.
  for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".png") continue;
    const std::string stem = entry.path().stem().string();
    // "12&345.png" gives page "12" and picid "345". For "12.png" find() returns npos, so substr()
    // takes the whole stem as the page and picid is left unset.
    const std::size_t ampersand = stem.find('&');
    BookDetailItem item;
    item.page = stem.substr(0, ampersand);
    // Skips pictures that are not pages, such as "thumb.png"; the sort below relies on each page
    // being a number.
    if (!isDecimalPageNumber(item.page)) continue;
    if (ampersand != std::string::npos) item.picid = stem.substr(ampersand + 1);
    item.cid = cid;
    item.bookid = bid;
    pages.push_back(std::move(item));
  }
  // A directory lists its files in no set order, and comparing as text would put "10" before "9".
  // Two files of the same page, "3.png" and "3&8.png", are both kept, in either order.
  std::sort(pages.begin(), pages.end(), [](const BookDetailItem& left, const BookDetailItem& right) {
    return std::strtoll(left.page.c_str(), nullptr, 10) < std::strtoll(right.page.c_str(), nullptr, 10);
  });
  return pages;
}

namespace {
std::shared_ptr<KPComicDownloader>& sharedComicDownloaderSlot() {
  static std::shared_ptr<KPComicDownloader> slot;
  return slot;
}
}  // namespace

// Makes a new downloader after resetShareInstance() too. The slot owns the object, so a reference
// taken before a reset must not be used after it.
KPComicDownloader& KPComicDownloader::shareInstance() {
  auto& slot = sharedComicDownloaderSlot();
  if (!slot) slot.reset(new KPComicDownloader());
  return *slot;
}
void KPComicDownloader::resetShareInstance() { sharedComicDownloaderSlot().reset(); }
KPComicDownloader::KPComicDownloader() : _httpEngine(KPHTTPEngine::create()) {}
KPComicDownloader::~KPComicDownloader() = default;
void KPComicDownloader::addBook(const std::vector<std::shared_ptr<KPComicDownloadBook>>&) {}
void KPComicDownloader::removeBooks(const std::vector<std::shared_ptr<KPComicDownloadBook>>&) {}
std::shared_ptr<KPComicDownloadBook> KPComicDownloader::selectBook(const std::string&) const { return nullptr; }
bool KPComicDownloader::startTask() { return false; }
void KPComicDownloader::askForReachability() {}
void KPComicDownloader::askForAwaitingState() {}
void KPComicDownloader::alertViewClickedButtonAtIndex(long) {}
void KPComicDownloader::addBookToReadyDownload(const std::shared_ptr<KPComicDownloadBook>&, bool) {}
void KPComicDownloader::addBookToReadyDownloadDontShowAnyMsg(const std::shared_ptr<KPComicDownloadBook>&) {}
void KPComicDownloader::loadSQDBData() {}
void KPComicDownloader::addBooksWithSerializationData(const foundation::Value&) {}
void KPComicDownloader::clearDownloadFile() {}
double KPComicDownloader::allSize() const { return 0; }
void KPComicDownloader::deleteDownLoadPicWithBid(const std::string&, const std::string&) {}
std::optional<std::filesystem::path> KPComicDownloader::bookFolder(const std::string&) { return std::nullopt; }
bool KPComicDownloader::isDownloadID(const std::string&) { return false; }
