// Masks the words of one word list in texts: every word, in list order, is
// replaced in the text (as masked by the words before it) by asterisks, again
// and again while it is still found.
//
// Words and texts are compared in Normalization Form C, so a word typed with
// a combining accent matches the same word listed precomposed, and the other
// way round. A masked stretch gets one "*" per UTF-16 unit of its composed
// form; the rest of the text stays exactly as typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/General/Utility/FilterRes.h"
#include "app/General/Utility/WordAutomaton.h"

class SensitiveWordMasker {
 public:
  // Empty words and words made only of "*" never match.
  explicit SensitiveWordMasker(const std::vector<std::string>& words);

  FilterRes mask(std::string_view text) const;

  struct Word {
    // Composed, in UTF-16; empty for a word that never matches.
    std::u16string units;
    bool hasAsterisk = false;
    // For a word with "*", the shifts from a place where it was masked at
    // which it may be found again over that place.
    std::vector<std::ptrdiff_t> shiftsOverMasked;
  };

 private:
  // In list order.
  std::vector<Word> _words;
  WordAutomaton _automaton;
};
