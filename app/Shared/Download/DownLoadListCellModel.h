// One tile of the paged comic's download picker: the chapter, its sizes at
// the three qualities, its lock status and price for the chapter gate, the
// tile state, and the chapter's record in the comic's download book.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Shared/ComicBook/KPUnlockProtocol.h"
#include "app/Shared/Download/KPComicDownloadPickerRow.h"
#include "platform/foundation/Value.h"

class KPComicChapterModel;

// Tile states.
enum DownLoadListTileState : unsigned {
  DownLoadListTileNone = 0,
  DownLoadListTileSelected = 1,
  DownLoadListTileWaiting = 2,
  DownLoadListTileDownloading = 3,
  DownLoadListTileFinished = 5,
};

class DownLoadListCellModel : public KPUnlockProtocol, public KPChapterProtocol, public KPComicDownloadPickerRow {
 public:
  static constexpr std::int64_t kHighQualityEstimate = 2097152;
  static constexpr std::int64_t kNormalQualityEstimate = 1048576;
  static constexpr std::int64_t kSmoothQualityEstimate = 524288;

  // info: a chapter of the chapter list with "bookID" added.
  static std::shared_ptr<DownLoadListCellModel> getInstanceWithInfoDic(const foundation::Value& info);

  std::int64_t HQ_size() const { return _HQ_size; }
  std::int64_t MQ_size() const { return _MQ_size; }
  std::int64_t LQ_size() const { return _LQ_size; }
  const std::string& pageIndex() const { return _pageIndex; }
  unsigned state() const { return _state; }
  void setState(unsigned state) { _state = state; }
  const std::shared_ptr<KPComicChapterModel>& downloadModel() const { return _downloadModel; }
  // Stores the record and takes the tile state from its download state.
  void setDownloadModel(std::shared_ptr<KPComicChapterModel> model) override;
  bool isLimitFree() const { return _isLimitFree; }

  // No record, or a record that is idle, paused or failed.
  bool isSelectable() const;
  // The bytes at a quality text: "高清", "普通", anything else smooth.
  std::int64_t sizeForQualityText(const std::string& quality) const;

  // KPUnlockProtocol
  unsigned lockStatus() const override { return _lockStatus; }
  void setLockStatus(unsigned lockStatus) override { _lockStatus = lockStatus; }
  std::string price() const override { return _price; }
  void setPrice(std::string price) override { _price = std::move(price); }
  // KPChapterProtocol
  std::string chapterID() const override { return _chapterID; }
  void setChapterID(std::string chapterID) override { _chapterID = std::move(chapterID); }
  std::string chapterTitle() const override { return _chapterTitle; }
  void setChapterTitle(std::string chapterTitle) override { _chapterTitle = std::move(chapterTitle); }
  std::string bookID() const override { return _bookID; }
  void setBookID(std::string bookID) override { _bookID = std::move(bookID); }
  // KPComicDownloadPickerRow
  bool isChosenForDownload() const override { return _state == DownLoadListTileSelected; }
  void markHandedToBook() override { _state = DownLoadListTileWaiting; }
  std::string downloadChapterID() const override { return _chapterID; }
  std::string downloadChapterTitle() const override { return _chapterTitle; }
  unsigned downloadLockStatus() const override { return _lockStatus; }
  std::int64_t downloadSizeForQuality(unsigned quality) const override;

 protected:
  DownLoadListCellModel() = default;

 private:
  std::string _bookID;
  std::string _chapterID;
  std::string _chapterTitle;
  unsigned _lockStatus = 0;
  std::string _price;
  std::int64_t _HQ_size = 0;
  std::int64_t _MQ_size = 0;
  std::int64_t _LQ_size = 0;
  std::string _pageIndex;
  unsigned _state = DownLoadListTileNone;
  std::shared_ptr<KPComicChapterModel> _downloadModel;
  bool _isLimitFree = false;
};
