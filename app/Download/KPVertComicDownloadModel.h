// One row of the vertical comic's download picker: the chapter, its record
// in the comic's download book, and the row status.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Shared/Download/KPComicDownloadPickerRow.h"

class KPComicChapterModel;
class TMBookChapterModel;

// Row statuses.
enum KPVertComicDownloadStatus : unsigned {
  KPVertComicDownloadNone = 0,
  KPVertComicDownloadSelectable = 1,
  KPVertComicDownloadSelected = 2,
  KPVertComicDownloadDownloading = 3,
  KPVertComicDownloadWaiting = 4,
  KPVertComicDownloadFinished = 5,
};

class KPVertComicDownloadModel : public KPComicDownloadPickerRow {
 public:
  explicit KPVertComicDownloadModel(std::shared_ptr<TMBookChapterModel> info);

  const std::shared_ptr<TMBookChapterModel>& infoModel() const { return _infoModel; }
  const std::shared_ptr<KPComicChapterModel>& downloadModel() const { return _downloadModel; }
  // Stores the record and takes the status from its download state.
  void setDownloadModel(std::shared_ptr<KPComicChapterModel> model) override;
  unsigned status() const { return _status; }
  void setStatus(unsigned status) { _status = status; }

  // KPComicDownloadPickerRow
  bool isChosenForDownload() const override { return _status == KPVertComicDownloadSelected; }
  void markHandedToBook() override { _status = KPVertComicDownloadDownloading; }
  std::string downloadChapterID() const override;
  std::string downloadChapterTitle() const override;
  unsigned downloadLockStatus() const override;
  // "size" at high quality, "n_size" at normal, "l_size" at smooth.
  std::int64_t downloadSizeForQuality(unsigned quality) const override;

 private:
  std::shared_ptr<TMBookChapterModel> _infoModel;
  std::shared_ptr<KPComicChapterModel> _downloadModel;
  unsigned _status = KPVertComicDownloadSelectable;
};
