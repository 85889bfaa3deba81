// One novel chapter to fetch and read: its zip archive ("<chapter id>.zip",
// fetched from url, unpacked into the chapter folder with the safe unzip and
// deleted), and its "1.json" content.
//
// An archive that cannot be unpacked safely (an entry outside the chapter
// folder, a link, over the size cap) and one without a usable "1.json"
// fail: the background download ends at 5 and the chapter folder is removed.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Shared/Download/NVNovelDownloadComponet.h"
#include "platform/foundation/Value.h"

class E_Paging;
namespace net {
class DownloadTask;
}

// An error of the reading fetch: a domain text, a code and a text for the user.
struct NVNovelDownloadError {
  std::string domain;
  long code = 0;
  std::string localizedDescription;
};

class NVNovelDownloadChapter : public NVNovelDownloadComponet {
 public:
  using CompletionHandler = std::function<void(const std::optional<NVNovelDownloadError>& error)>;

  static std::shared_ptr<NVNovelDownloadChapter> create();
  ~NVNovelDownloadChapter() override;

  std::string url;
  std::string bookID;
  std::string volumeID;
  std::string chapterID;
  std::string chapterTitle;
  std::string pageIndex;
  // 0 made, 1 reading fetch running, 2 fetched with content; the reader sets 4 and 5.
  unsigned pagingState = 0;

  // The chapter folder (temporary or permanent by isCacheData), made when
  // missing; empty when an id is not a decimal number.
  std::filesystem::path chapterFilePath();
  // chapterFilePath/<chapter id>.zip, settled on first use.
  std::filesystem::path zipPath();
  // Documents/NVNovel/bookID_<b>/Volumes/<v>/chapters/<c> (not made).
  std::filesystem::path downloadFilePath() const;
  // <tmp>/NVNovel/caches/bookID_<b>/Volumes/<v>/chapters/<c> (not made).
  std::filesystem::path tempFilePath() const;
  // The parsed "1.json" (permanent folder first, then the temporary one).
  // A newly read or set list is handed to the paginator.
  const foundation::Value& contentArray();
  void setContentArray(foundation::Value content);
  // The chapter's paginator, made on first use with the chapter id and the
  // content read so far.
  const std::shared_ptr<E_Paging>& paginater();
  bool jsonFileExist() const;
  const CompletionHandler& getDownloadHandler() const { return _handler; }

  void setIsCacheData(bool isCacheData) override;

  // The background download of a book: only a chapter at 1 starts. Always true.
  bool startTask();
  // The reading fetch; the state is not touched.
  void downloadZipWithcompletionHandler(CompletionHandler handler);
  // Stops this chapter's transfer; it never reports.
  void cancelTransfer();

 private:
  NVNovelDownloadChapter() = default;
  bool idsAreSafe() const;
  void fetchArchive(std::function<void(const std::optional<std::string>& transferError)> done);
  // Unpacks the archive into the chapter folder and deletes it.
  std::optional<NVNovelDownloadError> unpackArchive();

  std::filesystem::path _chapterFilePath;
  std::filesystem::path _zipPath;
  void handContentToPaginater();

  foundation::Value _contentArray;
  bool _contentLoaded = false;
  std::shared_ptr<E_Paging> _paginater;
  CompletionHandler _handler;
  std::shared_ptr<net::DownloadTask> _task;
  // Bumped when a transfer is abandoned; its late reply is ignored.
  unsigned _run = 0;
};
