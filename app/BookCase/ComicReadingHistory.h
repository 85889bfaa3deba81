// The comic reading history of the current user (rows stored under "0" while
// logged out) as bookcase rows, newest first.
#pragma once

#include <memory>
#include <vector>

class BookCaseItem;

class ComicReadingHistory {
 public:
  static std::vector<std::shared_ptr<BookCaseItem>> rows();
};
