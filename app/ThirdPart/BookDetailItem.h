// The row model of the comic reading history, the chapters read, the
// downloads and the pages of a downloaded chapter. Every field is text; an
// empty text stands for a value that was never set (or a SQL NULL).
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class BookDetailItem {
 public:
  std::string userid;
  std::string bookid;
  std::string carid;          // chapter id
  std::string page;           // chapter position, page number, or a read chapter's id
  std::string pPage;          // page index inside the chapter (column "picpage")
  std::string proportion;
  std::string thumb;
  std::string title;
  std::string view_type;
  std::string chapter_title;
  std::string picid;          // page image id
  std::string cid;            // chapter id of a downloaded page

  // Setting by key: a number or bool is stored as its text, null as empty;
  // keys that name no field are ignored.
  void setValueForKey(std::string_view key, const foundation::Value& value);
  void setValuesForKeysWithDictionary(const foundation::Value& dictionary);
  // The field under key; empty for keys that name no field.
  std::string valueForKey(std::string_view key) const;
  // Every field under its name.
  foundation::Value dictionary() const;

  bool operator==(const BookDetailItem&) const = default;

 private:
  std::string* field(std::string_view key);
};
