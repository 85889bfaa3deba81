// The lasting record of one comic chapter chosen for download: the row of
// table downLoadState, shown by the pickers and the download screens, and
// priced by the chapter gate like any chapter.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/Shared/ComicBook/KPUnlockProtocol.h"

class KPComicChapterModel : public KPUnlockProtocol {
 public:
  static std::shared_ptr<KPComicChapterModel> getInstanceWithChapterID(std::string chapterID, unsigned state,
                                                                       std::int64_t size, double progress,
                                                                       std::string chapterTitle);

  const std::string& chapterID() const { return _chapterID; }
  void setChapterID(std::string chapterID) { _chapterID = std::move(chapterID); }
  const std::string& chapterTitle() const { return _chapterTitle; }
  void setChapterTitle(std::string chapterTitle) { _chapterTitle = std::move(chapterTitle); }
  // A download state (KPDownloadState).
  unsigned state() const { return _state; }
  void setState(unsigned state) { _state = state; }
  // Bytes: an estimate until the chapter is downloaded, then the bytes on the phone.
  std::int64_t size() const { return _size; }
  void setSize(std::int64_t size) { _size = size; }
  double progress() const { return _progress; }
  void setProgress(double progress) { _progress = progress; }

  unsigned lockStatus() const override { return _lockStatus; }
  void setLockStatus(unsigned lockStatus) override { _lockStatus = lockStatus; }
  std::string price() const override { return _price; }
  void setPrice(std::string price) override { _price = std::move(price); }

  // Partial page files of a paused or failed download, by image id: the
  // next download of the chapter goes on from them. Kept for this launch;
  // each file goes with the resume data that names it (replaced, dropped,
  // or the model gone), so none is left behind.
  const std::map<std::string, std::string>& pageResumeData() const { return _pageResumeData; }
  void keepPageResumeData(const std::string& key, std::string resumeData);
  // Hands the resume data of a page over to a download that continues it
  // ("" when none is kept); the file is then that download's.
  std::string takePageResumeData(const std::string& key);
  // Drops every kept partial file.
  void discardPageResumeData();

  ~KPComicChapterModel() override;
  KPComicChapterModel(const KPComicChapterModel&) = delete;
  KPComicChapterModel& operator=(const KPComicChapterModel&) = delete;

 private:
  KPComicChapterModel() = default;

  std::string _chapterID;
  std::string _chapterTitle;
  unsigned _state = 0;
  std::int64_t _size = 0;
  double _progress = 0.0;
  unsigned _lockStatus = 0;
  std::string _price;
  std::map<std::string, std::string> _pageResumeData;
};
