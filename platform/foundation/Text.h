// Unicode text helpers over UTF-8 strings (ICU underneath).
//
// Text is UTF-8 everywhere, but the app counts and indexes text the way the
// phone platform did: in UTF-16 code units, or in composed characters (what a
// reader sees as one character: an emoji with its modifiers, a flag, a letter
// with its accents). Ranges below are UTF-16 ranges unless a name says bytes.
//
// Malformed UTF-8 never fails: each ill-formed sequence counts as one
// replacement character (U+FFFD), the same way in every function here.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::text {

// A range of UTF-16 code units.
struct Range {
  std::size_t location = 0;
  std::size_t length = 0;

  std::size_t end() const { return location + length; }
  bool operator==(const Range&) const = default;
};

// --- UTF-16 lengths and indexes ---

std::size_t utf16Length(std::string_view utf8);
// The byte offset where the character at a UTF-16 index starts. An index in
// the middle of a surrogate pair gives the start of that pair; an index at or
// past the end gives utf8.size().
std::size_t utf8Offset(std::string_view utf8, std::size_t utf16Index);
// The UTF-16 index of the character containing a byte offset (offsets inside
// a multi-byte character give its start); past the end gives utf16Length().
std::size_t utf16Index(std::string_view utf8, std::size_t byteOffset);
// The UTF-16 code unit at an index, or 0 when the index is past the end.
char16_t utf16UnitAt(std::string_view utf8, std::size_t utf16Index);

// The longest start of the text that is at most maxUTF16Length units long;
// a surrogate pair that does not fit whole is left out.
std::string prefix(std::string_view utf8, std::size_t maxUTF16Length);
// The text from a UTF-16 index to the end.
std::string suffixFrom(std::string_view utf8, std::size_t utf16Index);
// The text in a UTF-16 range, clamped to the text. A surrogate pair cut by
// either end of the range is left out.
std::string substring(std::string_view utf8, Range range);

std::u16string toUTF16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string fromUTF16(std::u16string_view utf16);
bool isValidUTF8(std::string_view bytes);

// --- Composed characters (extended grapheme clusters) ---

std::size_t composedCharacterCount(std::string_view utf8);
std::vector<Range> composedCharacterRanges(std::string_view utf8);
std::vector<std::string> composedCharacters(std::string_view utf8);
// Calls visit with each composed character and its range, in order, until it
// returns false.
void forEachComposedCharacter(std::string_view utf8,
                              const std::function<bool(std::string_view character, Range range)>& visit);
// The range of the composed character containing a UTF-16 index; an empty
// range at the end when the index is past the end.
Range composedCharacterRange(std::string_view utf8, std::size_t utf16Index);
// The longest start of the text holding at most maxCount composed characters.
std::string prefixComposedCharacters(std::string_view utf8, std::size_t maxCount);

// --- Trimming, case, searching ---

enum class TrimSet {
  SpacesAndTabs,          // Unicode space separators and the tab
  WhitespaceAndNewlines,  // all Unicode separators, tab, line feeds and returns, U+0085
};
std::string trim(std::string_view utf8, TrimSet set);

// Full Unicode case mapping, independent of any locale.
std::string lowercase(std::string_view utf8);
std::string uppercase(std::string_view utf8);

// As on the phone platform, an empty needle is never found: hasPrefix(s, "")
// and contains(s, "") are false.
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view needle);
// Every occurrence of target replaced, left to right; an empty target
// changes nothing.
std::string replaceOccurrences(std::string_view text, std::string_view target, std::string_view replacement);
// The parts between separators: "a,b," gives "a", "b", ""; "" gives one
// empty part; an empty separator gives the text itself.
std::vector<std::string> components(std::string_view text, std::string_view separator);

// --- Canonical equivalence (Unicode normalization) ---

// The text in Normalization Form C: canonically equivalent texts (a
// precomposed "é", or "e" followed by U+0301) give the same bytes.
std::string normalizedNFC(std::string_view utf8);
// Whether the text is well-formed UTF-8 already in Normalization Form C.
bool isNormalizedNFC(std::string_view utf8);
// The text cut before every character where composition starts afresh (a
// character stays with the marks that may compose with it), so the NFC of
// the text is the NFC of each part, joined. "" gives no parts.
std::vector<std::string_view> nfcSegments(std::string_view utf8);

// A stretch of a text and where its Normalization Form C lies in the
// composed text, in UTF-16 units.
struct NFCStretch {
  std::string_view typed;
  std::size_t composedBegin = 0;
  std::size_t composedEnd = 0;
  // Set where the stretch is known to be its own composed form, so its
  // composed units are its typed characters, one for one.
  bool asTyped = false;
  bool operator==(const NFCStretch&) const = default;
};

struct NFCStretches {
  std::u16string composed;  // the text in Normalization Form C, in UTF-16
  std::vector<NFCStretch> stretches;
};

// The text in Normalization Form C, cut into stretches of whole nfcSegments:
// each stretch either is its own composed form (most often a long run of
// segments) or is one segment, composed on its own. In ill-formed UTF-8
// every segment is a stretch. "" gives no stretches.
NFCStretches nfcStretches(std::string_view utf8);

// --- Regular expressions (ICU syntax) ---

struct RegexOptions {
  bool caseInsensitive = false;
  bool dotMatchesLineSeparators = false;
  bool anchorsMatchLines = false;  // ^ and $ at every line
};

struct Capture {
  Range range;
  std::string text;
};

struct RegexMatch {
  // [0] is the whole match, then one entry per capture group; a group that
  // took no part in the match is empty.
  std::vector<std::optional<Capture>> captures;

  Range range() const { return captures.front()->range; }
  const std::string& text() const { return captures.front()->text; }
  // The text of a group, or "" when the group took no part or does not exist.
  std::string group(std::size_t index) const;
};

bool isValidRegex(std::string_view pattern, RegexOptions options = {});
// True when the whole text matches; false for an invalid pattern.
bool matchesRegex(std::string_view text, std::string_view pattern, RegexOptions options = {});
// Every match left to right; nullopt for an invalid pattern.
std::optional<std::vector<RegexMatch>> findRegex(std::string_view text, std::string_view pattern,
                                                 RegexOptions options = {});
// The first match; nullopt when there is none or the pattern is invalid.
std::optional<RegexMatch> firstRegexMatch(std::string_view text, std::string_view pattern,
                                          RegexOptions options = {});
// Every match replaced by a template where $0..$9 are the captures and a
// backslash escapes the next character; nullopt for an invalid pattern or
// template.
std::optional<std::string> replaceRegex(std::string_view text, std::string_view pattern,
                                        std::string_view replacement, RegexOptions options = {});

// --- Percent encoding ---

// Characters that URLs may carry as they are (unreserved, reserved and '%').
inline constexpr std::string_view kURLLegalCharacters = "-_.!~*'();/?:@&=+$,#%[]";
// The reserved characters the app escapes in parameter values.
inline constexpr std::string_view kURLReservedCharacters = "!*'();:@&=+$,/?%#[]";
// Characters allowed unescaped in a URL query.
inline constexpr std::string_view kURLQueryAllowedCharacters = "-._~!$&'()*+,;=:@/?";

// Keeps ASCII letters, digits and the characters of allowed, except those in
// alsoEscape; every other byte becomes %XX (upper-case hex).
std::string percentEncode(std::string_view utf8, std::string_view allowed = kURLLegalCharacters,
                          std::string_view alsoEscape = {});
// Decodes %XX escapes; nullopt when an escape is malformed or the decoded
// bytes are not valid UTF-8. '+' stays '+'.
std::optional<std::string> percentDecode(std::string_view text);
// The value of one hex digit (0-9, a-f, A-F), or -1.
int hexDigitValue(char c);

}  // namespace foundation::text
