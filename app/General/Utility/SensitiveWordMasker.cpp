#include "app/General/Utility/SensitiveWordMasker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/foundation/Text.h"

namespace text = foundation::text;

namespace {

constexpr char16_t kMaskUnit = u'*';

std::u16string maskerComposedWord(const std::string& word) {
  std::u16string units = text::toUTF16(text::normalizedNFC(word));
  const bool onlyAsterisks = std::all_of(units.begin(), units.end(), [](char16_t c) { return c == kMaskUnit; });
  return onlyAsterisks ? std::u16string() : units;
}

// The words the automaton looks for: those with "*" are looked for apart, as
// masking makes new places for them.
std::vector<std::u16string> maskerWordsWithoutAsterisks(const std::vector<std::u16string>& words) {
  std::vector<std::u16string> found = words;
  for (std::u16string& word : found) {
    if (word.find(kMaskUnit) != std::u16string::npos) word.clear();
  }
  return found;
}

// Words are short: comparing in place costs less than a library call.
bool maskerIsWordAt(std::u16string_view units, std::size_t start, std::u16string_view word) {
  for (std::size_t index = 0; index < word.size(); ++index) {
    if (units[start + index] != word[index]) return false;
  }
  return true;
}

// Every start of word in units, overlapping ones included.
std::vector<std::size_t> maskerStartsOf(std::u16string_view units, std::u16string_view word) {
  std::vector<std::size_t> starts;
  for (std::size_t start = 0; start + word.size() <= units.size(); ++start) {
    if (maskerIsWordAt(units, start, word)) starts.push_back(start);
  }
  return starts;
}

// Masks word as replacing every occurrence from the left, without overlap,
// again while the word is found, does. starts: every place, ascending, where
// the word may start in units as they are now. A pass leaves no occurrence
// that overlaps nothing it masked (it would have masked that one too), so the
// next pass looks only around what this one masked. Each occurrence masks a
// unit never masked before, which keeps the work linear in the text.
bool maskerMaskWord(std::u16string& units, std::vector<std::uint8_t>& masked, std::u16string_view word,
                    const std::vector<std::size_t>& starts) {
  const std::size_t length = word.size();
  std::vector<std::size_t> maskedStarts;  // where the current pass masked
  std::size_t nextFree = 0;               // the first unit the current pass may mask
  const auto maskAt = [&](std::size_t start) {
    if (start < nextFree || !maskerIsWordAt(units, start, word)) return;
    for (std::size_t unit = start; unit < start + length; ++unit) {
      units[unit] = kMaskUnit;
      masked[unit] = 1;
    }
    maskedStarts.push_back(start);
    nextFree = start + length;
  };
  for (const std::size_t start : starts) maskAt(start);
  const bool found = !maskedStarts.empty();
  // Each later pass tries, in ascending order, every start from which the
  // word overlaps what the pass before masked.
  std::vector<std::size_t> maskedBefore;
  while (!maskedStarts.empty()) {
    maskedBefore.swap(maskedStarts);
    maskedStarts.clear();
    nextFree = 0;
    std::size_t next = 0;  // the lowest start not tried yet
    for (const std::size_t before : maskedBefore) {
      const std::size_t first = std::max(next, before + 1 >= length ? before + 1 - length : 0);
      const std::size_t last = std::min(before + length - 1, units.size() - length);
      for (std::size_t start = first; start <= last; ++start) maskAt(start);
      next = std::max(next, last + 1);
    }
  }
  return found;
}

// The UTF-8 length of the character whose first byte is lead; 0 for a
// byte that starts none.
std::size_t maskerUTF8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF8 ? 4 : 0;
}

// Whether bytes are the UTF-8 of the code point: one unit, or a surrogate
// pair when the bytes are four.
bool maskerIsUTF8Of(const unsigned char* bytes, std::size_t length, const char16_t* units) {
  const char32_t c = length == 4 ? 0x10000 + ((char32_t{units[0]} - 0xD800) << 10) + (char32_t{units[1]} - 0xDC00)
                                 : char32_t{units[0]};
  switch (length) {
    case 1:
      return c < 0x80 && bytes[0] == c;
    case 2:
      return c >= 0x80 && c < 0x800 && bytes[0] == (0xC0 | (c >> 6)) && bytes[1] == (0x80 | (c & 0x3F));
    case 3:
      return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) && bytes[0] == (0xE0 | (c >> 12)) &&
             bytes[1] == (0x80 | ((c >> 6) & 0x3F)) && bytes[2] == (0x80 | (c & 0x3F));
    default:
      return units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF &&
             bytes[0] == (0xF0 | (c >> 18)) && bytes[1] == (0x80 | ((c >> 12) & 0x3F)) &&
             bytes[2] == (0x80 | ((c >> 6) & 0x3F)) && bytes[3] == (0x80 | (c & 0x3F));
  }
}

// Appends the masked units of a stretch as UTF-8 by walking its typed
// bytes beside them: a masked character gives one "*" per unit, any other
// is copied as typed when those bytes are its units' UTF-8. That is the
// units written out, without converting what is not masked; it holds in a
// stretch that is its own composed form. False, with nothing appended,
// where the typed bytes are not the units or a character is masked in part.
bool maskerAppendTyped(std::string_view typed, std::u16string_view units, const std::uint8_t* masked,
                       std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(typed.data());
  std::size_t unit = 0;
  // Appended in runs: typed bytes from copyFrom, or stars asterisks.
  std::size_t copyFrom = 0;
  std::size_t stars = 0;
  std::size_t byte = 0;
  while (byte < typed.size()) {
    const std::size_t length = maskerUTF8Length(bytes[byte]);
    const std::size_t unitCount = length == 4 ? 2 : 1;
    if (length == 0 || byte + length > typed.size() || unit + unitCount > units.size() ||
        masked[unit] != masked[unit + unitCount - 1]) {
      break;
    }
    if (masked[unit]) {
      if (stars == 0) out.append(typed.substr(copyFrom, byte - copyFrom));
      stars += unitCount;
    } else {
      if (!maskerIsUTF8Of(bytes + byte, length, units.data() + unit)) break;
      if (stars > 0) {
        out.append(stars, '*');
        stars = 0;
        copyFrom = byte;
      }
    }
    byte += length;
    unit += unitCount;
  }
  if (byte < typed.size() || unit != units.size()) return false;
  if (stars > 0) {
    out.append(stars, '*');
  } else {
    out.append(typed.substr(copyFrom));
  }
  return true;
}

// The typed text with each stretch that holds a masked unit replaced by its
// masked composed form. A stretch that is its own composed form is
// well-formed, so its masked units are its masked text.
std::string maskerTypedText(const text::NFCStretches& composed, const std::vector<std::uint8_t>& masked) {
  const std::u16string_view units = composed.composed;
  std::string out;
  out.reserve(units.size());
  for (const text::NFCStretch& stretch : composed.stretches) {
    const std::size_t length = stretch.composedEnd - stretch.composedBegin;
    const std::uint8_t* stretchMasked = masked.data() + stretch.composedBegin;
    const std::size_t stretchStart = out.size();
    if (std::find(stretchMasked, stretchMasked + length, std::uint8_t{1}) == stretchMasked + length) {
      out += stretch.typed;
    } else if (const std::u16string_view stretchUnits = units.substr(stretch.composedBegin, length);
               !maskerAppendTyped(stretch.typed, stretchUnits, stretchMasked, out)) {
      out.resize(stretchStart);
      out += text::fromUTF16(stretchUnits);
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
      _automaton(maskerWordsWithoutAsterisks(_words)) {}

FilterRes SensitiveWordMasker::mask(std::string_view typed) const {
  FilterRes result;
  text::NFCStretches composed = text::nfcStretches(typed);
  std::u16string& units = composed.composed;
  std::vector<std::uint8_t> masked(units.size(), 0);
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
