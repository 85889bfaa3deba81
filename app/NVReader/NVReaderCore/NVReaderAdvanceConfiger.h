// The reader's chapter prefetcher: keeps a window of chapter objects around
// the chapter being read (the current one and a neighbour on each side),
// fetches a chapter's archive when its text is not on the phone, runs its
// paginator at the reader's font size and page area, records each pass's
// outcome in the chapter's pagingState and relays every pass to the reader.
//
// Its book entity is a private, ordered container of volume and chapter
// objects; it is never handed to the shared downloader. A chapter whose
// archive is already being fetched is not fetched again: the running fetch
// paginates it and reports. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/Shared/NovelReading/E_PagingDelegate.h"

class E_Paging;
class NVNovelBookModel;
class NVNovelDownloadBook;
class NVNovelDownloadChapter;
class NVNovelDownloadVolume;

class NVReaderAdvanceConfiger : public E_PagingDelegate, public std::enable_shared_from_this<NVReaderAdvanceConfiger> {
 public:
  static constexpr long kDownloadErrorCode = 102;  // "下载失败"

  static std::shared_ptr<NVReaderAdvanceConfiger> getInstanceWithBook(std::shared_ptr<NVNovelBookModel> book);

  std::shared_ptr<E_PagingDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<E_PagingDelegate> delegate) { _delegate = std::move(delegate); }
  const std::shared_ptr<NVNovelBookModel>& book() const { return _book; }
  const std::shared_ptr<NVNovelDownloadBook>& getBookEntity() const { return _bookEntity; }

  // Prepares the chapter, then the next one when asked, then the previous one.
  void downloadChapterEntity(const std::string& chapterID, bool needAdvancePreChapterEntity,
                             bool needAfterChapterEntity);
  // The chapter object, made from the tree when needed; nullptr for an id
  // the tree does not know.
  std::shared_ptr<NVNovelDownloadChapter> getDownloadChapterEntity(const std::string& chapterID);
  // The neighbours, made when needed; making one drops the object on the far
  // side of the window. nullptr at the ends of the book.
  std::shared_ptr<NVNovelDownloadChapter> getDownloadChapterEntityBefore(const std::string& chapterID);
  std::shared_ptr<NVNovelDownloadChapter> getDownloadChapterEntityAfter(const std::string& chapterID);
  void downloadChapterEntityBefore(const std::string& chapterID);
  void downloadChapterEntityAfter(const std::string& chapterID);
  void advanceConfigChapterEntity(const std::shared_ptr<NVNovelDownloadChapter>& chapter);
  // The reader's font size and page area.
  static void configPaginaterWithConfig(E_Paging& paginater);
  std::shared_ptr<NVNovelDownloadVolume> getVolumeEntity(const std::string& volumeID) const;

  // E_PagingDelegate
  void paginater(E_Paging& paginater, bool finished, const std::optional<E_PagingError>& error) override;

 private:
  explicit NVReaderAdvanceConfiger(std::shared_ptr<NVNovelBookModel> book);
  std::shared_ptr<NVNovelDownloadChapter> makeChapterEntity(const std::string& chapterID);
  std::shared_ptr<NVNovelDownloadChapter> adopt(const std::shared_ptr<NVNovelDownloadChapter>& chapter);
  void paginate(const std::shared_ptr<NVNovelDownloadChapter>& chapter);
  void archiveArrived(const std::shared_ptr<NVNovelDownloadChapter>& chapter, bool succeeded);

  std::shared_ptr<NVNovelBookModel> _book;
  std::shared_ptr<NVNovelDownloadBook> _bookEntity;
  std::weak_ptr<E_PagingDelegate> _delegate;
};
