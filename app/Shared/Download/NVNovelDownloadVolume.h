// One volume of a novel download: its chapter entities in ascending order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Shared/Download/NVNovelDownloadComponet.h"

class NVNovelDownloadChapter;

class NVNovelDownloadVolume : public NVNovelDownloadComponet {
 public:
  static std::shared_ptr<NVNovelDownloadVolume> create();

  std::string bookID;
  std::string volumeID;
  std::string volumeTitle;
  std::string pageIndex;

  const std::vector<std::shared_ptr<NVNovelDownloadChapter>>& chapters() const { return _chapters; }
  // Adds the chapters not held yet, with this volume's cache flag, then sorts.
  void addChapters(const std::vector<std::shared_ptr<NVNovelDownloadChapter>>& chapters);
  void removeChapters(const std::vector<std::shared_ptr<NVNovelDownloadChapter>>& chapters);
  std::shared_ptr<NVNovelDownloadChapter> selectChapter(const std::string& chapterID) const;
  void sortChapters();
  void dowloadThumb() {}
  void setIsCacheData(bool isCacheData) override;

 private:
  NVNovelDownloadVolume() = default;
  std::vector<std::shared_ptr<NVNovelDownloadChapter>> _chapters;
};
