#include "app/General/Utility/SensitiveWordMasker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
std::vector<std::u16string> maskerWordsWithoutAsterisks(const std::vector<SensitiveWordMasker::Word>& words) {
  std::vector<std::u16string> found;
  found.reserve(words.size());
  for (const SensitiveWordMasker::Word& word : words) {
    found.push_back(word.hasAsterisk ? std::u16string() : word.units);
  }
  return found;
}

// Words are short: comparing in place costs less than a library call.
bool maskerIsWordAt(const char16_t* units, std::u16string_view word) {
  for (std::size_t index = 0; index < word.size(); ++index) {
    if (units[index] != word[index]) return false;
  }
  return true;
}

// Where word may start again next to a place where it was masked, as the
// place's start plus a shift: the shifts at which every letter of the word
// that would fall on the masked place is "*", ascending.
std::vector<std::ptrdiff_t> maskerShiftsOverMasked(std::u16string_view word) {
  std::vector<std::ptrdiff_t> shifts;
  const auto length = static_cast<std::ptrdiff_t>(word.size());
  for (std::ptrdiff_t shift = 1 - length; shift < length; ++shift) {
    bool fits = true;
    // Letter index of the word falls on unit shift + index of the masked place.
    for (std::ptrdiff_t index = std::max<std::ptrdiff_t>(0, -shift); index < std::min(length, length - shift); ++index) {
      fits = fits && word[static_cast<std::size_t>(index)] == kMaskUnit;
    }
    if (fits) shifts.push_back(shift);
  }
  return shifts;
}

// Masks the units of the word at start.
void maskerMaskAt(char16_t* units, std::size_t start, std::size_t length) {
  for (std::size_t unit = start; unit < start + length; ++unit) units[unit] = kMaskUnit;
}

// Masks a word without "*" as replacing every occurrence from the left,
// without overlap, does: masking makes no new place for it, so once is
// enough. starts: every place, ascending, where it stood before any masking.
bool maskerMaskWord(std::u16string& text, std::vector<std::uint8_t>& masked, std::u16string_view word,
                    const std::vector<std::size_t>& starts) {
  char16_t* const units = text.data();
  bool found = false;
  std::size_t nextFree = 0;  // the first unit that may be masked
  for (const std::size_t start : starts) {
    if (start < nextFree || !maskerIsWordAt(units + start, word)) continue;
    for (std::size_t unit = start; unit < start + word.size(); ++unit) {
      units[unit] = kMaskUnit;
      masked[unit] = 1;
    }
    nextFree = start + word.size();
    found = true;
  }
  return found;
}

// Masks a word with "*" as replacing every occurrence from the left, without
// overlap, again while the word is found, does. A pass leaves no occurrence
// that overlaps nothing it masked (it would have masked that one too), so the
// next pass looks only around what this one masked, at the word's shifts.
// Each occurrence masks a unit never masked before, which keeps the work
// linear in the text. found: scratch for the places masked, pass after pass.
bool maskerMaskWordWithAsterisk(std::u16string& text, std::vector<std::uint8_t>& masked,
                                const SensitiveWordMasker::Word& word, std::vector<std::size_t>& found) {
  char16_t* const units = text.data();
  const std::size_t size = text.size();
  const std::u16string_view letters = word.units;
  const std::size_t length = letters.size();
  found.clear();
  // The first pass looks everywhere.
  for (std::size_t start = 0; start + length <= size;) {
    if (maskerIsWordAt(units + start, letters)) {
      maskerMaskAt(units, start, length);
      found.push_back(start);
      start += length;
    } else {
      ++start;
    }
  }
  // Each later pass tries every start from which the word fits over what
  // the pass before, found[passBegin, passEnd), masked: place by place,
  // ascending, and shift by shift, ascending. A start tried twice gives the
  // same answer, or lies in what this pass has masked.
  std::size_t passBegin = 0;
  std::size_t passEnd = word.shiftsOverMasked.empty() ? 0 : found.size();
  while (passBegin < passEnd) {
    std::size_t nextFree = 0;  // the first unit this pass may mask
    for (std::size_t index = passBegin; index < passEnd; ++index) {
      const std::size_t before = found[index];
      for (const std::ptrdiff_t shift : word.shiftsOverMasked) {
        // Below 0 wraps round to past the last start.
        const std::size_t start = before + static_cast<std::size_t>(shift);
        if (start < nextFree || start > size - length || !maskerIsWordAt(units + start, letters)) continue;
        maskerMaskAt(units, start, length);
        found.push_back(start);
        nextFree = start + length;
      }
    }
    passBegin = passEnd;
    passEnd = found.size();
  }
  for (const std::size_t start : found) {
    for (std::size_t unit = start; unit < start + length; ++unit) masked[unit] = 1;
  }
  return !found.empty();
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

// The UTF-8 length of the character of a well-formed unit: a surrogate
// pair's four bytes are two for each of its units.
std::size_t maskerUTF8LengthOfUnit(char16_t unit) {
  if (unit < 0x80) return 1;
  return unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF) ? 2 : 3;
}

// Appends a stretch whose composed units are its typed characters, one for
// one: each masked unit as "*", the rest as typed. Words are whole
// characters, so both units of a surrogate pair are masked or neither.
void maskerAppendAsTyped(std::string_view typed, std::u16string_view units, const std::uint8_t* masked,
                         std::string& out) {
  std::size_t byte = 0;  // where the current unit's character starts
  std::size_t unit = 0;
  while (unit < units.size()) {
    // Typed characters up to the next masked unit, then the masked units.
    const std::size_t copyFrom = byte;
    for (; unit < units.size() && !masked[unit]; ++unit) byte += maskerUTF8LengthOfUnit(units[unit]);
    out.append(typed.substr(copyFrom, byte - copyFrom));
    // Masked units are "*" now: their characters' lengths are read from
    // the typed bytes.
    const std::size_t maskedFrom = unit;
    while (unit < units.size() && masked[unit]) {
      const std::size_t length = maskerUTF8Length(static_cast<unsigned char>(typed[byte]));
      byte += length;
      unit += length == 4 ? 2 : 1;
    }
    out.append(unit - maskedFrom, '*');
  }
}

// The first masked unit from index on; the end when none is.
std::size_t maskerNextMasked(const std::vector<std::uint8_t>& masked, std::size_t index) {
  const void* found = std::memchr(masked.data() + index, 1, masked.size() - index);
  return found == nullptr ? masked.size() : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - masked.data());
}

// The typed text with each stretch that holds a masked unit replaced by its
// masked composed form. A stretch that is its own composed form is
// well-formed, so its masked units are its masked text. The stretches lie
// one after the other in the typed text, so those between masked ones are
// copied in one piece.
std::string maskerTypedText(std::string_view typed, const text::NFCStretches& composed,
                            const std::vector<std::uint8_t>& masked) {
  const std::u16string_view units = composed.composed;
  std::string out;
  out.reserve(typed.size());
  const char* copyFrom = typed.data();
  std::size_t nextMasked = maskerNextMasked(masked, 0);
  for (const text::NFCStretch& stretch : composed.stretches) {
    if (stretch.composedEnd <= nextMasked) continue;
    out.append(copyFrom, static_cast<std::size_t>(stretch.typed.data() - copyFrom));
    const std::size_t length = stretch.composedEnd - stretch.composedBegin;
    const std::uint8_t* stretchMasked = masked.data() + stretch.composedBegin;
    const std::size_t stretchStart = out.size();
    const std::u16string_view stretchUnits = units.substr(stretch.composedBegin, length);
    if (stretch.asTyped) {
      maskerAppendAsTyped(stretch.typed, stretchUnits, stretchMasked, out);
    } else if (!maskerAppendTyped(stretch.typed, stretchUnits, stretchMasked, out)) {
      out.resize(stretchStart);
      out += text::fromUTF16(stretchUnits);
    }
    copyFrom = stretch.typed.data() + stretch.typed.size();
    nextMasked = maskerNextMasked(masked, stretch.composedEnd);
  }
  out.append(copyFrom, static_cast<std::size_t>(typed.data() + typed.size() - copyFrom));
  return out;
}

}  // namespace

SensitiveWordMasker::SensitiveWordMasker(const std::vector<std::string>& words)
    : _words([&words] {
        std::vector<Word> composed;
        composed.reserve(words.size());
        for (const std::string& word : words) {
          std::u16string units = maskerComposedWord(word);
          const bool hasAsterisk = units.find(kMaskUnit) != std::u16string::npos;
          std::vector<std::ptrdiff_t> shifts = hasAsterisk ? maskerShiftsOverMasked(units) : std::vector<std::ptrdiff_t>();
          composed.push_back({std::move(units), hasAsterisk, std::move(shifts)});
        }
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
  std::vector<std::size_t> found;
  for (std::size_t index = 0; index < _words.size(); ++index) {
    const Word& word = _words[index];
    if (word.units.empty()) continue;
    const bool wordFound = word.hasAsterisk ? maskerMaskWordWithAsterisk(units, masked, word, found)
                                            : maskerMaskWord(units, masked, word.units, occurrences[index]);
    if (wordFound) result.bIllegal = true;
  }
  result.ResStr = result.bIllegal ? maskerTypedText(typed, composed, masked) : std::string(typed);
  return result;
}
