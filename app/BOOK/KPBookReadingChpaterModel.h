// One chapter of the page browser: its place in the book, its lock and price
// state, and its pages once known. The browser keeps three of them (the
// previous, the current and the next chapter).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BOOK/KPBookReadingPageModel.h"
#include "app/Shared/ComicBook/KPUnlockProtocol.h"
#include "platform/foundation/Value.h"

class KPBookReadingChpaterModel : public KPUnlockProtocol {
 public:
  using Pages = std::vector<std::shared_ptr<KPBookReadingPageModel>>;

  // Locked (1) with interval "0" until a reply says otherwise.
  static std::shared_ptr<KPBookReadingChpaterModel> create() { return std::make_shared<KPBookReadingChpaterModel>(); }

  // KPUnlockProtocol
  unsigned lockStatus() const override { return _lockStatus; }
  void setLockStatus(unsigned lockStatus) override { _lockStatus = lockStatus; }
  std::string price() const override { return _price; }
  void setPrice(std::string price) override { _price = std::move(price); }
  std::string coin() const override { return _coin; }
  void setCoin(std::string coin) override { _coin = std::move(coin); }
  std::string discount() const override { return _discount; }
  void setDiscount(std::string discount) override { _discount = std::move(discount); }
  // Whether the unlock sheet offers its auto-unlock box (the reverse of "is_auto").
  bool autoUnlock() const override { return _autoUnlock; }
  void setAutoUnlock(bool autoUnlock) override { _autoUnlock = autoUnlock; }
  // Seconds until the chapter turns free, written with "%f".
  std::string interval() const override { return _interval; }
  void setInterval(std::string interval) override { _interval = std::move(interval); }

  const std::string& chapterTititle() const { return _chapterTititle; }
  void setChapterTititle(std::string title) { _chapterTititle = std::move(title); }
  const std::string& chapterID() const { return _chapterID; }
  void setChapterID(std::string chapterID) { _chapterID = std::move(chapterID); }
  // The chapter's position number in the book ("page" of its entry).
  const std::string& chapterIndex() const { return _chapterIndex; }
  void setChapterIndex(std::string index) { _chapterIndex = std::move(index); }
  // Unset until the pages are known; replaced as a whole.
  const std::optional<Pages>& pages() const { return _pages; }
  void setPages(std::optional<Pages> pages) { _pages = std::move(pages); }
  bool hasPages() const { return _pages && !_pages->empty(); }
  std::size_t pageCount() const { return _pages ? _pages->size() : 0; }
  // The pages come from files on disk.
  bool isDownload() const { return _isDownload; }
  void setIsDownload(bool download) { _isDownload = download; }

  // The sale card of a locked reply ("pop_data"): lock status 1, price,
  // coin, discount, the auto-unlock offer and the seconds until it is free.
  void takeLockedReply(const foundation::Value& popData);

 private:
  unsigned _lockStatus = KPChapterLockStatusLocked;
  std::string _price;
  std::string _coin;
  std::string _discount;
  bool _autoUnlock = false;
  std::string _interval = "0";
  std::string _chapterTititle;
  std::string _chapterID;
  std::string _chapterIndex;
  std::optional<Pages> _pages;
  bool _isDownload = false;
};
