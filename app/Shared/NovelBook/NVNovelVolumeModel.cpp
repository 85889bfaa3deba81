/*
 * Builds a volume from a chapter record and looks up chapters in it. A new volume has an empty
 * chapter list, which the caller fills.
 */
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"

#include <algorithm>

#include "app/Shared/NovelBook/NVNovelChapterModel.h"

std::shared_ptr<NVNovelVolumeModel> NVNovelVolumeModel::getInstanceWithDic(const foundation::Value& record) {
  auto volume = create();
  volume->volumeID = foundation::stringValue(record, "sid");
  volume->volumeName = foundation::stringValue(record, "sname");
  volume->volumePageIndex = foundation::stringValue(record, "spage");
  return volume;
}

// Linear search by id; the first match wins, and an unknown id gives nullptr.
std::shared_ptr<NVNovelChapterModel> NVNovelVolumeModel::selectChapter(const std::string& chapterID) const {
  const auto found = std::find_if(chapters.begin(), chapters.end(),
                                  [&](const auto& chapter) { return chapter->chapterID == chapterID; });
  return found == chapters.end() ? nullptr : *found;
}
