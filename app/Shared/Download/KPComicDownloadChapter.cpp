/*
 * Downloads one chapter: a request for its page list, then one transfer per listed page, with the
 * outcome reported through state and progress. setState and setProgress write the chapter model
 * first and the base class's stored value second. Callbacks hold the chapter weakly and carry the
 * number of the run that started them; suspendPageDownloads and cancelPageTasks raise that number,
 * so late callbacks of a dropped run have no effect. Partial data of interrupted pages goes to the
 * model under a key per page, and startPage takes it back from there.
 */
#include "app/Shared/Download/KPComicDownloadChapter.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "app/General/User/UserManager.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/NSMutableStringKPComicImageQuality.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Value.h"
#include "platform/net/DownloadTask.h"
#include "platform/net/HttpSession.h"
#include "platform/net/NetError.h"
#include "platform/net/Request.h"

namespace {

// "77" passes; "", "0" and "-5" do not. A run of digits too large for long long still passes,
// because strtoll then returns its maximum.
bool isPositiveImageID(const std::string& imageID) {
  return KPComicDownloader::isDownloadID(imageID) && std::strtoll(imageID.c_str(), nullptr, 10) > 0;
}

// Digits only, so a page name from a reply cannot bring a dot or a path separator into the file
// name.
bool isPlainPageName(const std::string& name) { return KPComicDownloader::isDownloadID(name); }

// Where a page's partial file is remembered: its image id, else its page.
std::string comicPageResumeKey(const std::string& imageID, const std::string& pageIndex) {
  // The prefix keeps the two kinds of key apart: page 7 without an image id is kept under
  // "page:7", which cannot equal an image id made of digits.
  return imageID.empty() ? "page:" + pageIndex : imageID;
}

}  // namespace

std::optional<std::string> KPComicDownloadChapter::pageFileName(const std::string& pageIndex,
                                                                const std::string& imageID) {
  if (!isPlainPageName(pageIndex)) return std::nullopt;
  // comicPageNameParts in the downloader splits this name again, so both must agree on its form:
  // page "3" with image "77" gives "3&77.png", with image "0" it gives "3.png".
  if (isPositiveImageID(imageID)) return pageIndex + "&" + imageID + ".png";
  return pageIndex + ".png";
}

std::optional<std::filesystem::path> KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex(
    const std::string& pageIndex, const std::string& bookID, const std::string& chapterID,
    const std::string& imageID) {
  const auto folder = KPComicDownloader::chapterFolder(bookID, chapterID);
  const auto name = pageFileName(pageIndex, imageID);
  if (!folder || !name) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  return *folder / *name;
}

void KPComicDownloadChapter::renamePageIndex(const std::string& pageIndex, const std::string& bookID,
                                             const std::string& chapterID, const std::string& imageID) {
  const auto folder = KPComicDownloader::chapterFolder(bookID, chapterID);
  // Without a positive image id, pageFileName still yields "<page>.png", so there is nothing to
  // move.
  if (!folder || !isPlainPageName(pageIndex) || !isPositiveImageID(imageID)) return;
  const std::filesystem::path old = *folder / (pageIndex + ".png");
  std::error_code error;
  if (!std::filesystem::exists(old, error)) return;
  std::filesystem::rename(old, *folder / (pageIndex + "&" + imageID + ".png"), error);
}


std::shared_ptr<KPComicDownloadChapter> KPComicDownloadChapter::getInstanceWithChapterModel(
    std::shared_ptr<KPComicChapterModel> chapterModel) {
  std::shared_ptr<KPComicDownloadChapter> chapter(new KPComicDownloadChapter());
  chapter->_chapterModel = std::move(chapterModel);
  if (chapter->_chapterModel) {
    // Goes past setState and setProgress, which would write these values back into the model they
    // were just derived from.
    chapter->storeState(chapter->_chapterModel->state());
    chapter->storeProgress(chapter->_chapterModel->state() == KPDownloadStateFinished ? 1.0 : 0.0);
  }
  return chapter;
}

// By now no weak reference can be locked, so callbacks caused by these cancels reach nobody.
KPComicDownloadChapter::~KPComicDownloadChapter() { cancelPageTasks(); }

void KPComicDownloadChapter::setState(unsigned state) {
  // The model comes first, so code that runs in answer to storeState already finds the new state
  // there.
  if (_chapterModel) _chapterModel->setState(state);
  storeState(state);
}

void KPComicDownloadChapter::setProgress(double progress) {
  if (_chapterModel) _chapterModel->setProgress(progress);
  storeProgress(progress);
}

std::int64_t KPComicDownloadChapter::size() const { return _chapterModel ? _chapterModel->size() : 0; }

void KPComicDownloadChapter::setSize(std::int64_t size) {
  if (_chapterModel) _chapterModel->setSize(size);
}

void KPComicDownloadChapter::startChapterTask() { configDownloadInfo(); }

void KPComicDownloadChapter::configDownloadInfo() {
  if (state() != KPDownloadStateWaiting || !_chapterModel) return;
  // Leaving the waiting state before the request goes out makes a second call return at the guard
  // above.
  setState(KPDownloadStateDownloading);
  // Start, pause and start again before the first reply: the runs are numbered 1 and 3, since the
  // pause raised the count to 2. The reply of run 1 then fails the comparison and cannot fill in
  // pages for run 3.
  const unsigned run = ++_run;
  std::weak_ptr<KPComicDownloadChapter> weakChapter =
      std::static_pointer_cast<KPComicDownloadChapter>(shared_from_this());
  MHXfrNetworkAPI::getChapterByRequestUrl(
      MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_chapter", UserManager::userid(),
      _chapterModel->chapterID(),
      [weakChapter, run](foundation::Value& reply) {
        auto chapter = weakChapter.lock();
        if (chapter && chapter->_run == run) chapter->pageListArrived(reply);
      },
      [weakChapter, run](const net::NetError&) {
        auto chapter = weakChapter.lock();
        if (chapter && chapter->_run == run) chapter->failChapter();
      },
      false);
}

void KPComicDownloadChapter::pageListArrived(const foundation::Value& reply) {
  // A state set directly through setState leaves _run unchanged, so the run check alone would let
  // this reply through.
  if (state() != KPDownloadStateDownloading) return;
  const foundation::Value& data = foundation::dictValue(reply, "data");
  const foundation::Value& items = foundation::arrayValue(data, "data");
  if (!MHXfrReply::isCodeZero(reply) || items.empty()) {
    failChapter();
    return;
  }
  std::string base = KPComicDownloader::shareInstance().imageBaseURLString();
  // Before the image server list arrived, the chapter's own image host serves.
  if (base.empty()) base = foundation::stringValue(data, "cdn");
  const auto folder = KPComicDownloader::chapterFolder(_bookID, _chapterModel->chapterID());
  if (!folder) {
    failChapter();
    return;
  }
  _pages.clear();
  _pages.reserve(items.size());
  _finishedPages = 0;
  for (const auto& item : items) {
    Page page;
    page.imageID = foundation::stringValue(item, "id");
    page.pageIndex = foundation::stringValue(item, "page");
    const auto name = pageFileName(page.pageIndex, page.imageID);
    // One unusable page number fails the whole chapter. No transfer has started at this point,
    // because startPage runs only after the loop.
    if (!name) {
      failChapter();
      return;
    }
    page.file = *folder / *name;
    page.url = base + foundation::stringValue(item, "image");
    NSMutableStringKPComicImageQuality::urlSwicthWithQuality(page.url, static_cast<long>(quality()));
    _pages.push_back(std::move(page));
  }
  // One folder for every page, made once the whole list is known to be good.
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  for (std::size_t index = 0; index < _pages.size(); ++index) startPage(index);
}

// The callbacks carry an index, not a reference, into _pages. That holds because the list keeps
// its length for the whole run and is rebuilt only by a later page list, whose run number differs.
void KPComicDownloadChapter::startPage(std::size_t index) {
  const unsigned run = _run;
  std::weak_ptr<KPComicDownloadChapter> weakChapter =
      std::static_pointer_cast<KPComicDownloadChapter>(shared_from_this());
  auto progress = [weakChapter, run, index](std::int64_t written, std::int64_t expected) {
    auto chapter = weakChapter.lock();
    if (chapter && chapter->_run == run) chapter->pageProgressed(index, written, expected);
  };
  // Captures a copy of the path, so choosing the target does not depend on the chapter still being
  // there.
  auto destination = [file = _pages[index].file](const std::filesystem::path&, const net::Response&) { return file; };
  auto completion = [weakChapter, run, index](const net::Response&, const std::filesystem::path&,
                                              const std::optional<net::NetError>& error) {
    auto chapter = weakChapter.lock();
    if (chapter && chapter->_run == run) chapter->pageFinished(index, error);
  };

  const auto& engine = KPComicDownloader::shareInstance().httpEngine();
  const std::string kept =
      _chapterModel->takePageResumeData(comicPageResumeKey(_pages[index].imageID, _pages[index].pageIndex));
  // With nothing kept, or when the session returns no task for the kept data, the page is
  // requested from its url below.
  auto task = kept.empty() ? nullptr
                           : engine->session()->downloadTaskWithResumeData(kept, progress, destination, completion);
  if (task) {
    task->resume();
    _pages[index].task = task;
  } else {
    _pages[index].task = engine->downloadTaskWithRequest(net::Request(_pages[index].url), progress, destination,
                                                         completion);
  }
}

void KPComicDownloadChapter::pageProgressed(std::size_t index, std::int64_t written, std::int64_t expected) {
  // An expected size of 0 or less gives no usable ratio, so such a report is dropped.
  if (index >= _pages.size() || expected <= 0) return;
  _pages[index].progress = std::min(1.0, static_cast<double>(written) / static_cast<double>(expected));
  double sum = 0;
  // Four pages with one finished, one at 0.5 and two at 0 give 1.5 / 4 = 0.375.
  for (const auto& page : _pages) sum += page.finished ? 1.0 : page.progress;
  setProgress(sum / static_cast<double>(_pages.size()));
}

void KPComicDownloadChapter::pageFinished(std::size_t index, const std::optional<net::NetError>& error) {
  if (index >= _pages.size() || _pages[index].finished) return;
  Page& page = _pages[index];
  page.task = nullptr;
  if (error) {
    // page.task is already null, so suspendPageDownloads will pass over this page; its partial
    // data has to be stored before failChapter stops the others.
    _chapterModel->keepPageResumeData(comicPageResumeKey(page.imageID, page.pageIndex), error->resumeData);
    failChapter();
    return;
  }
  page.finished = true;
  page.progress = 1.0;
  // With three pages, the first two to finish return here with counts 1 and 2; the third goes on
  // to close the chapter.
  if (++_finishedPages < _pages.size()) return;

  // Whoever reacts to the finished state may let go of the chapter; this reference keeps it alive
  // until fetchBarrages is done.
  const auto protector = shared_from_this();
  // Files of an earlier pause that no page went on from.
  _chapterModel->discardPageResumeData();
  // Progress and size are settled before the state changes, so a reader that reacts to the
  // finished state sees final values.
  setProgress(1.0);
  calculateSize();
  setState(KPDownloadStateFinished);
  fetchBarrages();
}

void KPComicDownloadChapter::failChapter() {
  // Ends the run before the values below are set; a page still reporting afterwards can neither
  // raise the progress again nor finish a stopped chapter.
  suspendPageDownloads();
  setProgress(0.0);
  setState(KPDownloadStateStopped);
}

void KPComicDownloadChapter::suspendPageDownloads() {
  // Raised before the cancels, since a completion reporting the cancel as an error would otherwise
  // reach pageFinished and count as a failed page.
  ++_run;
  // The resume data may be delivered after the chapter is gone, so the callback holds the model
  // itself.
  const auto model = _chapterModel;
  for (auto& page : _pages) {
    if (!page.task) continue;
    const std::string key = comicPageResumeKey(page.imageID, page.pageIndex);
    page.task->cancelByProducingResumeData([model, key](const std::string& resumeData) {
      if (model) model->keepPageResumeData(key, resumeData);
    });
    page.task = nullptr;
  }
}

void KPComicDownloadChapter::cancelPageTasks() {
  ++_run;
  for (auto& page : _pages) {
    if (page.task) page.task->cancel();
    page.task = nullptr;
  }
}

void KPComicDownloadChapter::calculateSize() {
  if (!_chapterModel) return;
  const auto folder = KPComicDownloader::chapterFolder(_bookID, _chapterModel->chapterID());
  if (!folder) return;
  std::error_code error;
  std::uintmax_t sum = 0;
  // A missing folder sets the error at once; the loop is then skipped and the sum stays 0.
  for (auto it = std::filesystem::recursive_directory_iterator(*folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) sum += it->file_size(error);
  }
  if (sum != 0) setSize(static_cast<std::int64_t>(sum));
}

void KPComicDownloadChapter::fetchBarrages() {
  const auto& fetcher = KPComicDownloader::shareInstance().pageBarrageFetcher();
  if (!fetcher || !_chapterModel) return;
  // Runs after the chapter is already finished, so the barrage requests do not hold up its state.
  for (const auto& page : _pages) fetcher(page.imageID, page.pageIndex, _bookID, _chapterModel->chapterID());
}
