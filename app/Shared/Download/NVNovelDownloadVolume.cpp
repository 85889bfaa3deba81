/*
 * Holds the chapter entities of one volume, unique by id and sorted by page index. The sorting
 * happens in addChapters, so changing a pageIndex afterwards does not move a chapter until the
 * next add.
 */
#include "app/Shared/Download/NVNovelDownloadVolume.h"

#include <algorithm>
#include <cstdlib>

#include "app/Shared/Download/NVNovelDownloadChapter.h"

namespace {

// Numeric order puts "2" before "10"; text without leading digits gives 0, and equal numbers keep
// the order they were added in.
long long novelVolumeOrderNumber(const std::string& pageIndex) { return std::strtoll(pageIndex.c_str(), nullptr, 10); }

}  // namespace

std::shared_ptr<NVNovelDownloadVolume> NVNovelDownloadVolume::create() {
  return std::shared_ptr<NVNovelDownloadVolume>(new NVNovelDownloadVolume());
}

void NVNovelDownloadVolume::addChapters(const std::vector<std::shared_ptr<NVNovelDownloadChapter>>& chapters) {
  for (const auto& chapter : chapters) {
    if (!chapter || selectChapter(chapter->chapterID)) continue;
    // A chapter takes over the volume's cache setting on entry, which also makes it work out its
    // folder afresh.
    chapter->setIsCacheData(isCacheData());
    _chapters.push_back(chapter);
  }
  sortChapters();
}

void NVNovelDownloadVolume::removeChapters(const std::vector<std::shared_ptr<NVNovelDownloadChapter>>& chapters) {
  for (const auto& chapter : chapters) {
    if (!chapter) continue;
    // Matches by id, so a different object with the same chapterID removes the held one.
    std::erase_if(_chapters, [&](const auto& held) { return held->chapterID == chapter->chapterID; });
  }
}

std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadVolume::selectChapter(const std::string& chapterID) const {
  const auto found = std::find_if(_chapters.begin(), _chapters.end(),
                                  [&](const auto& chapter) { return chapter->chapterID == chapterID; });
  return found == _chapters.end() ? nullptr : *found;
}

void NVNovelDownloadVolume::sortChapters() {
  std::stable_sort(_chapters.begin(), _chapters.end(), [](const auto& left, const auto& right) {
    return novelVolumeOrderNumber(left->pageIndex) < novelVolumeOrderNumber(right->pageIndex);
  });
}

// Changes the volume's own flag only: chapters already held keep theirs, while those added later
// receive the new value.
void NVNovelDownloadVolume::setIsCacheData(bool isCacheData) {
  NVNovelDownloadComponet::setIsCacheData(isCacheData);
}
