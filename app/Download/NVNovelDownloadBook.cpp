/*
 * Answers lookups by id with null, lists with an empty vector and state questions with fixed
 * results, whatever the arguments. The calls that add, remove, start, stop or sort return without
 * touching the book. Only the two path getters and the cache flag reach stored state.
 */
#include "app/Download/NVNovelDownloadBook.h"

#include "app/Download/NVNovelDownloadChapter.h"
#include "app/Download/NVNovelDownloadVolume.h"

std::shared_ptr<NVNovelDownloadBook> NVNovelDownloadBook::create() {
  // Plain new also works with a non-public constructor, which std::make_shared could not call.
  return std::shared_ptr<NVNovelDownloadBook>(new NVNovelDownloadBook());
}
NVNovelDownloadBook::~NVNovelDownloadBook() = default;
// The reference points into the book, so a caller that may outlive the book must copy the path.
const std::filesystem::path& NVNovelDownloadBook::filePath() { return _filePath; }
const std::filesystem::path& NVNovelDownloadBook::thumbPath() { return _thumbPath; }
void NVNovelDownloadBook::addVolume(const std::vector<std::shared_ptr<NVNovelDownloadVolume>>&) {}
void NVNovelDownloadBook::removeVolume(const std::vector<std::shared_ptr<NVNovelDownloadVolume>>&) {}
void NVNovelDownloadBook::removeChapters(const std::vector<std::shared_ptr<NVNovelDownloadChapter>>&) {}
std::shared_ptr<NVNovelDownloadVolume> NVNovelDownloadBook::selectVolume(const std::string&) const { return nullptr; }
std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadBook::selectChapter(const std::string&) const {
  return nullptr;
}
std::vector<std::shared_ptr<NVNovelDownloadChapter>> NVNovelDownloadBook::allChapters() const { return {}; }
std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadBook::selectChapterBeforeChapter(const std::string&) const {
  return nullptr;
}
std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadBook::selectChapterAfterChapter(const std::string&) const {
  return nullptr;
}
bool NVNovelDownloadBook::whetherChapterHaveDownload(const std::string&, const std::string&) const { return false; }
// The base class name is required: an unqualified call would recurse into this override.
void NVNovelDownloadBook::setIsCacheData(bool isCacheData) { NVNovelDownloadComponet::setIsCacheData(isCacheData); }
void NVNovelDownloadBook::startChapters(const std::vector<std::string>&) {}
void NVNovelDownloadBook::stopChapters(const std::vector<std::string>&) {}
void NVNovelDownloadBook::stopAllChapter() {}
bool NVNovelDownloadBook::startDownloadTask() { return false; }
bool NVNovelDownloadBook::anyChapterIsInState(unsigned) const { return false; }
// True while anyChapterIsInState is false for the same state, as for an empty set: state 2 gives
// any = false, all = true. True here does not prove that a chapter exists.
bool NVNovelDownloadBook::allChapterIsInState(unsigned) const { return true; }
void NVNovelDownloadBook::chapterEntityStateChanged(const std::shared_ptr<NVNovelDownloadChapter>&, unsigned,
                                                    unsigned) {}
void NVNovelDownloadBook::sortVolumes() {}
