#include "app/General/Utility/SensitiveWordMasker.h"

#include <algorithm>
#include <cstddef>

#include "platform/foundation/Text.h"

namespace text = foundation::text;

namespace {

constexpr char16_t kMaskUnit = u'*';

std::u16string maskerComposedWord(const std::string& word) {
  std::u16string units = text::toUTF16(text::normalizedNFC(word));
  const bool onlyAsterisks = std::all_of(units.begin(), units.end(), [](char16_t c) { return c == kMaskUnit; });
  return onlyAsterisks ? std::u16string() : units;
}

// Every start of word in units, overlapping ones included.
std::vector<std::size_t> maskerStartsOf(std::u16string_view units, std::u16string_view word) {
  std::vector<std::size_t> starts;
  for (std::size_t found = units.find(word); found != std::u16string_view::npos; found = units.find(word, found + 1)) {
    starts.push_back(found);
  }
  return starts;
}

// Every start from which a word of the given length overlaps one of the
// masked stretches, ascending, into starts.
void maskerStartsAround(const std::vector<std::size_t>& maskedStarts, std::size_t length, std::size_t textLength,
                        std::vector<std::size_t>& starts) {
  starts.clear();
  std::size_t next = 0;  // the lowest start not listed yet
  for (const std::size_t masked : maskedStarts) {
    const std::size_t first = std::max(next, masked + 1 >= length ? masked + 1 - length : 0);
    const std::size_t last = std::min(masked + length - 1, textLength - length);
    for (std::size_t start = first; start <= last; ++start) starts.push_back(start);
    next = std::max(next, last + 1);
  }
}

// Masks word as replacing every occurrence from the left, without overlap,
// again while the word is found, does. starts: every place, ascending, where
// the word may start in units as they are now. A pass leaves no occurrence
// that overlaps nothing it masked (it would have masked that one too), so the
// next pass looks only around what this one masked. Each occurrence masks a
// unit never masked before, which keeps the work linear in the text.
bool maskerMaskWord(std::u16string& units, std::vector<bool>& masked, std::u16string_view word,
                    std::vector<std::size_t> starts) {
  bool found = false;
  std::vector<std::size_t> maskedStarts;
  for (;;) {
    maskedStarts.clear();
    std::size_t nextFree = 0;
    for (const std::size_t start : starts) {
      if (start < nextFree || std::u16string_view(units).substr(start, word.size()) != word) continue;
      std::fill_n(units.begin() + static_cast<std::ptrdiff_t>(start), word.size(), kMaskUnit);
      std::fill_n(masked.begin() + static_cast<std::ptrdiff_t>(start), word.size(), true);
      maskedStarts.push_back(start);
      nextFree = start + word.size();
    }
    if (maskedStarts.empty()) return found;
    found = true;
    maskerStartsAround(maskedStarts, word.size(), units.size(), starts);
  }
}

// The typed text with each stretch that holds a masked unit replaced by its
// masked composed form. A stretch that is its own composed form is
// well-formed, so its masked units are its masked text.
std::string maskerTypedText(const text::NFCStretches& composed, const std::vector<bool>& masked) {
  const std::u16string_view units = composed.composed;
  std::string out;
  out.reserve(units.size());
  for (const text::NFCStretch& stretch : composed.stretches) {
    const auto first = masked.begin() + static_cast<std::ptrdiff_t>(stretch.composedBegin);
    const auto last = masked.begin() + static_cast<std::ptrdiff_t>(stretch.composedEnd);
    if (std::find(first, last, true) == last) {
      out += stretch.typed;
    } else {
      out += text::fromUTF16(units.substr(stretch.composedBegin, stretch.composedEnd - stretch.composedBegin));
    }
  }
  return out;
}

}  // namespace

SensitiveWordMasker::SensitiveWordMasker(const std::vector<std::string>& words)
    : _words([&words] {
        std::vector<std::u16string> composed;
        composed.reserve(words.size());
        for (const std::string& word : words) composed.push_back(maskerComposedWord(word));
        return composed;
      }()),
      _automaton(_words) {}

FilterRes SensitiveWordMasker::mask(std::string_view typed) const {
  FilterRes result;
  text::NFCStretches composed = text::nfcStretches(typed);
  std::u16string& units = composed.composed;
  std::vector<bool> masked(units.size(), false);
  // Where the words stand before any masking; masking only turns units into
  // "*", so a word without "*" can only be found later where it stood before.
  std::vector<std::vector<std::size_t>> occurrences = _automaton.occurrences(units);
  for (std::size_t index = 0; index < _words.size(); ++index) {
    const std::u16string& word = _words[index];
    if (word.empty()) continue;
    std::vector<std::size_t> starts = word.find(kMaskUnit) == std::u16string::npos
                                          ? std::move(occurrences[index])
                                          : maskerStartsOf(units, word);
    if (maskerMaskWord(units, masked, word, std::move(starts))) result.bIllegal = true;
  }
  result.ResStr = result.bIllegal ? maskerTypedText(composed, masked) : std::string(typed);
  return result;
}
