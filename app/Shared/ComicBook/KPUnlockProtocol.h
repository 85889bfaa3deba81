// What a chapter model offers the unlock sheet and the download check: its
// lock state and price (KPUnlockProtocol) and which chapter of which book it
// is (KPChapterProtocol). Reader, picker and vertical-comic chapter models,
// the all-chapters tile and the reader's chapter row adopt them.
#pragma once

#include <string>

// The chapter lock status shown by badges and read by the gate.
enum KPChapterLockStatus : unsigned {
  KPChapterLockStatusFree = 0,         // no badge
  KPChapterLockStatusLocked = 1,
  KPChapterLockStatusLimitedFree = 2,
  KPChapterLockStatusUnlocked = 3,
  KPChapterLockStatusDownloaded = 4,
};

class KPUnlockProtocol {
 public:
  virtual ~KPUnlockProtocol() = default;

  virtual unsigned lockStatus() const = 0;
  virtual void setLockStatus(unsigned lockStatus) = 0;
  // Coins for the chapter.
  virtual std::string price() const = 0;
  virtual void setPrice(std::string price) = 0;

  // Optional: the user's balance, the auto-unlock factor, whether to offer
  // auto-unlock, and seconds until the chapter turns free.
  virtual std::string coin() const { return {}; }
  virtual void setCoin(std::string) {}
  virtual std::string discount() const { return {}; }
  virtual void setDiscount(std::string) {}
  virtual bool autoUnlock() const { return false; }
  virtual void setAutoUnlock(bool) {}
  virtual std::string interval() const { return {}; }
  virtual void setInterval(std::string) {}
};

class KPChapterProtocol {
 public:
  virtual ~KPChapterProtocol() = default;

  virtual std::string chapterID() const = 0;
  virtual void setChapterID(std::string chapterID) = 0;
  virtual std::string chapterTitle() const = 0;
  virtual void setChapterTitle(std::string chapterTitle) = 0;
  virtual std::string bookID() const = 0;
  virtual void setBookID(std::string bookID) = 0;
};
