#include "platform/foundation/Text.h"

#include "platform/foundation/CompositionUnits.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/unorm2.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace foundation::text {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at index, advancing index past it; an ill-formed
// sequence (its maximal subpart, as ICU counts it) gives U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& index) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t length = text.size();
  UChar32 c;
  U8_NEXT(bytes, index, length, c);
  return c < 0 ? kReplacementCharacter : static_cast<char32_t>(c);
}

std::size_t unitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

// The UTF-16 form of the text, each ill-formed sequence as U+FFFD, which
// sets illFormed.
std::u16string convertedToUTF16(std::string_view utf8, bool& illFormed) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const std::size_t size = utf8.size();
  // Never more units than bytes: a four-byte character takes two units, an
  // ill-formed byte at most one.
  std::u16string out(size, u'\0');
  std::size_t length = 0;
  std::size_t index = 0;
  while (index < size) {
    if (bytes[index] < 0x80) {
      out[length++] = bytes[index++];
      continue;
    }
    UChar32 c;
    U8_NEXT(bytes, index, size, c);
    if (c < 0) {
      illFormed = true;
      c = static_cast<UChar32>(kReplacementCharacter);
    }
    if (c > 0xFFFF) {
      out[length++] = static_cast<char16_t>(U16_LEAD(c));
      out[length++] = static_cast<char16_t>(U16_TRAIL(c));
    } else {
      out[length++] = static_cast<char16_t>(c);
    }
  }
  out.resize(length);
  return out;
}

bool isASCII(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

void appendUTF8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The byte offset of a UTF-16 index. A boundary inside a surrogate pair moves
// back to the pair's start, or forward past it when roundUp is set.
std::size_t offsetOfIndex(std::string_view text, std::size_t utf16Index, bool roundUp) {
  std::size_t units = 0;
  std::size_t index = 0;
  while (index < text.size() && units < utf16Index) {
    const std::size_t start = index;
    const char32_t c = nextCodePoint(text, index);
    units += unitsOf(c);
    if (units > utf16Index) {
      return roundUp ? index : start;
    }
  }
  return index;
}

// Text of at most INT32_MAX bytes, the most ICU takes in one piece.
int32_t icuLength(std::string_view text) {
  return text.size() > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(text.size());
}

icu::UnicodeString toUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), icuLength(text)));
}

std::string toUTF8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// One character break iterator per thread: making one loads the rules.
icu::BreakIterator* characterBreaker() {
  thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return breaker.get();
}

struct UTextCloser {
  void operator()(UText* text) const { utext_close(text); }
};
using UTextHandle = std::unique_ptr<UText, UTextCloser>;

// True for a code point that is always a composed character of its own when
// its neighbours are such code points too: no break rule joins two of them
// (they are neither controls, marks, joiners, Hangul jamo, prepended marks,
// regional indicators nor pictographs). Most CJK text is made of these.
bool standsAlone(char32_t c) {
  if (c < 0x80) {
    return c >= 0x20 && c < 0x7F;
  }
  // The common Han ideographs, the ideographic comma and full stop, and
  // full-width forms, without a property lookup.
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3001 || c == 0x3002 ||
      (c >= 0xFF01 && c <= 0xFF5E)) {
    return true;
  }
  const auto c32 = static_cast<UChar32>(c);
  return u_getIntPropertyValue(c32, UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_OTHER &&
         !u_hasBinaryProperty(c32, UCHAR_EXTENDED_PICTOGRAPHIC);
}

// Runs the break rules over text[begin, end), calling visit with the byte
// range of each composed character; false when visit asked to stop.
template <class Visit>
bool breakWithRules(std::string_view text, std::size_t begin, std::size_t end, Visit& visit) {
  const std::string_view segment = text.substr(begin, end - begin);
  icu::BreakIterator* breaker = characterBreaker();
  UErrorCode status = U_ZERO_ERROR;
  UTextHandle utext(utext_openUTF8(nullptr, segment.data(), icuLength(segment), &status));
  if (breaker != nullptr && U_SUCCESS(status)) {
    breaker->setText(utext.get(), status);
  }
  if (breaker == nullptr || U_FAILURE(status)) {
    // Without break rules, fall back to one character per code point.
    std::size_t index = 0;
    while (index < segment.size()) {
      const std::size_t start = index;
      nextCodePoint(segment, index);
      if (!visit(begin + start, begin + index)) {
        return false;
      }
    }
    return true;
  }
  bool going = true;
  int32_t start = breaker->first();
  for (int32_t stop = breaker->next(); stop != icu::BreakIterator::DONE; stop = breaker->next()) {
    if (!visit(begin + static_cast<std::size_t>(start), begin + static_cast<std::size_t>(stop))) {
      going = false;
      break;
    }
    start = stop;
  }
  // The iterator must not keep pointing at text it does not own.
  static const icu::UnicodeString kNoText;
  breaker->setText(kNoText);
  return going;
}

// Calls visit(startByte, endByte) for each composed character until it
// returns false. Between two code points that stand alone there is always a
// break, so the text is cut there and only the pieces in between go through
// the break rules.
template <class Visit>
void forEachClusterBytes(std::string_view text, Visit&& visit) {
  std::size_t pieceStart = 0;     // first byte not yet reported
  std::size_t previousStart = 0;  // start of the previous code point
  bool previousAlone = false;
  std::size_t index = 0;
  while (index < text.size()) {
    const std::size_t start = index;
    const bool alone = standsAlone(nextCodePoint(text, index));
    if (alone && previousAlone) {
      // A sure break at start: report the piece before it.
      const bool going = previousStart == pieceStart ? visit(pieceStart, start)
                                                     : breakWithRules(text, pieceStart, start, visit);
      if (!going) {
        return;
      }
      pieceStart = start;
    }
    previousStart = start;
    previousAlone = alone;
  }
  if (pieceStart < text.size()) {
    if (previousAlone && previousStart == pieceStart) {
      visit(pieceStart, text.size());
    } else {
      breakWithRules(text, pieceStart, text.size(), visit);
    }
  }
}

// Calls visit(character, utf16Range) for each composed character until it
// returns false.
template <class Visit>
void forEachCluster(std::string_view text, Visit&& visit) {
  std::size_t location = 0;
  forEachClusterBytes(text, [&](std::size_t start, std::size_t end) {
    const std::string_view character = text.substr(start, end - start);
    const Range range{location, utf16Length(character)};
    location = range.end();
    return visit(character, range);
  });
}

bool isTrimmed(char32_t c, TrimSet set) {
  if (c == '\t') {
    return true;
  }
  const auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
  if (type == U_SPACE_SEPARATOR) {
    return true;
  }
  if (set == TrimSet::SpacesAndTabs) {
    return false;
  }
  return type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR || (c >= 0x0A && c <= 0x0D) || c == 0x85;
}

uint32_t regexFlags(RegexOptions options) {
  uint32_t flags = 0;
  if (options.caseInsensitive) {
    flags |= UREGEX_CASE_INSENSITIVE;
  }
  if (options.dotMatchesLineSeparators) {
    flags |= UREGEX_DOTALL;
  }
  if (options.anchorsMatchLines) {
    flags |= UREGEX_MULTILINE;
  }
  return flags;
}

// Compiled patterns are kept per thread: the app runs the same few patterns
// over and over. Nullptr for an invalid pattern.
const icu::RegexPattern* compiledPattern(std::string_view pattern, RegexOptions options) {
  constexpr std::size_t kMaxCachedPatterns = 64;
  using Key = std::pair<uint32_t, std::string>;
  thread_local std::map<Key, std::unique_ptr<icu::RegexPattern>> cache;

  const uint32_t flags = regexFlags(options);
  Key key(flags, std::string(pattern));
  if (const auto found = cache.find(key); found != cache.end()) {
    return found->second.get();
  }
  UParseError parseError;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(toUnicode(pattern), flags, parseError, status));
  if (U_FAILURE(status) || compiled == nullptr) {
    return nullptr;
  }
  if (cache.size() >= kMaxCachedPatterns) {
    cache.clear();
  }
  return cache.emplace(std::move(key), std::move(compiled)).first->second.get();
}

std::unique_ptr<icu::RegexMatcher> makeMatcher(const icu::RegexPattern& pattern, const icu::UnicodeString& subject) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(subject, status));
  return U_SUCCESS(status) ? std::move(matcher) : nullptr;
}

RegexMatch currentMatch(icu::RegexMatcher& matcher, const icu::UnicodeString& subject) {
  RegexMatch match;
  const int32_t groups = matcher.groupCount();
  match.captures.reserve(static_cast<std::size_t>(groups) + 1);
  for (int32_t group = 0; group <= groups; ++group) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = matcher.start(group, status);
    const int32_t end = matcher.end(group, status);
    if (U_FAILURE(status) || start < 0 || end < start) {
      match.captures.emplace_back();
      continue;
    }
    Capture capture;
    capture.range = Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
    capture.text = toUTF8(subject.tempSubStringBetween(start, end));
    match.captures.emplace_back(std::move(capture));
  }
  return match;
}

bool isASCIIAlphanumeric(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  std::size_t index = 0;
  while (index < utf8.size()) {
    if (static_cast<unsigned char>(utf8[index]) < 0x80) {
      ++units;
      ++index;
      continue;
    }
    units += unitsOf(nextCodePoint(utf8, index));
  }
  return units;
}

std::size_t utf8Offset(std::string_view utf8, std::size_t utf16Index) {
  return offsetOfIndex(utf8, utf16Index, false);
}

std::size_t utf16Index(std::string_view utf8, std::size_t byteOffset) {
  std::size_t units = 0;
  std::size_t index = 0;
  while (index < utf8.size()) {
    const char32_t c = nextCodePoint(utf8, index);
    if (index > byteOffset) {
      break;
    }
    units += unitsOf(c);
  }
  return units;
}

char16_t utf16UnitAt(std::string_view utf8, std::size_t utf16Index) {
  std::size_t units = 0;
  std::size_t index = 0;
  while (index < utf8.size()) {
    const char32_t c = nextCodePoint(utf8, index);
    const std::size_t width = unitsOf(c);
    if (utf16Index < units + width) {
      if (width == 1) {
        return static_cast<char16_t>(c);
      }
      return utf16Index == units ? static_cast<char16_t>(U16_LEAD(c)) : static_cast<char16_t>(U16_TRAIL(c));
    }
    units += width;
  }
  return 0;
}

std::string prefix(std::string_view utf8, std::size_t maxUTF16Length) {
  return std::string(utf8.substr(0, offsetOfIndex(utf8, maxUTF16Length, false)));
}

std::string suffixFrom(std::string_view utf8, std::size_t utf16Index) {
  return std::string(utf8.substr(offsetOfIndex(utf8, utf16Index, true)));
}

std::string substring(std::string_view utf8, Range range) {
  const std::size_t start = offsetOfIndex(utf8, range.location, true);
  const std::size_t endIndex =
      range.length > SIZE_MAX - range.location ? SIZE_MAX : range.location + range.length;
  const std::size_t end = offsetOfIndex(utf8, endIndex, false);
  return end > start ? std::string(utf8.substr(start, end - start)) : std::string();
}

std::u16string toUTF16(std::string_view utf8) {
  bool illFormed = false;
  return convertedToUTF16(utf8, illFormed);
}

std::string fromUTF16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t index = 0; index < utf16.size(); ++index) {
    const char16_t unit = utf16[index];
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
    } else if (U16_IS_LEAD(unit) && index + 1 < utf16.size() && U16_IS_TRAIL(utf16[index + 1])) {
      appendUTF8(out, static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, utf16[index + 1])));
      ++index;
    } else if (U16_IS_SURROGATE(unit)) {
      appendUTF8(out, kReplacementCharacter);
    } else {
      appendUTF8(out, unit);
    }
  }
  return out;
}

bool isValidUTF8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t length = bytes.size();
  std::size_t index = 0;
  while (index < length) {
    UChar32 c;
    U8_NEXT(data, index, length, c);
    if (c < 0) {
      return false;
    }
  }
  return true;
}

std::size_t composedCharacterCount(std::string_view utf8) {
  if (isASCII(utf8)) {
    // Every ASCII character stands alone except a return followed by a line feed.
    std::size_t count = utf8.size();
    for (std::size_t index = 1; index < utf8.size(); ++index) {
      if (utf8[index] == '\n' && utf8[index - 1] == '\r') {
        --count;
      }
    }
    return count;
  }
  std::size_t count = 0;
  forEachClusterBytes(utf8, [&](std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count;
}

void forEachComposedCharacter(std::string_view utf8,
                              const std::function<bool(std::string_view character, Range range)>& visit) {
  forEachCluster(utf8, visit);
}

std::vector<Range> composedCharacterRanges(std::string_view utf8) {
  std::vector<Range> ranges;
  forEachCluster(utf8, [&](std::string_view, Range range) {
    ranges.push_back(range);
    return true;
  });
  return ranges;
}

std::vector<std::string> composedCharacters(std::string_view utf8) {
  std::vector<std::string> characters;
  forEachCluster(utf8, [&](std::string_view character, Range) {
    characters.emplace_back(character);
    return true;
  });
  return characters;
}

Range composedCharacterRange(std::string_view utf8, std::size_t utf16Index) {
  std::optional<Range> found;
  std::size_t end = 0;
  forEachCluster(utf8, [&](std::string_view, Range range) {
    end = range.end();
    if (utf16Index < range.end()) {
      found = range;
      return false;
    }
    return true;
  });
  return found ? *found : Range{end, 0};
}

std::string prefixComposedCharacters(std::string_view utf8, std::size_t maxCount) {
  std::size_t count = 0;
  std::size_t endByte = 0;
  forEachClusterBytes(utf8, [&](std::size_t, std::size_t end) {
    if (count == maxCount) {
      return false;
    }
    ++count;
    endByte = end;
    return true;
  });
  return std::string(utf8.substr(0, endByte));
}

std::string trim(std::string_view utf8, TrimSet set) {
  std::size_t index = 0;
  std::size_t start = utf8.size();
  std::size_t end = 0;
  while (index < utf8.size()) {
    const std::size_t characterStart = index;
    const char32_t c = nextCodePoint(utf8, index);
    if (!isTrimmed(c, set)) {
      start = std::min(start, characterStart);
      end = index;
    }
  }
  return end > start ? std::string(utf8.substr(start, end - start)) : std::string();
}

std::string lowercase(std::string_view utf8) {
  if (isASCII(utf8)) {
    std::string out(utf8);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c - 'A' + 'a');
      }
    }
    return out;
  }
  return toUTF8(toUnicode(utf8).toLower(icu::Locale::getRoot()));
}

std::string uppercase(std::string_view utf8) {
  if (isASCII(utf8)) {
    std::string out(utf8);
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
    return out;
  }
  return toUTF8(toUnicode(utf8).toUpper(icu::Locale::getRoot()));
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.starts_with(prefix);
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
  return !suffix.empty() && text.ends_with(suffix);
}

bool contains(std::string_view text, std::string_view needle) {
  return !needle.empty() && text.find(needle) != std::string_view::npos;
}

std::string replaceOccurrences(std::string_view text, std::string_view target, std::string_view replacement) {
  if (target.empty()) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  std::size_t position = 0;
  for (std::size_t found = text.find(target); found != std::string_view::npos;
       found = text.find(target, position)) {
    out.append(text.substr(position, found - position));
    out.append(replacement);
    position = found + target.size();
  }
  out.append(text.substr(position));
  return out;
}

std::vector<std::string> components(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t position = 0;
  for (std::size_t found = text.find(separator); found != std::string_view::npos;
       found = text.find(separator, position)) {
    parts.emplace_back(text.substr(position, found - position));
    position = found + separator.size();
  }
  parts.emplace_back(text.substr(position));
  return parts;
}

namespace {

// ICU keeps the instance for the life of the process; nullptr without its data.
const icu::Normalizer2* nfcNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

}  // namespace

std::string normalizedNFC(std::string_view utf8) {
  const icu::Normalizer2* normalizer = nfcNormalizer();
  if (normalizer == nullptr || isASCII(utf8)) {
    return std::string(utf8);
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString normalized = normalizer->normalize(toUnicode(utf8), status);
  return U_SUCCESS(status) ? toUTF8(normalized) : std::string(utf8);
}

bool isNormalizedNFC(std::string_view utf8) {
  if (isASCII(utf8)) {
    return true;
  }
  const icu::Normalizer2* normalizer = nfcNormalizer();
  if (normalizer == nullptr || !isValidUTF8(utf8)) {
    return false;
  }
  UErrorCode status = U_ZERO_ERROR;
  const bool normalized = normalizer->isNormalizedUTF8(icu::StringPiece(utf8.data(), icuLength(utf8)), status);
  return U_SUCCESS(status) && normalized;
}

std::vector<std::string_view> nfcSegments(std::string_view utf8) {
  const icu::Normalizer2* normalizer = nfcNormalizer();
  std::vector<std::string_view> segments;
  std::size_t segmentStart = 0;
  std::size_t index = 0;
  while (index < utf8.size()) {
    const std::size_t start = index;
    const char32_t c = nextCodePoint(utf8, index);
    const bool boundary = normalizer == nullptr || normalizer->hasBoundaryBefore(static_cast<UChar32>(c));
    if (boundary && start > segmentStart) {
      segments.push_back(utf8.substr(segmentStart, start - segmentStart));
      segmentStart = start;
    }
  }
  if (segmentStart < utf8.size()) {
    segments.push_back(utf8.substr(segmentStart));
  }
  return segments;
}

namespace {

UChar32 codePointAt(std::u16string_view utf16, std::size_t index) {
  UChar32 c;
  U16_GET(utf16.data(), 0, index, utf16.size(), c);
  return c;
}

bool isTrailByte(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// ICU's C interface works on the units where they are, without copies.
const UNormalizer2* nfcUNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

// Well-formed UTF-8 in UTF-16, with where each unit's character starts in
// the bytes and the units that are not quick yes.
struct TypedUnits {
  std::u16string units;
  // One more than the units: the last is the length of the bytes.
  std::unique_ptr<std::uint32_t[]> byteOffsets;
  // Ascending; a surrogate pair by its first unit.
  std::vector<std::uint32_t> notQuickYes;
};

// The UTF-16 form of well-formed UTF-8 of at most INT32_MAX bytes; nullopt
// for ill-formed bytes (as isValidUTF8 finds them).
std::optional<TypedUnits> wellFormedUTF16(std::string_view utf8, const CompositionUnits& table) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const std::size_t size = utf8.size();
  TypedUnits typed;
  // Never more units than bytes.
  typed.units.resize(size);
  typed.byteOffsets = std::make_unique_for_overwrite<std::uint32_t[]>(size + 1);
  char16_t* unit = typed.units.data();
  std::uint32_t* offset = typed.byteOffsets.get();
  std::size_t index = 0;
  while (index < size) {
    const std::uint8_t lead = bytes[index];
    if (lead < 0x80) {
      *unit++ = lead;
      *offset++ = static_cast<std::uint32_t>(index++);
      continue;
    }
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead < 0xC2 || lead > 0xF4 || size - index < length) return std::nullopt;
    // Overlong forms, surrogates and code points past U+10FFFF are ill-formed.
    char32_t c = 0;
    if (length == 2) {
      if (!isTrailByte(bytes[index + 1])) return std::nullopt;
      c = ((lead & 0x1Fu) << 6) | (bytes[index + 1] & 0x3Fu);
    } else if (length == 3) {
      // Most text outside ASCII takes three bytes: one test for both trail
      // bytes, one for overlong forms and surrogates.
      const std::uint8_t second = bytes[index + 1];
      const std::uint8_t third = bytes[index + 2];
      if (((second & 0xC0u) ^ 0x80u) | ((third & 0xC0u) ^ 0x80u)) return std::nullopt;
      c = ((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
      if ((c < 0x800) | (c - 0xD800u < 0x800u)) return std::nullopt;
    } else {
      if (!isTrailByte(bytes[index + 1]) || !isTrailByte(bytes[index + 2]) || !isTrailByte(bytes[index + 3])) {
        return std::nullopt;
      }
      c = ((lead & 0x07u) << 18) | ((bytes[index + 1] & 0x3Fu) << 12) | ((bytes[index + 2] & 0x3Fu) << 6) |
          (bytes[index + 3] & 0x3Fu);
      if (c < 0x10000 || c > 0x10FFFF) return std::nullopt;
    }
    if (c > 0xFFFF || !table.isQuickYes(static_cast<char16_t>(c))) {
      typed.notQuickYes.push_back(static_cast<std::uint32_t>(unit - typed.units.data()));
    }
    if (c > 0xFFFF) {
      *unit++ = static_cast<char16_t>(U16_LEAD(c));
      *unit++ = static_cast<char16_t>(U16_TRAIL(c));
      *offset++ = static_cast<std::uint32_t>(index);
      *offset++ = static_cast<std::uint32_t>(index);
    } else {
      *unit++ = static_cast<char16_t>(c);
      *offset++ = static_cast<std::uint32_t>(index);
    }
    index += length;
  }
  *offset = static_cast<std::uint32_t>(size);
  typed.units.resize(static_cast<std::size_t>(unit - typed.units.data()));
  return typed;
}

bool startsSegment(const UNormalizer2* normalizer, const CompositionUnits& table, std::u16string_view utf16,
                   std::size_t index) {
  const char16_t unit = utf16[index];
  if (!U16_IS_SURROGATE(unit)) return table.startsSegment(unit);
  return unorm2_hasBoundaryBefore(normalizer, codePointAt(utf16, index));
}

// Where the segment starting at index ends: before the next character where
// composition starts afresh.
std::size_t nfcSegmentEnd(const UNormalizer2* normalizer, const CompositionUnits& table, std::u16string_view utf16,
                          std::size_t index) {
  U16_FWD_1(utf16.data(), index, utf16.size());
  while (index < utf16.size() && !startsSegment(normalizer, table, utf16, index)) {
    U16_FWD_1(utf16.data(), index, utf16.size());
  }
  return index;
}

// The end of the longest run of whole segments from index that is its own
// composed form: what passes ICU's quick check, cut back to a segment start.
std::size_t quickCheckedRunEnd(const UNormalizer2* normalizer, const CompositionUnits& table,
                               std::u16string_view utf16, std::size_t index) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t span = unorm2_spanQuickCheckYes(normalizer, utf16.data() + index,
                                                static_cast<int32_t>(utf16.size() - index), &status);
  if (U_FAILURE(status)) return index;
  std::size_t end = index + static_cast<std::size_t>(span);
  while (end > index && end < utf16.size() && !startsSegment(normalizer, table, utf16, end)) {
    U16_BACK_1(utf16.data(), index, end);
  }
  return end;
}

// As quickCheckedRunEnd, asking ICU about as little as it can. ICU's quick
// check passes a quick-yes character keeping nothing of what came before
// it: checking from the last quick-yes unit of the run ends where checking
// from index would. A character that may compose with the one before ends
// the run before that one, which starts a segment. notQuickYes: the first
// unit from index on that is not quick yes, or the end.
std::size_t composedRunEnd(const UNormalizer2* normalizer, const CompositionUnits& table,
                           std::u16string_view utf16, std::size_t index, std::size_t notQuickYes) {
  if (notQuickYes == utf16.size()) return notQuickYes;
  if (notQuickYes == index) return quickCheckedRunEnd(normalizer, table, utf16, index);
  if (table.isMaybe(utf16[notQuickYes])) return notQuickYes - 1;
  return quickCheckedRunEnd(normalizer, table, utf16, notQuickYes - 1);
}

// Appends the composed form of a segment; the segment itself when ICU fails.
void appendComposedSegment(const UNormalizer2* normalizer, std::u16string_view segment, std::u16string& out) {
  const std::size_t begin = out.size();
  // Composition makes at most three units of one.
  std::size_t capacity = 3 * segment.size();
  for (;;) {
    out.resize(begin + capacity);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unorm2_normalize(normalizer, segment.data(), static_cast<int32_t>(segment.size()),
                                            out.data() + begin, static_cast<int32_t>(capacity), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && static_cast<std::size_t>(length) > capacity) {
      capacity = static_cast<std::size_t>(length);
      continue;
    }
    if (U_FAILURE(status)) {
      out.resize(begin);
      out.append(segment);
    } else {
      out.resize(begin + static_cast<std::size_t>(length));
    }
    return;
  }
}

// The composed forms of the short segments composed last. A text typed
// decomposed repeats a few segments (a letter and its accent, a syllable's
// jamo), and looking one up costs far less than composing it again.
class ComposedSegmentMemo {
 public:
  explicit ComposedSegmentMemo(const UNormalizer2* normalizer) : _normalizer(normalizer) {}

  void appendComposed(std::u16string_view segment, std::u16string& out) {
    if (segment.size() > kMaxUnits) {
      appendComposedSegment(_normalizer, segment, out);
      return;
    }
    Slot& slot = _slots[slotOf(segment)];
    if (slot.segment() != segment) {
      std::u16string composed;
      appendComposedSegment(_normalizer, segment, composed);
      if (composed.size() > kMaxUnits) {
        out += composed;
        return;
      }
      slot.remember(segment, composed);
    }
    // Most segments compose to one unit, which needs no copying call.
    const std::u16string_view composed = slot.composed();
    if (composed.size() == 1) {
      out.push_back(composed.front());
    } else {
      out.append(composed);
    }
  }

 private:
  static constexpr std::size_t kMaxUnits = 7;
  static constexpr std::size_t kSlots = 64;

  // A segment and its composed form, kept in place without an allocation.
  class Slot {
   public:
    std::u16string_view segment() const { return {_segment.data(), _segmentLength}; }
    std::u16string_view composed() const { return {_composed.data(), _composedLength}; }
    void remember(std::u16string_view segment, std::u16string_view composed) {
      _segmentLength = segment.copy(_segment.data(), kMaxUnits);
      _composedLength = composed.copy(_composed.data(), kMaxUnits);
    }

   private:
    std::array<char16_t, kMaxUnits> _segment{};
    std::array<char16_t, kMaxUnits> _composed{};
    std::size_t _segmentLength = 0;  // 0 for a slot not used yet: segments are never empty
    std::size_t _composedLength = 0;
  };

  // From the first and last units and the length: segments that differ
  // only inside may share a slot, which costs a composition, not a result.
  static std::size_t slotOf(std::u16string_view segment) {
    const std::uint64_t key =
        (std::uint64_t{segment.front()} << 32) | (std::uint64_t{segment.back()} << 8) | segment.size();
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15U) >> 58);  // the top six bits: one of 64 slots
  }

  const UNormalizer2* _normalizer;
  std::array<Slot, kSlots> _slots;
};

NFCStretches nfcStretchesOfEachSegment(std::string_view utf8) {
  NFCStretches result;
  for (const std::string_view segment : nfcSegments(utf8)) {
    const std::size_t begin = result.composed.size();
    result.composed += toUTF16(normalizedNFC(segment));
    result.stretches.push_back({segment, begin, result.composed.size()});
  }
  return result;
}

}  // namespace

NFCStretches nfcStretches(std::string_view utf8) {
  const UNormalizer2* normalizer = nfcUNormalizer();
  if (normalizer == nullptr || utf8.size() > static_cast<std::size_t>(INT32_MAX)) {
    return nfcStretchesOfEachSegment(utf8);
  }
  const CompositionUnits& table = CompositionUnits::builtIn();
  const std::optional<TypedUnits> typed = wellFormedUTF16(utf8, table);
  if (!typed) return nfcStretchesOfEachSegment(utf8);
  const std::vector<std::uint32_t>& notQuickYes = typed->notQuickYes;
  std::size_t nextNotQuickYes = 0;  // in notQuickYes
  const std::u16string_view units = typed->units;
  const std::uint32_t* const byteOffsets = typed->byteOffsets.get();
  NFCStretches result;
  result.composed.reserve(units.size());
  // Most texts have about one stretch for each unit that is not quick yes.
  result.stretches.reserve(notQuickYes.size() + 1);
  std::optional<ComposedSegmentMemo> memo;  // made for the first segment to compose
  std::size_t unit = 0;
  bool lastIsRun = false;
  // Each stretch starts a segment: a run that is its own composed form, or
  // else the one segment there, composed. A run ends where the quick check
  // found a segment to compose, so none is looked for right after one.
  while (unit < units.size()) {
    while (nextNotQuickYes < notQuickYes.size() && notQuickYes[nextNotQuickYes] < unit) ++nextNotQuickYes;
    const std::size_t runBreak = nextNotQuickYes < notQuickYes.size() ? notQuickYes[nextNotQuickYes] : units.size();
    std::size_t end = lastIsRun ? unit : composedRunEnd(normalizer, table, units, unit, runBreak);
    const bool isRun = end > unit;
    if (!isRun) end = nfcSegmentEnd(normalizer, table, units, unit);
    const std::u16string_view stretch = units.substr(unit, end - unit);
    const std::size_t begin = result.composed.size();
    if (isRun) {
      result.composed.append(stretch);
    } else {
      if (!memo) memo.emplace(normalizer);
      memo->appendComposed(stretch, result.composed);
    }
    const std::size_t byte = byteOffsets[unit];
    const std::string_view typedStretch(utf8.data() + byte, byteOffsets[end] - byte);
    result.stretches.push_back({typedStretch, begin, result.composed.size(), isRun});
    lastIsRun = isRun;
    unit = end;
  }
  return result;
}

std::string RegexMatch::group(std::size_t index) const {
  if (index >= captures.size() || !captures[index]) {
    return {};
  }
  return captures[index]->text;
}

bool isValidRegex(std::string_view pattern, RegexOptions options) {
  return compiledPattern(pattern, options) != nullptr;
}

bool matchesRegex(std::string_view text, std::string_view pattern, RegexOptions options) {
  const icu::RegexPattern* compiled = compiledPattern(pattern, options);
  if (compiled == nullptr) {
    return false;
  }
  const icu::UnicodeString subject = toUnicode(text);
  const auto matcher = makeMatcher(*compiled, subject);
  if (!matcher) {
    return false;
  }
  UErrorCode status = U_ZERO_ERROR;
  const bool matched = matcher->matches(status);
  return U_SUCCESS(status) && matched;
}

std::optional<std::vector<RegexMatch>> findRegex(std::string_view text, std::string_view pattern,
                                                 RegexOptions options) {
  const icu::RegexPattern* compiled = compiledPattern(pattern, options);
  if (compiled == nullptr) {
    return std::nullopt;
  }
  const icu::UnicodeString subject = toUnicode(text);
  const auto matcher = makeMatcher(*compiled, subject);
  if (!matcher) {
    return std::nullopt;
  }
  std::vector<RegexMatch> matches;
  UErrorCode status = U_ZERO_ERROR;
  while (matcher->find(status) && U_SUCCESS(status)) {
    matches.push_back(currentMatch(*matcher, subject));
  }
  return matches;
}

std::optional<RegexMatch> firstRegexMatch(std::string_view text, std::string_view pattern, RegexOptions options) {
  const icu::RegexPattern* compiled = compiledPattern(pattern, options);
  if (compiled == nullptr) {
    return std::nullopt;
  }
  const icu::UnicodeString subject = toUnicode(text);
  const auto matcher = makeMatcher(*compiled, subject);
  if (!matcher) {
    return std::nullopt;
  }
  UErrorCode status = U_ZERO_ERROR;
  if (!matcher->find(status) || U_FAILURE(status)) {
    return std::nullopt;
  }
  return currentMatch(*matcher, subject);
}

std::optional<std::string> replaceRegex(std::string_view text, std::string_view pattern,
                                        std::string_view replacement, RegexOptions options) {
  const icu::RegexPattern* compiled = compiledPattern(pattern, options);
  if (compiled == nullptr) {
    return std::nullopt;
  }
  const icu::UnicodeString subject = toUnicode(text);
  const auto matcher = makeMatcher(*compiled, subject);
  if (!matcher) {
    return std::nullopt;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString replaced = matcher->replaceAll(toUnicode(replacement), status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  return toUTF8(replaced);
}

std::string percentEncode(std::string_view utf8, std::string_view allowed, std::string_view alsoEscape) {
  std::array<bool, 128> kept{};
  for (unsigned char c = 0; c < 128; ++c) {
    kept[c] = isASCIIAlphanumeric(c);
  }
  for (const char c : allowed) {
    if (static_cast<unsigned char>(c) < 128) {
      kept[static_cast<unsigned char>(c)] = true;
    }
  }
  for (const char c : alsoEscape) {
    if (static_cast<unsigned char>(c) < 128) {
      kept[static_cast<unsigned char>(c)] = false;
    }
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128 && kept[byte]) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] != '%') {
      out.push_back(text[index]);
      continue;
    }
    if (index + 2 >= text.size()) {
      return std::nullopt;
    }
    const int high = hexDigitValue(text[index + 1]);
    const int low = hexDigitValue(text[index + 2]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(high * 16 + low));
    index += 2;
  }
  if (!isValidUTF8(out)) {
    return std::nullopt;
  }
  return out;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace foundation::text
