// The text of the fixture novels' chapters: Chinese paragraphs of a
// realistic length (several thousand characters a chapter), made from a
// bank of sentences by a seeded generator, so a chapter reads the same on
// every run and on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace devserver {

class NovelChapterText {
 public:
  // The paragraphs of a chapter, together at least minCharacters long
  // (UTF-16 units, line breaks not counted). Each starts with its sentences;
  // no leading spaces (the reader indents).
  static std::vector<std::string> paragraphs(std::uint64_t seed, std::size_t minCharacters);

  // The items of a chapter's "1.json": the title (type 2), the paragraphs
  // (type 0) and a picture item (type 1) for each name in pictures, spread
  // evenly through the text; the last one ends the chapter.
  static foundation::Value chapterItems(const std::string& title, std::uint64_t seed,
                                        const std::vector<std::string>& pictures);

  // A stable seed for a chapter id (FNV-1a of its bytes).
  static std::uint64_t seedOf(std::string_view chapterID);

  // A chapter's length for its seed: 3,000 to 6,000 characters.
  static std::size_t chapterLength(std::uint64_t seed);
};

}  // namespace devserver
