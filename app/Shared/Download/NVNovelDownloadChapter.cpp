/*
 * Fetches a chapter archive, unpacks it and loads its content, for two callers: startTask, which
 * reports through state, and downloadZipWithcompletionHandler, which reports through a handler and
 * pagingState. Both go through fetchArchive, then unpackArchive, NVNovelChapterContent::read and
 * setContentArray, which also feeds the paginator if there is one. They share one task and one run
 * number, so starting either fetch abandons the other. The chapter must be owned by a shared_ptr
 * before a fetch, because the callbacks take a weak pointer to it.
 */
#include "app/Shared/Download/NVNovelDownloadChapter.h"

#include <system_error>

#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/NVNovelChapterContent.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "app/XFR/KPHTTPEngine.h"
#include "platform/net/DownloadTask.h"
#include "platform/net/NetError.h"
#include "platform/net/Request.h"

std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadChapter::create() {
  return std::shared_ptr<NVNovelDownloadChapter>(new NVNovelDownloadChapter());
}

NVNovelDownloadChapter::~NVNovelDownloadChapter() { cancelTransfer(); }

// All three ids become folder names, so one refused id leaves every path of the chapter empty.
bool NVNovelDownloadChapter::idsAreSafe() const {
  return KPComicDownloader::isDownloadID(bookID) && KPComicDownloader::isDownloadID(volumeID) &&
         KPComicDownloader::isDownloadID(chapterID);
}

std::filesystem::path NVNovelDownloadChapter::downloadFilePath() const {
  if (!idsAreSafe()) return {};
  return NVNovelDownloader::novelFolder() / ("bookID_" + bookID) / "Volumes" / volumeID / "chapters" / chapterID;
}

std::filesystem::path NVNovelDownloadChapter::tempFilePath() const {
  if (!idsAreSafe()) return {};
  return NVNovelDownloader::temporaryNovelFolder() / "caches" / ("bookID_" + bookID) / "Volumes" / volumeID /
         "chapters" / chapterID;
}

std::filesystem::path NVNovelDownloadChapter::chapterFilePath() {
  // The folder is made only while the cached path is empty. Code that deletes the folder must
  // therefore clear the path too, or the next fetch would have no folder to write into. A failed
  // creation is not reported here.
  if (_chapterFilePath.empty()) {
    _chapterFilePath = isCacheData() ? tempFilePath() : downloadFilePath();
    std::error_code error;
    if (!_chapterFilePath.empty()) std::filesystem::create_directories(_chapterFilePath, error);
  }
  return _chapterFilePath;
}

std::filesystem::path NVNovelDownloadChapter::zipPath() {
  if (_zipPath.empty() && !chapterFilePath().empty()) _zipPath = chapterFilePath() / (chapterID + ".zip");
  return _zipPath;
}

void NVNovelDownloadChapter::setIsCacheData(bool isCacheData) {
  NVNovelDownloadComponet::setIsCacheData(isCacheData);
  _chapterFilePath.clear();
}

const foundation::Value& NVNovelDownloadChapter::contentArray() {
  if (!_contentLoaded) {
    std::error_code error;
    std::optional<foundation::Value> content;
    const auto permanent = downloadFilePath();
    // An existing permanent "1.json" settles the choice: if it turns out unusable, the temporary
    // copy is not tried.
    if (!permanent.empty() && std::filesystem::exists(permanent / "1.json", error)) {
      content = NVNovelChapterContent::read(permanent);
    } else {
      content = NVNovelChapterContent::read(tempFilePath());
    }
    // Only a successful read is remembered. After a failure the value stays as it was and the next
    // call looks on disk again, so content that arrives later is found.
    if (content) {
      _contentArray = std::move(*content);
      _contentLoaded = true;
      handContentToPaginater();
    }
  }
  return _contentArray;
}

void NVNovelDownloadChapter::setContentArray(foundation::Value content) {
  _contentArray = std::move(content);
  // A value that is not an array, or is empty, counts as not loaded, so the next contentArray call
  // reads from disk.
  _contentLoaded = _contentArray.is_array() && !_contentArray.empty();
  if (_contentLoaded) handContentToPaginater();
}

const std::shared_ptr<E_Paging>& NVNovelDownloadChapter::paginater() {
  if (!_paginater) {
    _paginater = E_Paging::create(chapterID);
    if (_contentLoaded) handContentToPaginater();
  }
  return _paginater;
}

void NVNovelDownloadChapter::handContentToPaginater() {
  // Handed over when the list changes, not on every read, so reading the
  // content never throws away pages already cut.
  if (_paginater) _paginater->setChapterArray(_contentArray);
}

bool NVNovelDownloadChapter::jsonFileExist() const {
  std::error_code error;
  const auto permanent = downloadFilePath();
  if (!permanent.empty() && std::filesystem::exists(permanent / "1.json", error)) return true;
  const auto temporary = tempFilePath();
  return !temporary.empty() && std::filesystem::exists(temporary / "1.json", error);
}

void NVNovelDownloadChapter::fetchArchive(std::function<void(const std::optional<std::string>&)> done) {
  cancelTransfer();
  const auto archive = zipPath();
  // Here done runs before fetchArchive returns, so callers must have set their own state
  // beforehand.
  if (archive.empty()) {
    done(std::string("bad chapter id"));
    return;
  }
  // Marks this transfer. On a new chapter cancelTransfer makes _run 1 and this makes it 2; a later
  // cancel makes it 3, so a reply still carrying 2 is dropped below.
  const unsigned run = ++_run;
  std::weak_ptr<NVNovelDownloadChapter> weakChapter =
      std::static_pointer_cast<NVNovelDownloadChapter>(shared_from_this());
  _task = NVNovelDownloader::shareInstance().httpEngine()->downloadTaskWithRequest(
      net::Request(url), nullptr, [archive](const std::filesystem::path&, const net::Response&) { return archive; },
      [weakChapter, run, done](const net::Response&, const std::filesystem::path&,
                               const std::optional<net::NetError>& error) {
        // A chapter archive is fetched whole again: its partial file goes.
        if (error) net::DownloadTask::discardResumeData(error->resumeData);
        // The transfer does not keep the chapter alive: if it is gone, or has moved on to another
        // run, done is never called.
        auto chapter = weakChapter.lock();
        if (!chapter || chapter->_run != run) return;
        // Cleared before done, so a new fetch started from there does not cancel this finished
        // task.
        chapter->_task = nullptr;
        done(error ? std::optional<std::string>(error->description()) : std::nullopt);
      });
}

std::optional<NVNovelDownloadError> NVNovelDownloadChapter::unpackArchive() {
  if (!NVNovelChapterContent::unpackArchive(zipPath(), chapterFilePath())) {
    return NVNovelDownloadError{"unarchiveFalse", 1, "解压失败"};
  }
  return std::nullopt;
}

bool NVNovelDownloadChapter::startTask() {
  if (state() != 1) return true;
  // Must precede fetchArchive: a bad id fails at once and sets 5, which a later 2 would overwrite.
  setState(2);
  std::weak_ptr<NVNovelDownloadChapter> weakChapter =
      std::static_pointer_cast<NVNovelDownloadChapter>(shared_from_this());
  fetchArchive([weakChapter](const std::optional<std::string>& transferError) {
    auto chapter = weakChapter.lock();
    if (!chapter) return;
    std::optional<foundation::Value> content;
    // unpackArchive returns an error or nothing, so an empty result means success.
    if (!transferError && !chapter->unpackArchive()) {
      content = NVNovelChapterContent::read(chapter->chapterFilePath());
    }
    if (!content) {
      // A refused or empty archive is a failure and leaves no half chapter behind.
      if (!transferError) {
        std::error_code error;
        std::filesystem::remove_all(chapter->chapterFilePath(), error);
        // With both paths cleared, a retry makes the folder again through chapterFilePath.
        chapter->_chapterFilePath.clear();
        chapter->_zipPath.clear();
      }
      chapter->setState(5);
      chapter->setProgress(0.0);
      return;
    }
    chapter->setContentArray(std::move(*content));
    // The content is stored first, so observers of state 4 can read it. They run before the
    // progress changes to 1.0.
    chapter->setState(4);
    chapter->setProgress(1.0);
  });
  return true;
}

void NVNovelDownloadChapter::downloadZipWithcompletionHandler(CompletionHandler handler) {
  _handler = std::move(handler);
  pagingState = 1;
  std::weak_ptr<NVNovelDownloadChapter> weakChapter =
      std::static_pointer_cast<NVNovelDownloadChapter>(shared_from_this());
  fetchArchive([weakChapter](const std::optional<std::string>& transferError) {
    auto chapter = weakChapter.lock();
    if (!chapter) return;
    // A copy is called, because the handler may start another fetch that replaces _handler while
    // it is still running.
    const auto handler = chapter->_handler;
    auto report = [&handler](std::optional<NVNovelDownloadError> error) {
      if (handler) handler(error);
    };
    if (transferError) {
      report(NVNovelDownloadError{"NSURLErrorDomain", -1, *transferError});
      return;
    }
    // Failures are told apart by code: -1 for the transfer, 1 for unpacking, 2 for unusable
    // content. The last two also remove the chapter folder.
    if (auto failed = chapter->unpackArchive()) {
      std::error_code error;
      std::filesystem::remove_all(chapter->chapterFilePath(), error);
      chapter->_chapterFilePath.clear();
      chapter->_zipPath.clear();
      report(failed);
      return;
    }
    auto content = NVNovelChapterContent::read(chapter->chapterFilePath());
    if (!content) {
      std::error_code error;
      std::filesystem::remove_all(chapter->chapterFilePath(), error);
      chapter->_chapterFilePath.clear();
      chapter->_zipPath.clear();
      report(NVNovelDownloadError{"jsonIsEmpty", 2, "json为空"});
      return;
    }
    chapter->setContentArray(std::move(*content));
    // Content and pagingState are both in place before the handler is told of success.
    chapter->pagingState = 2;
    report(std::nullopt);
  });
}

void NVNovelDownloadChapter::cancelTransfer() {
  // Raised before the cancel, so a completion that arrives during cancel() already counts as
  // outdated.
  ++_run;
  if (_task) _task->cancel();
  _task = nullptr;
}
