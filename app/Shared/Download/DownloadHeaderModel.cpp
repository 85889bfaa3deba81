/*
 * Wraps the chapters of a volume in row models, in the volume's order, and counts the ticked or
 * downloaded ones; a null volume gives no rows.
 */
#include "app/Shared/Download/DownloadHeaderModel.h"

#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"

DownloadHeaderModel::DownloadHeaderModel(std::shared_ptr<NVNovelVolumeModel> volume) : volumeModel(std::move(volume)) {
  if (!volumeModel) return;
  for (const auto& chapter : volumeModel->chapters) cellModels.push_back(std::make_shared<DownloadCellModel>(chapter));
}

std::size_t DownloadHeaderModel::allSelectedCellModel() const {
  std::size_t count = 0;
  for (const auto& cell : cellModels) {
    // A chapter that is both ticked and downloaded counts once.
    if (cell->editState == 2 || (cell->chapterModel && cell->chapterModel->state == 4)) ++count;
  }
  return count;
}
