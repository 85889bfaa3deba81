// The novel reader: a book shown chapter by chapter as pages that turn like
// paper. It builds the book's volume and chapter tree from the book
// dictionary, waits behind a loading view until the wanted chapter is
// fetched and paginated, shows its pages in a double-sided page-curl page
// controller and moves into the previous or next chapter at the chapter
// ends, while its prefetcher keeps the neighbouring chapters ready.
//
// Opening: make it with getInstanceWithNovelInfoPlistDic (the book
// dictionary with "bookid" or "id", "chapters", "cdn", "title", "thumb",
// "author", "get_coin", and the start mark) or getInstanceWithBookID (push
// routing: the three ids, the first page of that chapter). Openers holding
// a stored dictionary (history, bookcase, My page) call
// refreshNovelInfoPlistDic before pushing, so the book is built from a
// fresh chapter list. Then push it over the catalogue. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class E_Mark;

class NVReaderPageViewController : public ui::ViewController {
 public:
  static std::shared_ptr<NVReaderPageViewController> getInstanceWithNovelInfoPlistDic(
      const foundation::Value& novelInfoPlistDic, const std::shared_ptr<E_Mark>& emark);
  // A reader of {"bookid": bookID} opening the chapter at its first page.
  static std::shared_ptr<NVReaderPageViewController> getInstanceWithBookID(const std::string& bookID,
                                                                           const std::string& volumeID,
                                                                           const std::string& chapterID);
  ~NVReaderPageViewController() override;

  // Fetches the chapter list now; the book is built from it when it comes.
  void refreshNovelInfoPlistDic();

  const foundation::Value& novelInfoPlistDic() const { return _novelInfoPlistDic; }
  std::shared_ptr<E_Mark> pushMark() const { return _pushMark; }
  bool isReloadChapterList() const { return _isReloadChapterList; }

 protected:
  NVReaderPageViewController();

 private:
  foundation::Value _novelInfoPlistDic;
  std::shared_ptr<E_Mark> _pushMark;
  bool _isReloadChapterList = false;
};
