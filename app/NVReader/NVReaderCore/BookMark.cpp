/*
 * Resolves its own two keys, then defers to the base class.
 */
#include "app/NVReader/NVReaderCore/BookMark.h"

E_Mark::Text* BookMark::field(std::string_view key) {
  if (key == "content") return &content;
  if (key == "markTime") return &markTime;
  return E_Mark::field(key);
}
