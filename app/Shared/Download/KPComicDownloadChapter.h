// One running chapter download: asks the comic API for the chapter's page
// list, saves every page image into the chapter's folder, asks for each saved
// page's barrage, and reports progress, size and state to its book (which
// observes it). Its state and progress go to its chapter model too; its size
// is the model's.
//
// Pausing stops this chapter's page transfers only, keeping their partial
// files: the model holds their resume data and the next download of the
// chapter goes on from there. A failed page, or an empty page list, ends the
// chapter at 5.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared/Download/KPComicdownloadComponet.h"
#include "platform/foundation/Value.h"

class KPComicChapterModel;
namespace net {
class DownloadTask;
struct NetError;
}

class KPComicDownloadChapter : public KPComicdownloadComponet {
 public:
  // The model's state; progress 1.0 at 4, else 0.0; the size from the saved files.
  static std::shared_ptr<KPComicDownloadChapter> getInstanceWithChapterModel(
      std::shared_ptr<KPComicChapterModel> chapterModel);
  ~KPComicDownloadChapter() override;

  const std::shared_ptr<KPComicChapterModel>& chapterModel() const { return _chapterModel; }
  const std::string& bookID() const { return _bookID; }
  void setBookID(std::string bookID) { _bookID = std::move(bookID); }

  void startChapterTask();
  // Only a chapter at 1 starts: state 2, then the page list request.
  void configDownloadInfo();
  // Bytes of the files below the chapter folder; a sum of 0 keeps the size.
  void calculateSize();
  // Stops the page transfers, keeping what arrived for the next download.
  void suspendPageDownloads();

  void setState(unsigned state) override;
  void setProgress(double progress) override;
  std::int64_t size() const override;
  void setSize(std::int64_t size) override;

  // "Documents/comic/<book>/<chapter>/<page>&<image id>.png" when the image
  // id is a positive number, else ".../<page>.png"; the folder is made when
  // missing. nullopt when an id is not a decimal number.
  static std::optional<std::filesystem::path> creatSandBoxPathURLWithPageIndex(const std::string& pageIndex,
                                                                               const std::string& bookID,
                                                                               const std::string& chapterID,
                                                                               const std::string& imageID);
  // "<page>&<image id>.png", or "<page>.png" when the image id is not a
  // positive number; nullopt when the page is not a decimal number.
  static std::optional<std::string> pageFileName(const std::string& pageIndex, const std::string& imageID);
  // Moves the page's old "<page>.png" to "<page>&<image id>.png" when it exists.
  static void renamePageIndex(const std::string& pageIndex, const std::string& bookID, const std::string& chapterID,
                              const std::string& imageID);

 private:
  struct Page {
    std::string imageID;
    std::string pageIndex;
    std::filesystem::path file;
    std::string url;
    double progress = 0.0;
    bool finished = false;
    std::shared_ptr<net::DownloadTask> task;
  };

  KPComicDownloadChapter() = default;
  void pageListArrived(const foundation::Value& reply);
  void startPage(std::size_t index);
  void pageProgressed(std::size_t index, std::int64_t written, std::int64_t expected);
  void pageFinished(std::size_t index, const std::optional<net::NetError>& error);
  void failChapter();
  void cancelPageTasks();
  void fetchBarrages();

  std::shared_ptr<KPComicChapterModel> _chapterModel;
  std::string _bookID;
  std::vector<Page> _pages;
  std::size_t _finishedPages = 0;
  // Bumped whenever the transfers of a run are abandoned; late replies of
  // an abandoned run are ignored.
  unsigned _run = 0;
};
