#include "app/Download/KPComicDownloadChapter.h"

#include <cstdlib>
#include <system_error>

#include "app/Download/KPComicDownloader.h"

namespace {

bool isPositiveImageID(const std::string& imageID) { return std::strtoll(imageID.c_str(), nullptr, 10) > 0; }

bool isPlainPageName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::optional<std::filesystem::path> KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex(
    const std::string& pageIndex, const std::string& bookID, const std::string& chapterID,
    const std::string& imageID) {
  const auto folder = KPComicDownloader::chapterFolder(bookID, chapterID);
  if (!folder || !isPlainPageName(pageIndex)) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (isPositiveImageID(imageID) && isPlainPageName(imageID)) return *folder / (pageIndex + "&" + imageID + ".png");
  return *folder / (pageIndex + ".png");
}

void KPComicDownloadChapter::renamePageIndex(const std::string& pageIndex, const std::string& bookID,
                                             const std::string& chapterID, const std::string& imageID) {
  const auto folder = KPComicDownloader::chapterFolder(bookID, chapterID);
  if (!folder || !isPlainPageName(pageIndex) || !isPlainPageName(imageID)) return;
  const std::filesystem::path old = *folder / (pageIndex + ".png");
  std::error_code error;
  if (!std::filesystem::exists(old, error)) return;
  std::filesystem::rename(old, *folder / (pageIndex + "&" + imageID + ".png"), error);
}
