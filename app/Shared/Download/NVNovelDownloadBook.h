// One novel being downloaded: runs its chosen chapters one at a time (the
// states live in the chapter models of its book tree) and tells its delegate
// of every chapter state change. Its entity tree holds only the chapters it
// is fetching. Stopping stops this book's transfer only. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared/Download/NVNovelDownloadComponet.h"

class NVNovelBookModel;
class NVNovelDownloadBookDelegate;
class NVNovelDownloadChapter;
class NVNovelDownloadVolume;

class NVNovelDownloadBook : public NVNovelDownloadComponet {
 public:
  static std::shared_ptr<NVNovelDownloadBook> create();
  ~NVNovelDownloadBook() override;

  std::shared_ptr<NVNovelDownloadBookDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<NVNovelDownloadBookDelegate> delegate) { _delegate = std::move(delegate); }
  std::string bookID;
  std::string bookTitle;
  std::string cdn;
  std::shared_ptr<NVNovelBookModel> bookModel;

  const std::vector<std::shared_ptr<NVNovelDownloadVolume>>& volumes() const { return _volumes; }
  // The book folder, settled on first use from isCacheData.
  const std::filesystem::path& filePath();
  const std::filesystem::path& thumbPath();
  void dowloadThumb() {}

  void addVolume(const std::vector<std::shared_ptr<NVNovelDownloadVolume>>& volumes);
  void removeVolume(const std::vector<std::shared_ptr<NVNovelDownloadVolume>>& volumes);
  // Removes the chapters from every volume, then the volumes left empty.
  void removeChapters(const std::vector<std::shared_ptr<NVNovelDownloadChapter>>& chapters);
  std::shared_ptr<NVNovelDownloadVolume> selectVolume(const std::string& volumeID) const;
  std::shared_ptr<NVNovelDownloadChapter> selectChapter(const std::string& chapterID) const;
  std::vector<std::shared_ptr<NVNovelDownloadChapter>> allChapters() const;
  std::shared_ptr<NVNovelDownloadChapter> selectChapterBeforeChapter(const std::string& chapterID) const;
  std::shared_ptr<NVNovelDownloadChapter> selectChapterAfterChapter(const std::string& chapterID) const;
  bool whetherChapterHaveDownload(const std::string& volumeID, const std::string& chapterID) const;
  void setIsCacheData(bool isCacheData) override;

  void startChapters(const std::vector<std::string>& chapterIDs);
  void stopChapters(const std::vector<std::string>& chapterIDs);
  void stopAllChapter();
  bool startDownloadTask();
  // Over the chapter models of the book tree; all: true without chapters.
  bool anyChapterIsInState(unsigned state) const;
  bool allChapterIsInState(unsigned state) const;

 private:
  NVNovelDownloadBook() = default;
  void chapterEntityStateChanged(const std::shared_ptr<NVNovelDownloadChapter>& chapter, unsigned oldState,
                                 unsigned newState);
  void sortVolumes();

  std::weak_ptr<NVNovelDownloadBookDelegate> _delegate;
  std::vector<std::shared_ptr<NVNovelDownloadVolume>> _volumes;
  std::map<const NVNovelDownloadChapter*, foundation::Subscription> _chapterObservations;
  std::filesystem::path _filePath;
  std::filesystem::path _thumbPath;
};
