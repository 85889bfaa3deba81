/*
 * Keeps the chapter records of one comic and drives their downloads, together with the cover, the
 * database rows and the book's own state and progress. Chosen rows become records, are marked
 * waiting by startChapter(), and then start through startBookTask() or wait for the shared queue.
 * startBookTask() starts a chapter when no record is downloading; when that chapter finishes or
 * stops, its observer calls startBookTask() again, until no chapter is waiting. State and progress
 * changes go to the delegate before they are stored. The book must be owned by a shared_ptr,
 * because these paths call shared_from_this().
 */
#include "app/Shared/Download/KPComicDownloadBook.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Utility/DiskMemoryWatcher.h"
#include "app/Shared/Download/KPComicChapterModel.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "app/Shared/Download/KPComicDownloadPickerRow.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "platform/net/DownloadTask.h"
#include "platform/net/Request.h"

namespace {

constexpr double kAddedToQueueToastSeconds = 0.5;

// Lets IDs sort as numbers, so "9" comes before "10". Text that does not start with a number
// counts as 0.
long long comicChapterOrderNumber(const std::string& chapterID) { return std::strtoll(chapterID.c_str(), nullptr, 10); }

// Always six decimals: 0.5 becomes "0.500000".
std::string comicProgressText(double progress) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", progress);
  return text;
}

// The file must decode as an image, not merely exist, so a broken cover counts as missing. The
// error code keeps the file check from throwing.
bool comicThumbLoads(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error) && graphics::Image::fromFile(path) != nullptr;
}

}  // namespace

std::shared_ptr<KPComicDownloadBook> KPComicDownloadBook::getInstanceWithBookID(std::string bookID,
                                                                                std::string bookTitle,
                                                                                unsigned comicType) {
  std::shared_ptr<KPComicDownloadBook> book(new KPComicDownloadBook());
  book->_bookID = std::move(bookID);
  book->_bookTitle = std::move(bookTitle);
  book->_comicType = comicType;
  return book;
}

KPComicDownloadBook::~KPComicDownloadBook() {
  // The observers hold a bare pointer to this book, so they go before the chapters are suspended;
  // otherwise a state change caused by that could call into a book being destroyed.
  _chapterObservations.clear();
  for (const auto& chapter : _downloadChapters) chapter->suspendPageDownloads();
  if (_thumbTask) _thumbTask->cancel();
}

void KPComicDownloadBook::addChapterModelsWithDownLoadListCellModel(
    const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>& rows) {
  addChosenRows(rows, KPDownloadStateIdle);
}

void KPComicDownloadBook::addChapterModelsWithVCDownLoadCellModel(
    const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>& rows) {
  addChosenRows(rows, KPDownloadStateWaiting);
}

// Shared by both pickers, which differ in the state a new record starts with. A chapter the book
// already has keeps its record, and with it its size and progress.
void KPComicDownloadBook::addChosenRows(const std::vector<std::shared_ptr<KPComicDownloadPickerRow>>& rows,
                                        unsigned newModelState) {
  std::vector<std::shared_ptr<KPComicChapterModel>> models;
  std::vector<std::string> chapterIDs;
  for (const auto& row : rows) {
    if (!row || !row->isChosenForDownload()) continue;
    row->markHandedToBook();
    auto model = selectChapterModel(row->downloadChapterID());
    if (!model) {
      std::int64_t size = row->downloadSizeForQuality(quality());
      // A row without a usable size still gets a positive one, to be replaced by the real byte
      // count later.
      if (size <= 0) size = kEstimatedChapterSize;
      model = KPComicChapterModel::getInstanceWithChapterID(row->downloadChapterID(), newModelState, size, 0.0,
                                                            row->downloadChapterTitle());
      model->setLockStatus(row->downloadLockStatus());
      // For a DownLoadListCellModel this also derives the tile state from the record, replacing
      // the waiting state set by markHandedToBook(). An idle record gives none; the cell shows the
      // waiting picture from the record once startChapter() has changed it.
      row->setDownloadModel(model);
    }
    models.push_back(model);
    chapterIDs.push_back(model->chapterID());
  }
  if (models.empty()) return;
  // The records must be in the book before startChapter(), which looks them up by ID.
  addChapterModels(models);
  startChapter(chapterIDs);
}

void KPComicDownloadBook::addChapterModels(const std::vector<std::shared_ptr<KPComicChapterModel>>& models) {
  DataBase& dataBase = DataBase::sharedDataBase();
  for (const auto& model : models) {
    // Skips null records, IDs that cannot be downloaded and chapters already present. Accepted
    // records are appended at once, so a repeat within the same list is caught too.
    if (!model || !KPComicDownloader::isDownloadID(model->chapterID()) || selectChapterModel(model->chapterID())) {
      continue;
    }
    _chapterModels.push_back(model);
    // Records rebuilt from stored rows pass through here as well; the check keeps them from being
    // inserted a second time. "NO" marks the chapter as unfinished.
    if (!dataBase.existChpater(model->chapterID(), _bookID)) {
      dataBase.addDownLoadStateWithBid(_bookID, model->chapterID(), "NO", "", std::to_string(model->size()), "", "0",
                                       model->chapterTitle(), std::to_string(quality()),
                                       std::to_string(model->lockStatus()));
    }
  }
  sortChapterModels();
}

// Rebuilds the records from stored rows without starting a download. Anything but an array is
// ignored.
void KPComicDownloadBook::addChpaterModelsWithSerializationData(const foundation::Value& rows) {
  if (!rows.is_array()) return;
  std::vector<std::shared_ptr<KPComicChapterModel>> models;
  for (const auto& row : rows) {
    const std::string chapterID = foundation::stringValue(row, "cid");
    if (selectChapterModel(chapterID)) continue;
    // Just two outcomes are restored: "YES" gives a finished chapter at 1.0, and any other text
    // gives an idle one at 0.0, however far it had got.
    const bool finished = foundation::stringValue(row, "state") == "YES";
    auto model = KPComicChapterModel::getInstanceWithChapterID(
        chapterID, finished ? KPDownloadStateFinished : KPDownloadStateIdle,
        foundation::integerValue(row, "totoalSize"), finished ? 1.0 : 0.0, foundation::stringValue(row, "name"));
    model->setLockStatus(static_cast<unsigned>(foundation::intValue(row, "lock_type")));
    models.push_back(model);
  }
  addChapterModels(models);
}

void KPComicDownloadBook::sortChapterModels() {
  std::stable_sort(_chapterModels.begin(), _chapterModels.end(), [](const auto& left, const auto& right) {
    return comicChapterOrderNumber(left->chapterID()) < comicChapterOrderNumber(right->chapterID());
  });
}

// Marks the chapters as waiting, then lets the book's state decide who starts them. IDs the book
// does not hold are passed over.
void KPComicDownloadBook::startChapter(const std::vector<std::string>& chapterIDs) {
  for (const auto& chapterID : chapterIDs) {
    auto model = selectChapterModel(chapterID);
    // A running or finished chapter keeps its state.
    if (model && model->state() != KPDownloadStateDownloading && model->state() != KPDownloadStateFinished) {
      model->setState(KPDownloadStateWaiting);
    }
  }
  auto& queue = KPComicDownloader::shareInstance();
  const auto self = std::static_pointer_cast<KPComicDownloadBook>(shared_from_this());
  switch (state()) {
    case KPDownloadStateDownloading:
      HudHelpers::show("已添加到下载队列", kAddedToQueueToastSeconds);
      // With a chapter running, nothing has to be started: its end calls startBookTask(), which
      // finds the newly waiting ones.
      if (!anyChapterIsInState(KPDownloadStateDownloading)) startBookTask();
      break;
    case KPDownloadStateWaiting:
      // Waits its turn: one book downloads at a time.
      HudHelpers::show("已添加到下载队列", kAddedToQueueToastSeconds);
      queue.startTask();
      break;
    default:
      // An idle, paused, stopped or finished book has to enter the queue again before it can
      // download.
      queue.addBookToReadyDownload(self, false);
      break;
  }
}

// Starts the next waiting chapter and returns true, or returns false when one is already running
// or none is waiting. In the latter case it also settles the book's final state.
bool KPComicDownloadBook::startBookTask() {
  setState(KPDownloadStateDownloading);
  // Tried again at each start until a cover file is known to exist; the chapters do not wait for
  // it.
  if (!_isExistThumbFile) dowloadThumb();
  if (anyChapterIsInState(KPDownloadStateDownloading)) return false;

  // The records are sorted by chapter number, so the lowest waiting chapter goes first.
  const auto next = std::find_if(_chapterModels.begin(), _chapterModels.end(),
                                 [](const auto& model) { return model->state() == KPDownloadStateWaiting; });
  if (next == _chapterModels.end()) {
    // Finished needs every record to be finished. One paused, idle or failed chapter makes the
    // book stopped instead.
    if (allChapterIsInState(KPDownloadStateFinished)) {
      setState(KPDownloadStateFinished);
      setProgress(1.0);
    } else {
      setState(KPDownloadStateStopped);
    }
    return false;
  }
  auto chapter = KPComicDownloadChapter::getInstanceWithChapterModel(*next);
  chapter->setBookID(_bookID);
  chapter->setQuality(quality());
  _downloadChapters.push_back(chapter);
  // The observers must be in place before startChapterTask(), or an early change of state would be
  // missed.
  watchChapterDownload(chapter);
  setState(KPDownloadStateDownloading);
  // chapterDownloadStateChanged() passes on just finished and stopped, so the start is reported
  // here.
  if (auto delegate = comicDelegate()) {
    delegate->componentStateHasChanged(chapter, KPDownloadStateDownloading, KPDownloadStateWaiting);
  }
  chapter->startChapterTask();
  return true;
}

// The callbacks hold the chapter weakly, so observing it does not keep it alive. They use the
// book's bare pointer, which is valid because the subscriptions are kept in the book and dropped
// in its destructor. The map is keyed by the chapter's address, so an entry has to be erased
// together with its chapter.
void KPComicDownloadBook::watchChapterDownload(const std::shared_ptr<KPComicDownloadChapter>& chapter) {
  std::weak_ptr<KPComicDownloadChapter> weakChapter = chapter;
  std::vector<foundation::Subscription> observations;
  observations.push_back(chapter->observeProgress([this, weakChapter](double, double progress) {
    if (auto held = weakChapter.lock()) chapterDownloadProgressChanged(held, progress);
  }));
  observations.push_back(chapter->observeState([this, weakChapter](unsigned oldState, unsigned newState) {
    if (auto held = weakChapter.lock()) chapterDownloadStateChanged(held, oldState, newState);
  }));
  _chapterObservations[chapter.get()] = std::move(observations);
}

void KPComicDownloadBook::chapterDownloadProgressChanged(const std::shared_ptr<KPComicDownloadChapter>& chapter,
                                                         double progress) {
  if (auto delegate = comicDelegate()) delegate->componentProgressHasChanged(chapter, progress);
  // A book without records keeps its last progress instead of falling to 0.
  if (_chapterModels.empty()) return;
  double sum = 0;
  // The plain mean over the records, whatever their sizes: four chapters at 1.0, 1.0, 0.5 and 0
  // give 0.625.
  for (const auto& model : _chapterModels) sum += model->progress() / static_cast<double>(_chapterModels.size());
  setProgress(sum);
}

void KPComicDownloadBook::chapterDownloadStateChanged(const std::shared_ptr<KPComicDownloadChapter>& chapter,
                                                      unsigned oldState, unsigned newState) {
  // Keeps the book alive to the end of the method, even if the delegate lets go of it.
  const auto protector = shared_from_this();
  if (newState == KPDownloadStateFinished) {
    if (auto delegate = comicDelegate()) delegate->componentStateHasChanged(chapter, newState, oldState);
    const std::string size = std::to_string(chapter->size());
    // The chapter's size now replaces the estimate stored when the row was added.
    DataBase::sharedDataBase().updateWithDownLoadStateWith(_bookID, chapter->chapterModel()->chapterID(), "YES", size,
                                                           size);
    removeDownloadChapter(chapter->chapterModel()->chapterID());
    startBookTask();
  } else if (newState == KPDownloadStateStopped) {
    removeDownloadChapter(chapter->chapterModel()->chapterID());
    if (auto delegate = comicDelegate()) delegate->componentStateHasChanged(chapter, newState, oldState);
    // A failed chapter does not hold up the ones waiting behind it.
    startBookTask();
  }
  // Written last, so the 1.0 that startBookTask() sets for a completed book is what gets stored.
  writeProgressRow();
}

void KPComicDownloadBook::writeProgressRow() {
  DataBase::sharedDataBase().updateDownLoadWithProgress(comicProgressText(progress()), _bookID);
}

// Pauses the given chapters, leaving finished and already paused ones as they are. A chapter that
// was merely waiting has no download object, so just its record changes.
void KPComicDownloadBook::stopChapter(const std::vector<std::string>& chapterIDs) {
  for (const auto& chapterID : chapterIDs) {
    auto model = selectChapterModel(chapterID);
    if (!model || model->state() == KPDownloadStateFinished || model->state() == KPDownloadStatePauseRequested) {
      continue;
    }
    model->setState(KPDownloadStatePauseRequested);
    if (auto chapter = selectDownloadChapter(chapterID)) {
      chapter->suspendPageDownloads();
      chapter->setState(KPDownloadStatePauseRequested);
      removeDownloadChapter(chapterID);
    }
  }
  // Another chapter is still running, so the book goes on as it is.
  if (anyChapterIsInState(KPDownloadStateDownloading)) return;
  if (anyChapterIsInState(KPDownloadStateWaiting)) {
    // The pause may have ended the running chapter; the next waiting one takes its place.
    startBookTask();
  } else {
    setState(KPDownloadStatePauseRequested);
  }
}

// Puts paused, stopped and idle chapters back to waiting. If none is running, a book already in
// the downloading state starts directly, and any other goes through the shared queue.
void KPComicDownloadBook::startAllChapter() {
  for (const auto& model : _chapterModels) {
    if (model->state() != KPDownloadStateFinished && model->state() != KPDownloadStateDownloading) {
      model->setState(KPDownloadStateWaiting);
    }
  }
  if (anyChapterIsInState(KPDownloadStateDownloading)) return;
  if (state() == KPDownloadStateDownloading) {
    startBookTask();
  } else {
    KPComicDownloader::shareInstance().addBookToReadyDownloadDontShowAnyMsg(
        std::static_pointer_cast<KPComicDownloadBook>(shared_from_this()));
  }
}

// Pauses the whole book apart from its finished chapters. The book's own state changes just when
// it was downloading or waiting.
void KPComicDownloadBook::stopAllChapter() {
  const auto running = _downloadChapters;
  for (const auto& chapter : running) {
    // Dropped before suspending: a stop reported by the chapter would otherwise reach
    // startBookTask() and start the next one in the middle of the pause.
    _chapterObservations.erase(chapter.get());
    chapter->suspendPageDownloads();
  }
  _downloadChapters.clear();
  for (const auto& model : _chapterModels) {
    if (model->state() != KPDownloadStateFinished) model->setState(KPDownloadStatePauseRequested);
  }
  // Nothing runs any more: the queue may start the next book.
  if (state() == KPDownloadStateDownloading || state() == KPDownloadStateWaiting) {
    setState(KPDownloadStatePauseRequested);
  }
}

// Removes chapters completely: the running download, the partial pages, the record, the database
// row and the pictures. The book is held for the whole call, since the callbacks on the way may
// release it.
void KPComicDownloadBook::removeChapterModel(const std::vector<std::string>& chapterIDs) {
  const auto protector = shared_from_this();
  DataBase& dataBase = DataBase::sharedDataBase();
  for (const auto& chapterID : chapterIDs) {
    if (auto chapter = selectDownloadChapter(chapterID)) {
      chapter->suspendPageDownloads();
      // Goes before setState(), so the book does not react to the pause of a chapter it is
      // removing.
      _chapterObservations.erase(chapter.get());
      chapter->setState(KPDownloadStatePauseRequested);
      removeDownloadChapter(chapterID);
    }
    // Its partial pages go with it (ones still being handed back go with the model).
    if (auto model = selectChapterModel(chapterID)) model->discardPageResumeData();
    std::erase_if(_chapterModels, [&](const auto& model) { return model->chapterID() == chapterID; });
    dataBase.deleteDownLoadStateWithBid(_bookID, chapterID);
    KPComicDownloader::deleteDownLoadPicWithBid(_bookID, chapterID);
  }
  // With its last chapter gone, the book announces through its state that it is to be deleted.
  if (_chapterModels.empty()) setState(KPDownloadStateDeleting);
}

// Does nothing for a chapter that is not running. The local pointer keeps the chapter alive while
// its observers and its list entry go.
void KPComicDownloadBook::removeDownloadChapter(const std::string& chapterID) {
  const auto chapter = selectDownloadChapter(chapterID);
  if (!chapter) return;
  _chapterObservations.erase(chapter.get());
  std::erase(_downloadChapters, chapter);
}

// Returns nullptr for an unknown ID; addChapterModels() relies on this to keep the IDs in the book
// unique.
std::shared_ptr<KPComicChapterModel> KPComicDownloadBook::selectChapterModel(const std::string& chapterID) const {
  const auto found = std::find_if(_chapterModels.begin(), _chapterModels.end(),
                                  [&](const auto& model) { return model->chapterID() == chapterID; });
  return found == _chapterModels.end() ? nullptr : *found;
}

std::shared_ptr<KPComicDownloadChapter> KPComicDownloadBook::selectDownloadChapter(
    const std::string& chapterID) const {
  const auto found = std::find_if(_downloadChapters.begin(), _downloadChapters.end(), [&](const auto& chapter) {
    return chapter->chapterModel() && chapter->chapterModel()->chapterID() == chapterID;
  });
  return found == _downloadChapters.end() ? nullptr : *found;
}

std::vector<std::string> KPComicDownloadBook::finishedChpaterIDs() const {
  std::vector<std::string> ids;
  for (const auto& model : _chapterModels) {
    if (model->state() == KPDownloadStateFinished) ids.push_back(model->chapterID());
  }
  return ids;
}

bool KPComicDownloadBook::anyChapterIsInState(unsigned state) const {
  return std::any_of(_chapterModels.begin(), _chapterModels.end(),
                     [state](const auto& model) { return model->state() == state; });
}

// True for an empty book as well, as no record contradicts it.
bool KPComicDownloadBook::allChapterIsInState(unsigned state) const {
  return std::all_of(_chapterModels.begin(), _chapterModels.end(),
                     [state](const auto& model) { return model->state() == state; });
}

std::size_t KPComicDownloadBook::countOfChapterIsInState(unsigned state) const {
  return static_cast<std::size_t>(std::count_if(_chapterModels.begin(), _chapterModels.end(),
                                                [state](const auto& model) { return model->state() == state; }));
}

// Counts finished chapters, leaving out the estimates of the others.
double KPComicDownloadBook::allSize() const {
  double size = 0;
  for (const auto& model : _chapterModels) {
    if (model->state() == KPDownloadStateFinished) size += static_cast<double>(model->size());
  }
  return size;
}

// The sum as readable text; for unfinished states it can be made up of estimates.
std::string KPComicDownloadBook::allSizeInState(unsigned state) const {
  double size = 0;
  for (const auto& model : _chapterModels) {
    if (model->state() == state) size += static_cast<double>(model->size());
  }
  return DiskMemoryWatcher::sizeString(size);
}

// Worked out on first use and then kept. Without a folder for the book ID it stays empty and is
// tried again on the next call, so callers must check for an empty path. This creates the parent
// folder, not the book's own.
const std::filesystem::path& KPComicDownloadBook::filePath() {
  if (_filePath.empty()) {
    if (const auto folder = KPComicDownloader::bookFolder(_bookID)) {
      std::error_code error;
      std::filesystem::create_directories(folder->parent_path(), error);
      _filePath = *folder;
    }
  }
  return _filePath;
}

// The path is returned even while the cover is still being fetched, so the file may not be there
// yet.
std::filesystem::path KPComicDownloadBook::thumbPath() {
  if (filePath().empty()) return {};
  const auto path = filePath() / "thumb.png";
  if (!comicThumbLoads(path)) dowloadThumb();
  return path;
}

// Works in up to two rounds: without a cover address it asks the server for one and calls itself
// again from the reply, and with an address it downloads the picture. A cover already on disk ends
// it at once.
void KPComicDownloadBook::dowloadThumb() {
  if (filePath().empty()) return;
  const auto path = filePath() / "thumb.png";
  if (comicThumbLoads(path)) {
    _isExistThumbFile = true;
    return;
  }
  if (_thumbURLString.empty()) {
    std::weak_ptr<KPComicDownloadBook> weakBook = std::static_pointer_cast<KPComicDownloadBook>(shared_from_this());
    MHXfrNetworkAPI::getBookInfoByBookID(
        _bookID, "0", "0", "0", MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_book_info",
        [weakBook](foundation::Value& reply) {
          auto book = weakBook.lock();
          const std::string thumb = foundation::stringValue(foundation::dictValue(reply, "data"), "thumb");
          // An empty address must end here, or the call below would send the same request over and
          // over.
          if (!book || thumb.empty()) return;
          book->_thumbURLString = thumb;
          book->dowloadThumb();
        },
        MHXfrFailureBlock::nothingWaits(), false);
    return;
  }
  // One transfer at a time. The flag stays set after a success and is cleared after a failure, so
  // a failed cover can be tried again.
  if (_isLoadThumb) return;
  _isLoadThumb = true;
  std::weak_ptr<KPComicDownloadBook> weakBook = std::static_pointer_cast<KPComicDownloadBook>(shared_from_this());
  _thumbTask = KPComicDownloader::shareInstance().httpEngine()->downloadTaskWithRequest(
      net::Request(_thumbURLString), nullptr,
      [path](const std::filesystem::path&, const net::Response&) { return path; },
      [weakBook](const net::Response&, const std::filesystem::path&, const std::optional<net::NetError>& error) {
        // A later try starts over: no partial cover is kept.
        if (error) net::DownloadTask::discardResumeData(error->resumeData);
        if (auto book = weakBook.lock()) book->thumbDownloadEnded(!error);
      });
}

void KPComicDownloadBook::thumbDownloadEnded(bool succeeded) {
  _thumbTask = nullptr;
  // A missing cover leaves the chapters alone.
  if (succeeded) {
    _isExistThumbFile = true;
  } else {
    _isLoadThumb = false;
  }
}

std::optional<std::filesystem::path> KPComicDownloadBook::getSandBoxPathURLWithBookID(const std::string& bookID,
                                                                                      const std::string& chapterID) {
  return KPComicDownloader::chapterFolder(bookID, chapterID);
}

// The delegate is told first and gets both states; if it reads state() during the call, it still
// sees the old one. Stopping the book also stops its running and waiting chapters, while paused
// and finished ones keep their state.
void KPComicDownloadBook::setState(unsigned state) {
  const auto self = std::static_pointer_cast<KPComicDownloadBook>(shared_from_this());
  if (auto delegate = comicDelegate()) delegate->componentStateHasChanged(self, state, this->state());
  if (state == KPDownloadStateStopped) {
    // The running chapters stop with their transfers, keeping what arrived.
    const auto running = _downloadChapters;
    for (const auto& chapter : running) {
      // Must precede the change to stopped below, which would otherwise call startBookTask() and
      // start another chapter while the book is stopping.
      _chapterObservations.erase(chapter.get());
      chapter->suspendPageDownloads();
      const unsigned previous = chapter->state();
      if (previous == KPDownloadStateWaiting || previous == KPDownloadStateDownloading) {
        chapter->setState(KPDownloadStateStopped);
        if (auto delegate = comicDelegate()) delegate->componentStateHasChanged(chapter, state, previous);
      }
    }
    _downloadChapters.clear();
    // Covers the waiting chapters that never got a download object; left waiting, they would be
    // picked up by the next startBookTask().
    for (const auto& model : _chapterModels) {
      if (model->state() == KPDownloadStateWaiting || model->state() == KPDownloadStateDownloading) {
        model->setState(KPDownloadStateStopped);
      }
    }
  }
  storeState(state);
}

// As with the state, the delegate hears of the new progress before progress() returns it.
void KPComicDownloadBook::setProgress(double progress) {
  const auto self = std::static_pointer_cast<KPComicDownloadBook>(shared_from_this());
  if (auto delegate = comicDelegate()) delegate->componentProgressHasChanged(self, progress);
  storeProgress(progress);
}
