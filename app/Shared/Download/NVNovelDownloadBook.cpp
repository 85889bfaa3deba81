/*
 * Runs one book's download as a queue held in the states of its chapter models. startChapters
 * marks models 1 (waiting); startDownloadTask takes the first waiting model, builds its entity,
 * observes it and starts it, which moves it to 2 (running). When the entity ends at 4 (done) or 5
 * (failed), chapterEntityStateChanged copies that state to the model, drops the entity and calls
 * startDownloadTask again, until no model waits. Stopped chapters get 3. bookModel must be set
 * first, since startChapters returns at once without it.
 */
#include "app/Shared/Download/NVNovelDownloadBook.h"

#include <algorithm>
#include <cstdlib>

#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/Download/NVNovelDownloadBookDelegate.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloadVolume.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"

namespace {

// Compares page indexes as numbers, so "9" sorts before "10", which a text comparison would
// reverse. Text without leading digits counts as 0.
long long novelBookOrderNumber(const std::string& pageIndex) { return std::strtoll(pageIndex.c_str(), nullptr, 10); }

}  // namespace

std::shared_ptr<NVNovelDownloadBook> NVNovelDownloadBook::create() {
  return std::shared_ptr<NVNovelDownloadBook>(new NVNovelDownloadBook());
}

NVNovelDownloadBook::~NVNovelDownloadBook() = default;

// When no folder can be given the path stays empty and the next call asks again; once found, it is
// kept.
const std::filesystem::path& NVNovelDownloadBook::filePath() {
  if (_filePath.empty()) {
    const auto folder = isCacheData() ? NVNovelDownloader::temporaryBookFolder(bookID)
                                      : NVNovelDownloader::bookFolder(bookID);
    if (folder) _filePath = *folder;
  }
  return _filePath;
}

const std::filesystem::path& NVNovelDownloadBook::thumbPath() {
  if (_thumbPath.empty() && !filePath().empty()) _thumbPath = filePath() / "cover";
  return _thumbPath;
}

void NVNovelDownloadBook::addVolume(const std::vector<std::shared_ptr<NVNovelDownloadVolume>>& volumes) {
  for (const auto& volume : volumes) {
    // Null entries and volumes whose id is already held are skipped, so the first entity with an
    // id stays.
    if (!volume || selectVolume(volume->volumeID)) continue;
    volume->setIsCacheData(isCacheData());
    _volumes.push_back(volume);
  }
  sortVolumes();
}

void NVNovelDownloadBook::removeVolume(const std::vector<std::shared_ptr<NVNovelDownloadVolume>>& volumes) {
  for (const auto& volume : volumes) {
    if (!volume) continue;
    std::erase_if(_volumes, [&](const auto& held) { return held->volumeID == volume->volumeID; });
  }
}

void NVNovelDownloadBook::removeChapters(const std::vector<std::shared_ptr<NVNovelDownloadChapter>>& chapters) {
  for (const auto& volume : _volumes) volume->removeChapters(chapters);
  std::erase_if(_volumes, [](const auto& volume) { return volume->chapters().empty(); });
}

std::shared_ptr<NVNovelDownloadVolume> NVNovelDownloadBook::selectVolume(const std::string& volumeID) const {
  const auto found = std::find_if(_volumes.begin(), _volumes.end(),
                                  [&](const auto& volume) { return volume->volumeID == volumeID; });
  return found == _volumes.end() ? nullptr : *found;
}

std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadBook::selectChapter(const std::string& chapterID) const {
  for (const auto& volume : _volumes) {
    if (auto chapter = volume->selectChapter(chapterID)) return chapter;
  }
  return nullptr;
}

std::vector<std::shared_ptr<NVNovelDownloadChapter>> NVNovelDownloadBook::allChapters() const {
  std::vector<std::shared_ptr<NVNovelDownloadChapter>> all;
  // Volumes and the chapters inside them are sorted as they are added, so joining them gives
  // reading order. The before and after lookups depend on this.
  for (const auto& volume : _volumes) all.insert(all.end(), volume->chapters().begin(), volume->chapters().end());
  return all;
}

// Crosses volume borders: with chapters 11 and 12 in one volume and 21 in the next, the one before
// 21 is 12. The first chapter and an unknown id give nullptr.
std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadBook::selectChapterBeforeChapter(
    const std::string& chapterID) const {
  const auto all = allChapters();
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const auto& chapter) { return chapter->chapterID == chapterID; });
  return found == all.end() || found == all.begin() ? nullptr : *(found - 1);
}

std::shared_ptr<NVNovelDownloadChapter> NVNovelDownloadBook::selectChapterAfterChapter(
    const std::string& chapterID) const {
  const auto all = allChapters();
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const auto& chapter) { return chapter->chapterID == chapterID; });
  // The end test comes first because found + 1 must not be formed from the end iterator.
  return found == all.end() || found + 1 == all.end() ? nullptr : *(found + 1);
}

bool NVNovelDownloadBook::whetherChapterHaveDownload(const std::string& volumeID, const std::string& chapterID) const {
  return NVNovelDownloader::checkTheChapterHasBeenDownloaded(bookID, volumeID, chapterID);
}

void NVNovelDownloadBook::setIsCacheData(bool isCacheData) {
  NVNovelDownloadComponet::setIsCacheData(isCacheData);
  for (const auto& volume : _volumes) {
    volume->setIsCacheData(isCacheData);
    // The volume's own setter leaves its chapters alone, so they are switched here one by one.
    for (const auto& chapter : volume->chapters()) chapter->setIsCacheData(isCacheData);
  }
}

void NVNovelDownloadBook::sortVolumes() {
  std::stable_sort(_volumes.begin(), _volumes.end(), [](const auto& left, const auto& right) {
    return novelBookOrderNumber(left->pageIndex) < novelBookOrderNumber(right->pageIndex);
  });
}

void NVNovelDownloadBook::startChapters(const std::vector<std::string>& chapterIDs) {
  if (!bookModel) return;
  for (const auto& chapterID : chapterIDs) {
    // Running and finished chapters keep their state; those new, stopped (3) or failed (5) go back
    // to waiting, which is how a failed chapter is retried.
    if (auto model = bookModel->selectChapter(chapterID); model && model->state != 2 && model->state != 4) {
      model->state = 1;
    }
  }
  // With a chapter already running, the new ones simply wait: its end calls startDownloadTask.
  if (!anyChapterIsInState(2)) startDownloadTask();
}

void NVNovelDownloadBook::stopChapters(const std::vector<std::string>& chapterIDs) {
  if (!bookModel) return;
  for (const auto& chapterID : chapterIDs) {
    auto model = bookModel->selectChapter(chapterID);
    if (!model || model->state == 4) continue;
    if (auto chapter = selectChapter(chapterID)) {
      // The observation goes before the transfer is cancelled, so the entity can no longer write
      // its state over the 3 set below.
      _chapterObservations.erase(chapter.get());
      chapter->cancelTransfer();
    }
    model->state = 3;
  }
  // If the stopped chapter was the running one, the queue would stand still without this call. If
  // another one is still running, nothing new starts.
  if (!anyChapterIsInState(2)) startDownloadTask();
}

void NVNovelDownloadBook::stopAllChapter() {
  // Only this book's transfers stop; other books go on.
  for (const auto& chapter : allChapters()) {
    _chapterObservations.erase(chapter.get());
    chapter->cancelTransfer();
  }
  if (!bookModel) return;
  for (const auto& model : bookModel->allChapters()) {
    // Waiting chapters become 3 as well, leaving none for a later startDownloadTask to pick up.
    // Unlike stopChapters, this starts nothing afterwards.
    if (model->state != 4) model->state = 3;
  }
}

bool NVNovelDownloadBook::startDownloadTask() {
  setState(2);
  dowloadThumb();
  // Keeps the book to one transfer at a time: a model at 2 means a chapter is still being fetched.
  if (!bookModel || anyChapterIsInState(2)) return false;
  const auto models = bookModel->allChapters();
  const auto next = std::find_if(models.begin(), models.end(), [](const auto& model) { return model->state == 1; });
  if (next == models.end()) {
    // Nothing is waiting any more. The book ends at 4 only if every chapter is done; models at 4,
    // 4 and 3 give 5, since a stopped chapter counts against it as a failed one does.
    setState(allChapterIsInState(4) ? 4 : 5);
    return false;
  }
  const auto self = std::static_pointer_cast<NVNovelDownloadBook>(shared_from_this());
  auto volume =
      NVNovelDownloader::configVolumeDownloadEntityWithVolumeModel(bookModel->selectVolume((*next)->volumeID), self);
  auto chapter = NVNovelDownloader::configChapterDownloadEntityWithChapterModel(*next, volume, self);
  if (!chapter) {
    (*next)->state = 5;
    // No entity could be made, so the chapter is marked failed and the next one tried. The
    // recursion ends because each round leaves one waiting model fewer.
    return startDownloadTask();
  }
  std::weak_ptr<NVNovelDownloadChapter> weakChapter = chapter;
  // The observer is stored in the chapter itself, so it holds the chapter weakly; a shared pointer
  // here would make the chapter keep itself alive.
  _chapterObservations[chapter.get()] = chapter->observeState([this, weakChapter](unsigned oldState, unsigned newState) {
    if (auto held = weakChapter.lock()) chapterEntityStateChanged(held, oldState, newState);
  });
  if (auto delegate = this->delegate()) delegate->chapterStateHasChanged(chapter, 1, chapter->state());
  // startTask ignores a chapter that is not at 1, so this must come before it. The observer is
  // already in place, so the model follows this change and the move to 2 inside startTask.
  chapter->setState(1);
  setState(2);
  chapter->startTask();
  return true;
}

void NVNovelDownloadBook::chapterEntityStateChanged(const std::shared_ptr<NVNovelDownloadChapter>& chapter,
                                                    unsigned oldState, unsigned newState) {
  // Keeps the book alive to the end of this method, even if the delegate or a state observer lets
  // go of its last owner.
  const auto protector = shared_from_this();
  if (bookModel) {
    if (auto model = bookModel->selectChapter(chapter->chapterID)) model->state = newState;
  }
  if (newState == 4 || newState == 5) {
    removeChapters({chapter});
    _chapterObservations.erase(chapter.get());
    // The model already holds 4 or 5 here, otherwise the check for a running chapter would block
    // the next one. The delegate is told below, after the next chapter has been started or the
    // book's final state set.
    startDownloadTask();
    if (newState == 4 && bookModel) {
      if (auto volume = bookModel->selectVolume(chapter->volumeID)) {
        // The volume counts as done only when all its chapter models are at 4, including chapters
        // never chosen for download.
        const bool whole = std::all_of(volume->chapters.begin(), volume->chapters.end(),
                                       [](const auto& model) { return model->state == 4; });
        if (whole) volume->state = 4;
      }
    }
  }
  if (auto delegate = this->delegate()) delegate->chapterStateHasChanged(chapter, newState, oldState);
}

bool NVNovelDownloadBook::anyChapterIsInState(unsigned state) const {
  if (!bookModel) return false;
  const auto models = bookModel->allChapters();
  return std::any_of(models.begin(), models.end(), [state](const auto& model) { return model->state == state; });
}

bool NVNovelDownloadBook::allChapterIsInState(unsigned state) const {
  if (!bookModel) return true;
  const auto models = bookModel->allChapters();
  return std::all_of(models.begin(), models.end(), [state](const auto& model) { return model->state == state; });
}
