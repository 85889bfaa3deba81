/*
 * Keeps one shared downloader, built on first request together with its HTTP engine, and answers
 * queries about books, collections, bookmarks and folders with fixed values. Setters and
 * collection changes leave no trace, so a later query returns the same as before. Callers have to
 * handle null, std::nullopt and empty results as the normal case.
 */
#include "app/Download/NVNovelDownloader.h"

#include "app/Download/NVNovelDownloadBook.h"
#include "app/Download/NVNovelDownloadChapter.h"
#include "app/Download/NVNovelDownloadVolume.h"
#include "app/NVReader/BookMark.h"
#include "app/XFR/KPHTTPEngine.h"

namespace {
// Returned by reference so that shareInstance and resetShareInstance work on the same pointer; the
// local static is created at the first call.
std::shared_ptr<NVNovelDownloader>& sharedNovelDownloaderSlot() {
  static std::shared_ptr<NVNovelDownloader> slot;
  return slot;
}
}  // namespace

NVNovelDownloader& NVNovelDownloader::shareInstance() {
  auto& slot = sharedNovelDownloaderSlot();
  // Filled only when empty, so after a reset the next call builds a fresh downloader with a new
  // engine.
  if (!slot) slot = std::shared_ptr<NVNovelDownloader>(new NVNovelDownloader());
  return *slot;
}
// Drops the slot's ownership. A reference taken earlier from shareInstance() dangles unless
// someone else still holds the object, so ask again after a reset.
void NVNovelDownloader::resetShareInstance() { sharedNovelDownloaderSlot().reset(); }
NVNovelDownloader::NVNovelDownloader() : _httpEngine(KPHTTPEngine::create()) {}
void NVNovelDownloader::addBook(const std::vector<std::shared_ptr<NVNovelDownloadBook>>&) {}
void NVNovelDownloader::removeBooks(const std::vector<std::shared_ptr<NVNovelDownloadBook>>&) {}
// Null for any id, so the result must be checked before use.
std::shared_ptr<NVNovelDownloadBook> NVNovelDownloader::selectBook(const std::string&) const { return nullptr; }
unsigned NVNovelDownloader::themeType() const { return 0; }
void NVNovelDownloader::setThemeType(unsigned) {}
unsigned NVNovelDownloader::fontSize() const { return kDefaultFontSize; }
// std::nullopt means no error was reported, yet fontSize() still returns kDefaultFontSize
// afterwards.
std::optional<NVNovelFontSizeError> NVNovelDownloader::chaneFontsize(unsigned) { return std::nullopt; }
std::string NVNovelDownloader::userID() { return "0"; }
// An empty path, not an optional: appending "a" to it gives the relative path "a". bookFolder
// instead reports the lack of a folder with std::nullopt.
std::filesystem::path NVNovelDownloader::novelFolder() { return {}; }
std::filesystem::path NVNovelDownloader::temporaryNovelFolder() { return {}; }
std::optional<std::filesystem::path> NVNovelDownloader::bookFolder(const std::string&) { return std::nullopt; }
std::optional<std::filesystem::path> NVNovelDownloader::temporaryBookFolder(const std::string&) {
  return std::nullopt;
}
void NVNovelDownloader::refreshNovelInfoPlist(const foundation::Value&, const std::string&) {}
void NVNovelDownloader::addCollectionByBookID(const std::string&, const foundation::Value&) {}
void NVNovelDownloader::deleteCollectionByBookID(const std::string&) {}
std::optional<foundation::Value> NVNovelDownloader::selectCollectionDicByBookID(const std::string&) {
  return std::nullopt;
}
std::vector<foundation::Value> NVNovelDownloader::selectAllCollection() { return {}; }
bool NVNovelDownloader::checkTheChapterHasBeenDownloaded(const std::string&, const std::string&, const std::string&) {
  return false;
}
std::vector<std::shared_ptr<BookMark>> NVNovelDownloader::selectAllBookMarkByBookID(const std::string&) { return {}; }
std::shared_ptr<BookMark> NVNovelDownloader::selectBookMarkByBookID(const std::string&, const std::string&,
                                                                    const std::string&, std::size_t, std::size_t) {
  return nullptr;
}
std::shared_ptr<NVNovelDownloadVolume> NVNovelDownloader::configVolumeDownloadEntityWithVolumeModel(
    const std::shared_ptr<NVNovelVolumeModel>&, const std::shared_ptr<NVNovelDownloadBook>&) {
  return nullptr;
}
// Null whatever the models hold, as for the volume above, so test the entity before linking it to
// a book or starting it.
std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloader::configChapterDownloadEntityWithChapterModel(
    const std::shared_ptr<NVNovelChapterModel>&, const std::shared_ptr<NVNovelDownloadVolume>&,
    const std::shared_ptr<NVNovelDownloadBook>&) {
  return nullptr;
}
