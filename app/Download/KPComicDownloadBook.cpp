/*
 * Creates a download book from its id, title and comic type and answers questions about it. The
 * chapter lookups and counts give the answers of a book that holds no chapters: null, an empty
 * list, zero or nullopt. The thumbnail's path is derived from the book's own path, and state and
 * progress go through the store functions, so those stay the single place where the two values
 * change.
 */
#include "app/Download/KPComicDownloadBook.h"

#include "app/Download/KPComicChapterModel.h"
#include "app/Download/KPComicDownloadChapter.h"
#include "app/Download/KPComicDownloadPickerRow.h"
#include "platform/foundation/Value.h"
#include "platform/net/DownloadTask.h"

// The two strings are taken by value and moved in, so a caller can hand over temporaries without a
// further copy. The id is stored as it comes: nothing here checks that it can serve as a folder
// name.
std::shared_ptr<KPComicDownloadBook> KPComicDownloadBook::getInstanceWithBookID(std::string bookID,
                                                                                std::string bookTitle,
                                                                                unsigned comicType) {
  std::shared_ptr<KPComicDownloadBook> book(new KPComicDownloadBook());
  book->_bookID = std::move(bookID);
  book->_bookTitle = std::move(bookTitle);
  book->_comicType = comicType;
  return book;
}

KPComicDownloadBook::~KPComicDownloadBook() = default;
void KPComicDownloadBook::addChapterModelsWithDownLoadListCellModel(
    const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>&) {}
void KPComicDownloadBook::addChapterModelsWithVCDownLoadCellModel(
    const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>&) {}
void KPComicDownloadBook::addChapterModels(const std::vector<std::shared_ptr<KPComicChapterModel>>&) {}
void KPComicDownloadBook::addChpaterModelsWithSerializationData(const foundation::Value&) {}
void KPComicDownloadBook::sortChapterModels() {}
void KPComicDownloadBook::startChapter(const std::vector<std::string>&) {}
bool KPComicDownloadBook::startBookTask() { return false; }
void KPComicDownloadBook::stopChapter(const std::vector<std::string>&) {}
void KPComicDownloadBook::startAllChapter() {}
void KPComicDownloadBook::stopAllChapter() {}
void KPComicDownloadBook::removeChapterModel(const std::vector<std::string>&) {}
void KPComicDownloadBook::removeDownloadChapter(const std::string&) {}
std::shared_ptr<KPComicChapterModel> KPComicDownloadBook::selectChapterModel(const std::string&) const {
  return nullptr;
}
std::shared_ptr<KPComicDownloadChapter> KPComicDownloadBook::selectDownloadChapter(const std::string&) const {
  return nullptr;
}
std::vector<std::string> KPComicDownloadBook::finishedChpaterIDs() const { return {}; }
// With no chapters the "any" question is false while the "all" question below is true for whatever
// state is asked. A true from allChapterIsInState() therefore does not prove that a chapter
// exists; countOfChapterIsInState() tells the two cases apart.
bool KPComicDownloadBook::anyChapterIsInState(unsigned) const { return false; }
bool KPComicDownloadBook::allChapterIsInState(unsigned) const { return true; }
std::size_t KPComicDownloadBook::countOfChapterIsInState(unsigned) const { return 0; }
double KPComicDownloadBook::allSize() const { return 0; }
std::string KPComicDownloadBook::allSizeInState(unsigned) const { return "0.0B"; }
const std::filesystem::path& KPComicDownloadBook::filePath() { return _filePath; }
// Joined anew on each call, so it follows _filePath. While that is empty the result is the bare
// relative name "thumb.png".
std::filesystem::path KPComicDownloadBook::thumbPath() { return _filePath / "thumb.png"; }
void KPComicDownloadBook::dowloadThumb() {}
std::optional<std::filesystem::path> KPComicDownloadBook::getSandBoxPathURLWithBookID(const std::string&,
                                                                                      const std::string&) {
  return std::nullopt;
}
void KPComicDownloadBook::setState(unsigned state) { storeState(state); }
void KPComicDownloadBook::setProgress(double progress) { storeProgress(progress); }
