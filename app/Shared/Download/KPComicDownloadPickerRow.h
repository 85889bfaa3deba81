// A chapter row of a download picker as the comic download book reads it
// when chapters are chosen: the paged picker's tile model and the vertical
// picker's cell model adopt it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class KPComicChapterModel;

class KPComicDownloadPickerRow {
 public:
  virtual ~KPComicDownloadPickerRow() = default;

  // Chosen by the user (paged tile state 1, vertical cell status 2).
  virtual bool isChosenForDownload() const = 0;
  // Handed to the book (paged tile state 2, vertical cell status 3).
  virtual void markHandedToBook() = 0;
  virtual std::string downloadChapterID() const = 0;
  virtual std::string downloadChapterTitle() const = 0;
  virtual unsigned downloadLockStatus() const = 0;
  // The chapter's bytes at the quality (0 high, 1 normal, 2 smooth); 0 when unknown.
  virtual std::int64_t downloadSizeForQuality(unsigned quality) const = 0;
  // The book's record of the chapter, given to a row when the book makes it.
  virtual void setDownloadModel(std::shared_ptr<KPComicChapterModel> model) = 0;
};
