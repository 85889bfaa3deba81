// A bookmark the user set: a mark with the text shown in the bookmark list
// and the moment it was set. Stored in the novel database for the user
// logged in.
#pragma once

#include <string>

#include "app/Shared/NovelReading/E_Mark.h"
#include "platform/foundation/Clock.h"

class BookMark : public E_Mark {
 public:
  // The first paragraph that begins on the marked page, at most 50 characters.
  Text content;
  // The date's standard description, "2017-03-01 08:30:00 +0000".
  Text markTime;

  // Stores the bookmark for the logged-in user; duplicates become rows of their own.
  static void addLocalBookMark(const BookMark& mark);
  // Removes every row of the user with the mark's book, chapter and index.
  static void deleteLocalBookMark(const BookMark& mark);
  // A moment as markTime writes it.
  static std::string markTimeText(foundation::TimeInterval time);

 protected:
  Text* field(std::string_view key) override;
};
