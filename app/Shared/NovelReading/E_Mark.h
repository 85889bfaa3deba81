// A position in a novel: the book, the volume and the chapter with their
// titles, and a paragraph index inside the chapter. Every field may be nil.
//
// originalParagraphIdx is decimal text: 0 or more a text paragraph of the
// chapter, below 0 minus a picture number (-1 the first picture), nil no
// position inside the chapter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class E_Paging;
struct PageModel;

class E_Mark {
 public:
  using Text = std::optional<std::string>;

  virtual ~E_Mark() = default;

  Text bookID;
  Text bookTitle;
  Text volumeID;
  Text volumeTitle;
  Text chapterID;
  Text chapterTitle;
  Text originalParagraphIdx;

  // Key-value assignment under the field names: text as given, a number as
  // its decimal text, null as nil. Keys that name no field are ignored.
  virtual void setValueForKey(std::string_view key, const foundation::Value& value);
  void setValuesForKeysWithDictionary(const foundation::Value& dictionary);

  // A value as a mark field.
  static Text textOf(const foundation::Value& value);

  // The index a mark keeps for a page of the paginator: minus the picture's
  // number on a picture page; on a text page with paragraphs (l, n) beginning
  // on it, l for n = 1, l + 1 for more, and for none the paragraph the page
  // continues (l - 1, or 0 at the chapter's start).
  static long paragraphIndexOfPage(const PageModel& page, const E_Paging& paginater);

 protected:
  // The field under key, or nullptr.
  virtual Text* field(std::string_view key);
};
