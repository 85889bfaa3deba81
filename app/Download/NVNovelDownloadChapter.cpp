/*
 * Hands out the paths and content held for one chapter and keeps the completion handler of its zip
 * download. The file checks and path builders return fixed values, so none of these methods
 * touches the disk or the network.
 */
#include "app/Download/NVNovelDownloadChapter.h"

#include "platform/net/DownloadTask.h"

std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadChapter::create() {
  return std::shared_ptr<NVNovelDownloadChapter>(new NVNovelDownloadChapter());
}
NVNovelDownloadChapter::~NVNovelDownloadChapter() = default;
std::filesystem::path NVNovelDownloadChapter::chapterFilePath() { return _chapterFilePath; }
std::filesystem::path NVNovelDownloadChapter::zipPath() { return _zipPath; }
std::filesystem::path NVNovelDownloadChapter::downloadFilePath() const { return {}; }
std::filesystem::path NVNovelDownloadChapter::tempFilePath() const { return {}; }
const foundation::Value& NVNovelDownloadChapter::contentArray() { return _contentArray; }
bool NVNovelDownloadChapter::jsonFileExist() const { return false; }
void NVNovelDownloadChapter::setIsCacheData(bool isCacheData) {
  NVNovelDownloadComponet::setIsCacheData(isCacheData);
  // Cleared after the flag changes, so chapterFilePath() returns an empty path right after this
  // call.
  _chapterFilePath.clear();
}
// True comes back without a transfer being started or the stored handler being called.
bool NVNovelDownloadChapter::startTask() { return true; }
void NVNovelDownloadChapter::downloadZipWithcompletionHandler(CompletionHandler handler) {
  // Only stored, not run here; a second call replaces the earlier handler, which is then dropped
  // uncalled.
  _handler = std::move(handler);
}
void NVNovelDownloadChapter::cancelTransfer() {}
