/*
 * Takes a chapter id to a paginated chapter in steps that depend on how far that chapter already
 * is. The getters find the chapter object in _bookEntity or build it there from _book, and adopt
 * makes this object its paginator's delegate. advanceConfigChapterEntity then downloads, paginates
 * or simply reports, according to the paginator's state. Results of a pass come back through
 * paginater(), while download failures and already paged chapters go straight to the reader's
 * delegate.
 */
#include "app/NVReader/NVReaderCore/NVReaderAdvanceConfiger.h"

#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloadVolume.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "app/Shared/NovelReading/NVDataBase.h"

// Shared ownership is required: adopt uses shared_from_this and the download callback
// weak_from_this.
std::shared_ptr<NVReaderAdvanceConfiger> NVReaderAdvanceConfiger::getInstanceWithBook(
    std::shared_ptr<NVNovelBookModel> book) {
  return std::shared_ptr<NVReaderAdvanceConfiger>(new NVReaderAdvanceConfiger(std::move(book)));
}

NVReaderAdvanceConfiger::NVReaderAdvanceConfiger(std::shared_ptr<NVNovelBookModel> book)
    : _book(std::move(book)), _bookEntity(NVNovelDownloadBook::create()) {
  const std::string bookID = _book ? _book->bookID : std::string();
  // A book counts as collected when the database has an entry for its id and the current user;
  // otherwise the entity is marked as cache data. A null book is looked up with an empty id.
  const bool collected =
      !NVDataBase::dataBase().selectNVDataWithItemBid(bookID, NVNovelDownloader::userID()).empty();
  _bookEntity->setIsCacheData(!collected);
  if (_book) {
    _bookEntity->bookID = _book->bookID;
    _bookEntity->bookTitle = _book->bookName;
    _bookEntity->cdn = _book->cdnUrl;
  }
}

// The chapter objects handed out by the getters pass through here, held or new, so that their
// paginators report to this object. Null passes through unchanged.
std::shared_ptr<NVNovelDownloadChapter> NVReaderAdvanceConfiger::adopt(
    const std::shared_ptr<NVNovelDownloadChapter>& chapter) {
  if (chapter) chapter->paginater()->setDelegate(std::static_pointer_cast<E_PagingDelegate>(shared_from_this()));
  return chapter;
}

std::shared_ptr<NVNovelDownloadChapter> NVReaderAdvanceConfiger::makeChapterEntity(const std::string& chapterID) {
  if (!_book) return nullptr;
  auto volumeModel = _book->selectVolumeByChapterID(chapterID);
  auto chapterModel = _book->selectChapter(chapterID);
  if (!volumeModel || !chapterModel) return nullptr;
  // The volume comes first, because the chapter step needs the volume object that is read back
  // from the book entity.
  NVNovelDownloader::configVolumeDownloadEntityWithVolumeModel(volumeModel, _bookEntity);
  auto volume = _bookEntity->selectVolume(volumeModel->volumeID);
  if (!volume) return nullptr;
  NVNovelDownloader::configChapterDownloadEntityWithChapterModel(chapterModel, volume, _bookEntity);
  return _bookEntity->selectChapter(chapterModel->chapterID);
}

std::shared_ptr<NVNovelDownloadChapter> NVReaderAdvanceConfiger::getDownloadChapterEntity(
    const std::string& chapterID) {
  // A held object is reused, which keeps its paginator's state and pagingState.
  if (auto held = _bookEntity->selectChapter(chapterID)) return adopt(held);
  return adopt(makeChapterEntity(chapterID));
}

std::shared_ptr<NVNovelDownloadChapter> NVReaderAdvanceConfiger::getDownloadChapterEntityBefore(
    const std::string& chapterID) {
  // A neighbour already held is returned as it is, and the window is not trimmed in that case.
  if (auto held = _bookEntity->selectChapterBeforeChapter(chapterID)) return adopt(held);
  if (!_book) return nullptr;
  auto model = _book->selectChapterBeforeChapter(chapterID);
  if (!model) return nullptr;
  auto made = makeChapterEntity(model->chapterID);
  // Moving back from n keeps n-1, n and n+1: n+2 goes.
  if (auto after = _book->selectChapterAfterChapter(chapterID)) {
    // With n = 5, the book names 6 as the next chapter, and the held chapter after 6, say 7, is
    // removed.
    if (auto farther = _bookEntity->selectChapterAfterChapter(after->chapterID)) _bookEntity->removeChapters({farther});
  }
  return adopt(made);
}

std::shared_ptr<NVNovelDownloadChapter> NVReaderAdvanceConfiger::getDownloadChapterEntityAfter(
    const std::string& chapterID) {
  if (auto held = _bookEntity->selectChapterAfterChapter(chapterID)) return adopt(held);
  if (!_book) return nullptr;
  auto model = _book->selectChapterAfterChapter(chapterID);
  if (!model) return nullptr;
  auto made = makeChapterEntity(model->chapterID);
  // Moving on from n keeps n-1, n and n+1: n-2 goes.
  if (auto before = _book->selectChapterBeforeChapter(chapterID)) {
    // With n = 5, the book names 4 as the previous chapter, and the held chapter before 4, say 3,
    // is removed.
    if (auto farther = _bookEntity->selectChapterBeforeChapter(before->chapterID))
      _bookEntity->removeChapters({farther});
  }
  return adopt(made);
}

void NVReaderAdvanceConfiger::downloadChapterEntity(const std::string& chapterID, bool needAdvancePreChapterEntity,
                                                    bool needAfterChapterEntity) {
  // An unknown id gives null, which advanceConfigChapterEntity ignores. The requested chapter goes
  // first so that its work starts before its neighbours'.
  advanceConfigChapterEntity(getDownloadChapterEntity(chapterID));
  if (needAfterChapterEntity) downloadChapterEntityAfter(chapterID);
  if (needAdvancePreChapterEntity) downloadChapterEntityBefore(chapterID);
}

void NVReaderAdvanceConfiger::downloadChapterEntityBefore(const std::string& chapterID) {
  if (auto chapter = getDownloadChapterEntityBefore(chapterID)) advanceConfigChapterEntity(chapter);
}

void NVReaderAdvanceConfiger::downloadChapterEntityAfter(const std::string& chapterID) {
  if (auto chapter = getDownloadChapterEntityAfter(chapterID)) advanceConfigChapterEntity(chapter);
}

// Read from the downloader before each pass, so a changed font size or page area takes effect the
// next time a chapter is paginated.
void NVReaderAdvanceConfiger::configPaginaterWithConfig(E_Paging& paginater) {
  auto& downloader = NVNovelDownloader::shareInstance();
  paginater.setContentFont(downloader.fontSize());
  paginater.setTextRenderSize(downloader.readerTextSize());
}

void NVReaderAdvanceConfiger::paginate(const std::shared_ptr<NVNovelDownloadChapter>& chapter) {
  auto paginater = chapter->paginater();
  configPaginaterWithConfig(*paginater);
  paginater->paginate();
}

void NVReaderAdvanceConfiger::advanceConfigChapterEntity(const std::shared_ptr<NVNovelDownloadChapter>& chapter) {
  if (!chapter) return;
  auto paginater = chapter->paginater();
  switch (paginater->state()) {
    case E_Paging::kNoItems: {
      if (!chapter->jsonFileExist()) {
        // The fetch already running will paginate this chapter and report.
        if (chapter->pagingState == 1) return;
        // Both captures are weak: if this object or the chapter is gone when the download ends,
        // for instance after the window moved on, the result is dropped.
        std::weak_ptr<NVReaderAdvanceConfiger> weakSelf = weak_from_this();
        std::weak_ptr<NVNovelDownloadChapter> weakChapter = chapter;
        chapter->downloadZipWithcompletionHandler(
            [weakSelf, weakChapter](const std::optional<NVNovelDownloadError>& error) {
              auto self = weakSelf.lock();
              auto held = weakChapter.lock();
              if (self && held) self->archiveArrived(held, !error);
            });
        return;
      }
      // The returned value is not used; the call is made for its effect on the chapter and has to
      // come before the pagination.
      chapter->contentArray();
      paginate(chapter);
      return;
    }
    // The text is already there, so only the pass itself is run.
    case E_Paging::kItemsSet:
    case E_Paging::kReady:
      paginate(chapter);
      return;
    case E_Paging::kPaged:
      // No new pass is needed, so success is reported at once, before this call returns, and
      // pagingState stays as it is.
      if (auto owner = delegate()) owner->paginater(*paginater, true, std::nullopt);
      return;
    // A running pass reports through paginater() when it ends; starting another here would
    // duplicate it.
    case E_Paging::kPaging:
    default:
      return;
  }
}

void NVReaderAdvanceConfiger::archiveArrived(const std::shared_ptr<NVNovelDownloadChapter>& chapter, bool succeeded) {
  if (succeeded) {
    chapter->contentArray();
    paginate(chapter);
    return;
  }
  // Asked again, the chapter starts a new fetch.
  chapter->pagingState = 0;
  // Goes directly to the delegate, since paginater() would replace the 0 just set with 5.
  if (auto owner = delegate())
    owner->paginater(*chapter->paginater(), false, E_PagingError{"", kDownloadErrorCode, "下载失败"});
}

// Looks only among the volumes made so far and does not build one from the book.
std::shared_ptr<NVNovelDownloadVolume> NVReaderAdvanceConfiger::getVolumeEntity(const std::string& volumeID) const {
  return _bookEntity->selectVolume(volumeID);
}

// Records 5 for a pass with an error and 4 for one without. A chapter already dropped from the
// window is not found, but its outcome is still passed on.
void NVReaderAdvanceConfiger::paginater(E_Paging& paginater, bool finished, const std::optional<E_PagingError>& error) {
  if (auto chapter = _bookEntity->selectChapter(paginater.chapterID())) chapter->pagingState = error ? 5 : 4;
  if (auto owner = delegate()) owner->paginater(paginater, finished, error);
}
