/*
 * Adds two keys to the lookup and leaves the others to E_Mark.
 */
#include "app/Shared/NovelReading/HistoryMark.h"

E_Mark::Text* HistoryMark::field(std::string_view key) {
  if (key == "thumbUrl") return &thumbUrl;
  if (key == "chapterNumber") return &chapterNumber;
  return E_Mark::field(key);
}
