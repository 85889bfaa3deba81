/*
 * Names the image file of a downloaded page and moves files from the old naming to the new one,
 * and wraps a chapter model as a download chapter. Both path functions get the folder from
 * KPComicDownloader::chapterFolder() and check the remaining name parts themselves before joining
 * them. The instance part keeps no size of its own: it reads and writes that of the chapter model.
 */
#include "app/Download/KPComicDownloadChapter.h"

#include <cstdlib>
#include <system_error>

#include "app/Download/KPComicChapterModel.h"
#include "app/Download/KPComicDownloader.h"
#include "platform/foundation/Value.h"
#include "platform/net/DownloadTask.h"

namespace {

// Only the leading number counts: "12abc" passes as 12, while "", "abc" and "-3" fail.
bool isPositiveImageID(const std::string& imageID) { return std::strtoll(imageID.c_str(), nullptr, 10) > 0; }

// Without separators or dot names, the joined path cannot leave the chapter's folder.
bool isPlainPageName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::optional<std::filesystem::path> KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex(
    const std::string& pageIndex, const std::string& bookID, const std::string& chapterID,
    const std::string& imageID) {
  const auto folder = KPComicDownloader::chapterFolder(bookID, chapterID);
  if (!folder || !isPlainPageName(pageIndex)) return std::nullopt;
  // The error_code form keeps a failed creation from throwing. The path is returned even then, so
  // the later write is what shows the failure.
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  // Both checks are needed: "5/x" parses as a positive 5 but holds a separator. Page "3" gives
  // "3&88.png" with image id "88" and "3.png" with "0".
  if (isPositiveImageID(imageID) && isPlainPageName(imageID)) return *folder / (pageIndex + "&" + imageID + ".png");
  return *folder / (pageIndex + ".png");
}

void KPComicDownloadChapter::renamePageIndex(const std::string& pageIndex, const std::string& bookID,
                                             const std::string& chapterID, const std::string& imageID) {
  const auto folder = KPComicDownloader::chapterFolder(bookID, chapterID);
  if (!folder || !isPlainPageName(pageIndex) || !isPlainPageName(imageID)) return;
  const std::filesystem::path old = *folder / (pageIndex + ".png");
  std::error_code error;
  // A page with no old file is left alone, so calling this again after a successful move does
  // nothing.
  if (!std::filesystem::exists(old, error)) return;
  std::filesystem::rename(old, *folder / (pageIndex + "&" + imageID + ".png"), error);
}

std::shared_ptr<KPComicDownloadChapter> KPComicDownloadChapter::getInstanceWithChapterModel(
    std::shared_ptr<KPComicChapterModel> chapterModel) {
  std::shared_ptr<KPComicDownloadChapter> chapter(new KPComicDownloadChapter());
  chapter->_chapterModel = std::move(chapterModel);
  return chapter;
}
KPComicDownloadChapter::~KPComicDownloadChapter() = default;
void KPComicDownloadChapter::startChapterTask() {}
void KPComicDownloadChapter::configDownloadInfo() {}
void KPComicDownloadChapter::calculateSize() {}
void KPComicDownloadChapter::suspendPageDownloads() {}
void KPComicDownloadChapter::setState(unsigned state) { storeState(state); }
void KPComicDownloadChapter::setProgress(double progress) { storeProgress(progress); }
// Without a chapter model the size reads as 0 and setSize() drops its value.
std::int64_t KPComicDownloadChapter::size() const { return _chapterModel ? _chapterModel->size() : 0; }
void KPComicDownloadChapter::setSize(std::int64_t size) {
  if (_chapterModel) _chapterModel->setSize(size);
}
