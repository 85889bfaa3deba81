/*
 * Fills marks from loosely typed dictionaries and works out the paragraph index for a page.
 * Assignment runs from the dictionary through setValueForKey to the virtual field(), so a subclass
 * adds keys by overriding the lookup alone.
 */
#include "app/Shared/NovelReading/E_Mark.h"

#include "app/Shared/NovelReading/E_Paging.h"

using foundation::Value;

// Strings are taken out directly, and arrays and objects are kept as their JSON text rather than
// dropped.
E_Mark::Text E_Mark::textOf(const Value& value) {
  if (value.is_null() || value.is_discarded()) {
    return std::nullopt;
  }
  if (value.is_string()) {
    return value.get<std::string>();
  }
  if (value.is_number() || value.is_boolean()) {
    return foundation::stringValue(value);
  }
  return foundation::writeJSON(value);
}

E_Mark::Text* E_Mark::field(std::string_view key) {
  if (key == "bookID") return &bookID;
  if (key == "bookTitle") return &bookTitle;
  if (key == "volumeID") return &volumeID;
  if (key == "volumeTitle") return &volumeTitle;
  if (key == "chapterID") return &chapterID;
  if (key == "chapterTitle") return &chapterTitle;
  if (key == "originalParagraphIdx") return &originalParagraphIdx;
  return nullptr;
}

void E_Mark::setValueForKey(std::string_view key, const Value& value) {
  if (Text* target = field(key)) {
    *target = textOf(value);
  }
}

// Anything but an object leaves the mark unchanged, and so do fields whose keys are absent; a key
// present with null clears its field.
void E_Mark::setValuesForKeysWithDictionary(const Value& dictionary) {
  if (!dictionary.is_object()) {
    return;
  }
  for (const auto& [key, value] : dictionary.items()) {
    setValueForKey(key, value);
  }
}

// With paragraph range {4, 1} the result is 4, with {4, 3} it is 5, and with {4, 0} it is 3. The
// second picture of the chapter gives -2.
long E_Mark::paragraphIndexOfPage(const PageModel& page, const E_Paging& paginater) {
  if (page.type == PageModel::image) return -paginater.locatingImageIndexByImagePageModel(&page);
  const auto range = page.originalParagraphRange;
  if (range.length == 1) return static_cast<long>(range.location);
  if (range.length >= 2) return static_cast<long>(range.location + 1);
  // A page inside one long paragraph (or holding only the title): never
  // below 0, which would name a picture.
  return range.location == 0 ? 0 : static_cast<long>(range.location - 1);
}
