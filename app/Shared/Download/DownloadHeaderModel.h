// The row models of the novel download picker and the novel catalogue: a
// volume with its chapters, each with an edit state (1 not ticked, 2 ticked,
// 0 no check box).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class NVNovelChapterModel;
class NVNovelVolumeModel;

class DownloadCellModel {
 public:
  explicit DownloadCellModel(std::shared_ptr<NVNovelChapterModel> chapter) : chapterModel(std::move(chapter)) {}

  std::shared_ptr<NVNovelChapterModel> chapterModel;
  unsigned editState = 1;
};

class DownloadHeaderModel {
 public:
  explicit DownloadHeaderModel(std::shared_ptr<NVNovelVolumeModel> volume);

  std::shared_ptr<NVNovelVolumeModel> volumeModel;
  std::vector<std::shared_ptr<DownloadCellModel>> cellModels;
  unsigned editState = 1;

  // Chapters ticked or already downloaded.
  std::size_t allSelectedCellModel() const;
};
