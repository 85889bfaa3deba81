// The last reading position of a book: a mark with the cover and the
// chapter's number. Filled by key from row dictionaries that carry extra keys.
#pragma once

#include "app/Shared/NovelReading/E_Mark.h"

class HistoryMark : public E_Mark {
 public:
  Text thumbUrl;
  // 1-based position of the chapter in the book's chapter list.
  Text chapterNumber;

 protected:
  Text* field(std::string_view key) override;
};
