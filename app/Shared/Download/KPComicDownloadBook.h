// One comic in the download queue: the chapters chosen for download (their
// records, in ascending chapter id order), one running chapter download at a
// time, the book's state and progress, sizes for the screens, the cover
// thumbnail and the chapter rows of the comic database.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared/Download/KPComicdownloadComponet.h"
#include "platform/foundation/Value.h"

class KPComicChapterModel;
class KPComicDownloadChapter;
class KPComicDownloadPickerRow;
namespace net {
class DownloadTask;
}

class KPComicDownloadBook : public KPComicdownloadComponet {
 public:
  static constexpr std::int64_t kEstimatedChapterSize = 2097152;

  // A new book at state 0.
  static std::shared_ptr<KPComicDownloadBook> getInstanceWithBookID(std::string bookID, std::string bookTitle,
                                                                    unsigned comicType);
  ~KPComicDownloadBook() override;

  const std::string& bookID() const { return _bookID; }
  const std::string& bookTitle() const { return _bookTitle; }
  void setBookTitle(std::string title) { _bookTitle = std::move(title); }
  // 0 paged comic, 1 vertical comic.
  unsigned comicType() const { return _comicType; }
  void setComicType(unsigned type) { _comicType = type; }
  const std::vector<std::shared_ptr<KPComicChapterModel>>& chapterModels() const { return _chapterModels; }
  const std::vector<std::shared_ptr<KPComicDownloadChapter>>& downloadChapters() const { return _downloadChapters; }
  const std::string& thumbURLString() const { return _thumbURLString; }
  void setThumbURLString(std::string url) { _thumbURLString = std::move(url); }
  bool isLoadThumb() const { return _isLoadThumb; }
  bool isExistThumbFile() const { return _isExistThumbFile; }

  // Chosen rows of the paged picker (chapters start at 0, then go to 1) and
  // of the vertical picker (they start at 1): adds and starts them.
  void addChapterModelsWithDownLoadListCellModel(const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>& rows);
  void addChapterModelsWithVCDownLoadCellModel(const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>& rows);
  // Adds the models whose chapter the book does not hold, writing their rows.
  void addChapterModels(const std::vector<std::shared_ptr<KPComicChapterModel>>& models);
  // Rebuilds models from rows of table downLoadState.
  void addChpaterModelsWithSerializationData(const foundation::Value& rows);
  void sortChapterModels();

  // Sets the chapters waiting and gets the book going.
  void startChapter(const std::vector<std::string>& chapterIDs);
  // Starts the next waiting chapter; true when it started one.
  bool startBookTask();
  // Pauses the chapters; only their own transfers stop.
  void stopChapter(const std::vector<std::string>& chapterIDs);
  void startAllChapter();
  void stopAllChapter();
  // Removes chapters with their rows and files; the book goes to 6 when none is left.
  void removeChapterModel(const std::vector<std::string>& chapterIDs);
  void removeDownloadChapter(const std::string& chapterID);

  std::shared_ptr<KPComicChapterModel> selectChapterModel(const std::string& chapterID) const;
  std::shared_ptr<KPComicDownloadChapter> selectDownloadChapter(const std::string& chapterID) const;
  std::shared_ptr<KPComicDownloadChapter> selectChapterEntity(const std::string& chapterID) const {
    return selectDownloadChapter(chapterID);
  }
  std::vector<std::string> finishedChpaterIDs() const;
  bool anyChapterIsInState(unsigned state) const;
  // True for a book without chapters.
  bool allChapterIsInState(unsigned state) const;
  std::size_t countOfChapterIsInState(unsigned state) const;
  // Bytes of the finished chapters.
  double allSize() const;
  // Bytes of the chapters in the state, as size text ("%.1fM").
  std::string allSizeInState(unsigned state) const;

  // Documents/comic/<bookID>; Documents/comic is made when missing. Empty
  // when the id is not a decimal number.
  const std::filesystem::path& filePath();
  // filePath/thumb.png; fetches the thumbnail when no picture lies there.
  std::filesystem::path thumbPath();
  void dowloadThumb();
  // Documents/comic/<bookID>/<chapterID>, made of decimal ids only.
  static std::optional<std::filesystem::path> getSandBoxPathURLWithBookID(const std::string& bookID,
                                                                          const std::string& chapterID);

  // Tells the delegate before storing; a book set to 5 stops its waiting
  // and downloading chapters.
  void setState(unsigned state) override;
  void setProgress(double progress) override;

 private:
  KPComicDownloadBook() = default;
  void addChosenRows(const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>& rows, unsigned newModelState);
  void watchChapterDownload(const std::shared_ptr<KPComicDownloadChapter>& chapter);
  void chapterDownloadStateChanged(const std::shared_ptr<KPComicDownloadChapter>& chapter, unsigned oldState,
                                   unsigned newState);
  void chapterDownloadProgressChanged(const std::shared_ptr<KPComicDownloadChapter>& chapter, double progress);
  void writeProgressRow();
  void thumbDownloadEnded(bool succeeded);

  std::string _bookID;
  std::string _bookTitle;
  unsigned _comicType = 0;
  std::vector<std::shared_ptr<KPComicChapterModel>> _chapterModels;
  std::vector<std::shared_ptr<KPComicDownloadChapter>> _downloadChapters;
  std::map<const KPComicDownloadChapter*, std::vector<foundation::Subscription>> _chapterObservations;
  std::string _thumbURLString;
  std::filesystem::path _filePath;
  bool _isLoadThumb = false;
  bool _isExistThumbFile = false;
  std::shared_ptr<net::DownloadTask> _thumbTask;
};
