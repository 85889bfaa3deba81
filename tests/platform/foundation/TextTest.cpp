/*
 * Checks the UTF-8 text functions against small tables of input and expected result. Strings are
 * stored as UTF-8 bytes, but positions, lengths and ranges are counted in UTF-16 units, so much of
 * the code here is about the points where the two disagree: surrogate pairs, ill-formed bytes, and
 * characters built from several code points. The later tests cover trimming, case, search, ICU
 * regular expressions, percent coding and NFC composition. Where two functions answer the same
 * question, such as a count and a list, both are run on the same input and must agree.
 */
#include "platform/foundation/Text.h"

#include <gtest/gtest.h>

namespace foundation::text {
namespace {

// "a", U+1F600 (a surrogate pair in UTF-16), "b".
const std::string kSmile = "a\xF0\x9F\x98\x80" "b";

// Four pictographs of two UTF-16 units each plus three one-unit joiners make 4 * 2 + 3 = 11 units,
// yet a reader sees one character.
const std::string kFamily = "👨‍👩‍👧‍👦";       // four people joined by ZWJ
const std::string kThumbsUp = "👍🏽";        // with a skin tone modifier
// A regional indicator lies above U+FFFF and takes two units, so four of them make 8 units but two
// flags.
const std::string kFlags = "🇨🇳🇯🇵";        // two regional indicator pairs
const std::string kAccented = "e\xCC\x81";  // e + combining acute accent

// The length and the size of the converted string must match, also for ill-formed input, or
// indexes computed with one would miss in the other.
TEST(TextLength, CountsUTF16Units) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {"hello", 5},
      {"中文", 2},
      {kSmile, 4},
      {kFamily, 11},
      {kFlags, 8},
      {kAccented, 2},
      {"\xFF", 1},           // a stray byte is one replacement character
      {"\xE4\xB8", 1},       // so is a truncated sequence
      {"a\xED\xA0\x80z", 5},  // an encoded surrogate: three ill-formed bytes
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(utf16Length(text), expected) << text;
    EXPECT_EQ(toUTF16(text).size(), expected) << text;
  }
}

// In kSmile "a" is byte 0, the emoji bytes 1 to 4 and "b" byte 5; in UTF-16 they are unit 0, units
// 1 and 2, and unit 3. Index 2 is the second half of the pair and has no byte offset of its own,
// so it maps back to byte 1, where the emoji starts. Index 99 is clamped to the end, byte 6.
TEST(TextIndex, MapsUTF16IndexesToByteOffsets) {
  const std::vector<std::pair<std::size_t, std::size_t>> offsets = {
      {0, 0}, {1, 1}, {2, 1}, {3, 5}, {4, 6}, {99, 6}};
  for (const auto& [index, offset] : offsets) {
    EXPECT_EQ(utf8Offset(kSmile, index), offset) << index;
  }
  // The way back rounds down too: byte offsets 2 and 4 lie inside the emoji and give its first
  // unit, 1.
  const std::vector<std::pair<std::size_t, std::size_t>> indexes = {
      {0, 0}, {1, 1}, {2, 1}, {4, 1}, {5, 3}, {6, 4}, {99, 4}};
  for (const auto& [offset, index] : indexes) {
    EXPECT_EQ(utf16Index(kSmile, offset), index) << offset;
  }
  // These characters take three bytes and one unit each, so index 2 is byte 6, and byte 7, inside
  // the third character, is index 2.
  EXPECT_EQ(utf8Offset("中文字", 2), 6u);
  EXPECT_EQ(utf16Index("中文字", 7), 2u);
}

// For U+1F600, subtracting 0x10000 leaves 0xF600. Its upper ten bits, 0x3D, give 0xD800 + 0x3D =
// 0xD83D, and its lower ten, 0x200, give 0xDC00 + 0x200 = 0xDE00. An index at the end yields 0
// instead of failing.
TEST(TextIndex, UnitAtIndexSeesBothHalvesOfAPair) {
  EXPECT_EQ(utf16UnitAt(kSmile, 0), u'a');
  EXPECT_EQ(utf16UnitAt(kSmile, 1), char16_t{0xD83D});
  EXPECT_EQ(utf16UnitAt(kSmile, 2), char16_t{0xDE00});
  EXPECT_EQ(utf16UnitAt(kSmile, 3), u'b');
  EXPECT_EQ(utf16UnitAt(kSmile, 4), char16_t{0});
  EXPECT_EQ(utf16UnitAt("中", 0), u'中');
}

// The length is an upper limit, not a promise: at 2 the cut would fall between the halves of the
// emoji, so the result is just "a", one unit long.
TEST(TextCut, PrefixNeverSplitsASurrogatePair) {
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {0, ""}, {1, "a"}, {2, "a"}, {3, "a\xF0\x9F\x98\x80"}, {4, kSmile}, {100, kSmile}};
  for (const auto& [length, expected] : cases) {
    const std::string cut = prefix(kSmile, length);
    EXPECT_EQ(cut, expected) << length;
    EXPECT_TRUE(isValidUTF8(cut));
    EXPECT_LE(utf16Length(cut), length);
  }
}

// A range is a location and a length. A pair with one half outside is dropped whole: {2, 2} covers
// the emoji's second half and "b", and yields "b". Ranges that reach or start past the end are
// clamped, giving a shorter or empty string.
TEST(TextCut, SubstringLeavesOutPairsCutByTheRange) {
  struct Case {
    Range range;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{0, 1}, "a"},
      {{1, 2}, "\xF0\x9F\x98\x80"},
      {{0, 2}, "a"},  // the end falls inside the pair
      {{2, 2}, "b"},  // the start falls inside the pair
      {{2, 1}, ""},
      {{3, 100}, "b"},
      {{10, 5}, ""},
      {{0, SIZE_MAX}, kSmile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(substring(kSmile, c.range), c.expected) << c.range.location << "," << c.range.length;
  }
  EXPECT_EQ(substring("第一章 开始", {1, 2}), "一章");
  // Index 2 is the emoji's second half, so the suffix starts at the next whole character.
  EXPECT_EQ(suffixFrom(kSmile, 2), "b");
  EXPECT_EQ(suffixFrom("第一章", 1), "一章");
}

TEST(TextUTF16, ConvertsBothWays) {
  const std::string text = "a中" + kThumbsUp + "z";
  EXPECT_EQ(fromUTF16(toUTF16(text)), text);
  EXPECT_EQ(toUTF16(kSmile), std::u16string(u"a\U0001F600b"));
  // A lone surrogate cannot be written in UTF-8.
  EXPECT_EQ(fromUTF16(std::u16string{u'x', char16_t{0xD83D}, u'y'}), "x\xEF\xBF\xBDy");
  // The other kind of lone surrogate, a low one with no high one before it, also becomes U+FFFD.
  EXPECT_EQ(fromUTF16(std::u16string{char16_t{0xDE00}}), "\xEF\xBF\xBD");
}

// Strictness matters because overlong forms and encoded surrogates follow the
// lead-and-continuation pattern of UTF-8; a check of that pattern alone would accept them.
TEST(TextUTF16, ValidatesUTF8Strictly) {
  EXPECT_TRUE(isValidUTF8("中文 " + kFamily));
  EXPECT_FALSE(isValidUTF8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(isValidUTF8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUTF8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(isValidUTF8("\xE4\xB8"));          // truncated
}

// The expected numbers follow from which code points stick together. In the mixed case, "x", the
// family, the accented e, the ideograph and two flags make 6. The cases with an ideograph on both
// sides check that a cluster is still found between characters that stand alone.
TEST(TextComposed, CountsWhatAReaderSeesAsOneCharacter) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {"abc", 3},
      {"a\r\nb", 3},
      {"中文字符", 4},
      {kFamily, 1},
      {kThumbsUp, 1},
      {kFlags, 2},
      {kAccented, 1},
      {"x" + kFamily + kAccented + "中" + kFlags, 6},
      // Marks, joiners and pictographs between characters that stand alone.
      {"中" + kAccented + "文", 3},
      {"中" + kThumbsUp + "文", 3},
      {"ab" + kFlags + "cd", 6},
      {"🇨🇳🇯", 2},                                     // an odd regional indicator stands alone
      {"中\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8文", 3},  // Hangul jamo L V T
      {"中\r\n文", 3},
      {"中\xFF文", 3},
      {"\xC2\xA9\xEF\xB8\x8F中", 2},                    // (c) with an emoji variation selector
      {"中\xE2\x80\x8D中", 2},                            // a joiner binds only pictographs
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(composedCharacterCount(text), expected) << text;
    EXPECT_EQ(composedCharacters(text).size(), expected) << text;
  }
}

// The widths are 1, 4 (two surrogate pairs), 1 and 2 units, so the ranges start at 0, 1, 5 and 6
// and the text ends at 8. An index inside a character gives that character's full range: 3 lies in
// {1, 4}. The end index 8 belongs to no character and gives an empty range there.
TEST(TextComposed, RangesAreInUTF16Units) {
  const std::string text = "a" + kThumbsUp + "中" + kAccented;
  const std::vector<Range> expected = {{0, 1}, {1, 4}, {5, 1}, {6, 2}};
  EXPECT_EQ(composedCharacterRanges(text), expected);
  EXPECT_EQ(composedCharacters(text), (std::vector<std::string>{"a", kThumbsUp, "中", kAccented}));
  EXPECT_EQ(composedCharacterRange(text, 3), (Range{1, 4}));
  EXPECT_EQ(composedCharacterRange(text, 7), (Range{6, 2}));
  EXPECT_EQ(composedCharacterRange(text, 8), (Range{8, 0}));
}

TEST(TextComposed, VisitingStopsWhenAsked) {
  std::vector<std::string> seen;
  forEachComposedCharacter(kFamily + "ab", [&](std::string_view character, Range) {
    seen.emplace_back(character);
    // The callback's result means "go on". The first call returns true with one character seen,
    // the second returns false, so "b" is not visited.
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{kFamily, "a"}));
}

// The count is in composed characters, not units: 2 keeps the family and "a", which is 12 UTF-16
// units. A count beyond the end returns the whole text.
TEST(TextComposed, PrefixKeepsWholeCharacters) {
  EXPECT_EQ(prefixComposedCharacters(kFamily + "ab", 2), kFamily + "a");
  EXPECT_EQ(prefixComposedCharacters(kFlags, 1), "🇨🇳");
  EXPECT_EQ(prefixComposedCharacters("abc", 0), "");
  EXPECT_EQ(prefixComposedCharacters("abc", 10), "abc");
}

// SpacesAndTabs covers Unicode spaces but not line ends, so "\n a \n" stays whole: the newline at
// either end stops the trimming before it reaches the spaces inside. WhitespaceAndNewlines also
// takes U+2028, U+0085 and the vertical tab.
TEST(TextTrim, UsesTheTwoSets) {
  struct Case {
    std::string text;
    TrimSet set;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {" \t中文 \xE3\x80\x80", TrimSet::SpacesAndTabs, "中文"},  // U+3000 is a space
      {"\n a \n", TrimSet::SpacesAndTabs, "\n a \n"},
      {" \xC2\xA0x", TrimSet::SpacesAndTabs, "x"},  // no-break space
      {"\n\r\t a b \xE2\x80\xA8\xC2\xA0", TrimSet::WhitespaceAndNewlines, "a b"},
      {"\xC2\x85x\x0B", TrimSet::WhitespaceAndNewlines, "x"},
      {" \n\t ", TrimSet::WhitespaceAndNewlines, ""},
      {"", TrimSet::WhitespaceAndNewlines, ""},
      {"a", TrimSet::SpacesAndTabs, "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.text, c.set), c.expected) << c.text;
  }
}

TEST(TextCase, MapsFullUnicode) {
  EXPECT_EQ(lowercase("ÀÉÎ ABC"), "àéî abc");
  // Case mapping can change the length: one ß becomes two letters, so positions in the source
  // don't carry over to the result.
  EXPECT_EQ(uppercase("straße"), "STRASSE");
  EXPECT_EQ(uppercase("abc-1"), "ABC-1");
  EXPECT_EQ(lowercase("中文ABC"), "中文abc");
}

// An empty needle gives false here, unlike starts_with in the standard library, which accepts an
// empty prefix. Code moved from one to the other would change its answer.
TEST(TextSearch, EmptyNeedleIsNeverFound) {
  EXPECT_TRUE(hasPrefix("http://x", "http"));
  EXPECT_FALSE(hasPrefix("abc", ""));
  EXPECT_TRUE(hasSuffix("a.png", ".png"));
  EXPECT_FALSE(hasSuffix("abc", ""));
  EXPECT_TRUE(contains("第一章", "一"));
  EXPECT_FALSE(contains("abc", ""));
}

TEST(TextSearch, ReplacesAndSplits) {
  // Matches are taken from the left and don't overlap: the first two letters become "b" and the
  // remaining "a" is too short to match.
  EXPECT_EQ(replaceOccurrences("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replaceOccurrences("a,b", "", "x"), "a,b");
  EXPECT_EQ(replaceOccurrences("1\n2\n", "\n", "<br>"), "1<br>2<br>");
  // Two separators give three parts, so a trailing separator leaves an empty last part. Empty text
  // gives one empty part, not an empty list, and an empty separator cuts nothing.
  EXPECT_EQ(components("a,b,", ","), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(components("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(components("a||b", "||"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(components("ab", ""), (std::vector<std::string>{"ab"}));
}

// The pattern has to cover the text from start to end, as "b" against "abc" shows. The possessive
// a*+ takes the three letters and keeps them, so the final a finds nothing left.
TEST(TextRegex, FullMatchUsesICUSyntax) {
  struct Case {
    std::string text;
    std::string pattern;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"aaa", "a*a", true},
      {"aaa", "a*+a", false},  // possessive: gives nothing back
      {"abc", "b", false},     // the whole text must match
      {"13800138000", "1[3-9]\\d{9}", true},
      {"1380013800a", "1[3-9]\\d{9}", false},
      {"[微笑]", "\\[[^\\]]+\\]", true},
      {"user_01", "[A-Za-z0-9_]{4,16}", true},
      {"中文", "\\p{Han}+", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesRegex(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
  }
  EXPECT_TRUE(matchesRegex("ABC", "abc", {.caseInsensitive = true}));
  EXPECT_FALSE(matchesRegex("ABC", "abc"));
}

// The emoji takes units 0 and 1, so "[微笑]" starts at 2 and is 4 long; " and " fills 6 to 10 and
// "[12]" starts at 11. The group inside the first match is at 3, counted from the start of the
// text, not of the match.
TEST(TextRegex, FindsMatchesWithUTF16RangesAndGroups) {
  const std::string text = "😀[微笑] and [12]";
  const auto matches = findRegex(text, "\\[([^\\]]+)\\]");
  ASSERT_TRUE(matches.has_value());
  ASSERT_EQ(matches->size(), 2u);
  EXPECT_EQ((*matches)[0].range(), (Range{2, 4}));
  EXPECT_EQ((*matches)[0].text(), "[微笑]");
  EXPECT_EQ((*matches)[0].group(1), "微笑");
  EXPECT_EQ((*matches)[0].captures[1]->range, (Range{3, 2}));
  EXPECT_EQ((*matches)[1].range(), (Range{11, 4}));
  EXPECT_EQ((*matches)[1].group(1), "12");
  EXPECT_EQ(substring(text, (*matches)[1].range()), "[12]");

  // No match is an engaged optional holding an empty list; a pattern that doesn't compile gives no
  // value at all.
  const auto none = findRegex("plain", "\\d+");
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

// captures[0] is the whole match, so two groups make three entries. group() returns "" both for a
// group that took no part and for a number that doesn't exist; captures has to be read to tell a
// skipped group from one that matched empty text.
TEST(TextRegex, GroupThatTookNoPartIsEmpty) {
  const auto match = firstRegexMatch("b", "(a)?(b)");
  ASSERT_TRUE(match.has_value());
  ASSERT_EQ(match->captures.size(), 3u);
  EXPECT_FALSE(match->captures[1].has_value());
  EXPECT_EQ(match->group(1), "");
  EXPECT_EQ(match->group(2), "b");
  EXPECT_EQ(match->group(7), "");
  EXPECT_FALSE(firstRegexMatch("xyz", "\\d").has_value());
}

// The template uses $n for groups and a backslash for a literal dollar. Text without a match comes
// back unchanged, while $9 in a pattern with one group gives no value.
TEST(TextRegex, ReplacesEveryMatch) {
  EXPECT_EQ(replaceRegex("tel 138-0000, 139-1111", "(\\d+)-(\\d+)", "$2-$1"), "tel 0000-138, 1111-139");
  EXPECT_EQ(replaceRegex("a  b   c", "\\s++", " "), "a b c");
  EXPECT_EQ(replaceRegex("cost", "o", "\\$"), "c$st");
  EXPECT_EQ(replaceRegex("abc", "x", "y"), "abc");
  EXPECT_FALSE(replaceRegex("abc", "(b)", "$9").has_value());
}

// A bad pattern makes matchesRegex return false, just as a mismatch does, so isValidRegex is what
// tells the two apart.
TEST(TextRegex, InvalidPatternsFailQuietly) {
  for (const std::string pattern : {"(", "[a-", "a{2,1}", "*a", "\\", "(?<name", "a)"}) {
    EXPECT_FALSE(isValidRegex(pattern)) << pattern;
    EXPECT_FALSE(matchesRegex("a", pattern)) << pattern;
    EXPECT_FALSE(findRegex("a", pattern).has_value()) << pattern;
    EXPECT_FALSE(firstRegexMatch("a", pattern).has_value()) << pattern;
    EXPECT_FALSE(replaceRegex("a", pattern, "b").has_value()) << pattern;
  }
  EXPECT_TRUE(isValidRegex("a*+"));
}

// The second argument lists what may stay as it is and the third takes characters back out of that
// list. With both, "/", "?" and "#" are escaped; with the legal set alone they pass. Other
// characters are escaped byte by byte, so one ideograph becomes three escapes.
TEST(TextPercent, EncodesWithTheCallersReservedSet) {
  EXPECT_EQ(percentEncode("a b&c=中", kURLLegalCharacters, kURLReservedCharacters), "a%20b%26c%3D%E4%B8%AD");
  EXPECT_EQ(percentEncode(kURLReservedCharacters, kURLLegalCharacters, kURLReservedCharacters),
            "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
  EXPECT_EQ(percentEncode("-_.~Az09", kURLLegalCharacters, kURLReservedCharacters), "-_.~Az09");
  EXPECT_EQ(percentEncode("a b/?#x\"<>", kURLLegalCharacters), "a%20b/?#x%22%3C%3E");
  EXPECT_EQ(percentEncode("k=v&w", kURLQueryAllowedCharacters, "&="), "k%3Dv%26w");
}

// A plus sign stays a plus sign and is not read as a space. Besides broken escapes, the decoded
// bytes must form valid UTF-8: "%FF" and "%C0%AF" are well-written escapes but still give no
// value.
TEST(TextPercent, DecodesStrictly) {
  EXPECT_EQ(percentDecode("%E4%B8%AD%20a+b"), "中 a+b");
  EXPECT_EQ(percentDecode("%e4%b8%ad"), "中");
  EXPECT_EQ(percentDecode("plain"), "plain");
  EXPECT_EQ(percentDecode(""), "");
  for (const std::string bad : {"%", "%2", "abc%", "%G1", "%2G", "%FF", "%C3", "%ED%A0%80", "%C0%AF", "a%%20"}) {
    EXPECT_FALSE(percentDecode(bad).has_value()) << bad;
  }
  const std::string text = "书名：《测试》 & more/?";
  EXPECT_EQ(percentDecode(percentEncode(text, kURLLegalCharacters, kURLReservedCharacters)), text);
}

// In the last case the dot below sorts before the acute, so it joins the a as U+1EA1, and the
// acute stays behind as a separate mark. The composed form must itself pass the check, and the
// input passes just when composing leaves it unchanged.
TEST(TextNormalization, ComposesCanonicallyEquivalentForms) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain", "plain"},
      {"caf" + kAccented, "caf\xC3\xA9"},
      {"\xE2\x84\xAB", "\xC3\x85"},                      // the angstrom sign is U+00C5
      {"\u1112\u1161\u11AB", "\uD55C"},                   // Hangul jamo make a syllable
      {"a\xCC\x81\xCC\xA3", "\xE1\xBA\xA1\xCC\x81"},  // marks reordered, dot below composed
  };
  for (const auto& [text, composed] : cases) {
    EXPECT_EQ(normalizedNFC(text), composed) << text;
    EXPECT_TRUE(isNormalizedNFC(composed)) << composed;
    EXPECT_EQ(isNormalizedNFC(text), text == composed) << text;
  }
  EXPECT_FALSE(isNormalizedNFC("a\xFF"));
}

// A segment must be composable without its neighbours: joining the composed segments has to equal
// composing the whole text. A leading jamo such as U+1100 begins a new segment even right after a
// complete syllable.
TEST(TextNormalization, SegmentsComposeOnTheirOwn) {
  const std::string text = "ab" + kAccented + "<\xCC\xB8\u1112\u1161\u11AB\u1100" + kSmile;
  const std::vector<std::string_view> expected = {
      "a", "b", kAccented, "<\xCC\xB8", "\u1112\u1161\u11AB", "\u1100", "a", "\xF0\x9F\x98\x80", "b"};
  const std::vector<std::string_view> segments = nfcSegments(text);
  EXPECT_EQ(segments, expected);
  std::string joined;
  for (const std::string_view segment : segments) joined += normalizedNFC(segment);
  EXPECT_EQ(joined, normalizedNFC(text));
  EXPECT_TRUE(nfcSegments("").empty());
}

TEST(TextNormalization, StretchesKeepSegmentsThatAreComposedTogether) {
  struct Case {
    std::string text;
    std::vector<std::string_view> stretches;
  };
  // The expected lists hold string views, so this string must be a named variable that lives as
  // long as the cases.
  const std::string jamo = "\u1112\u1161\u11AB";
  const Case cases[] = {
      {"", {}},
      {"plain text", {"plain text"}},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", {"caf\xC3\xA9 \xF0\x9F\x98\x80"}},
      {"ab" + kAccented + "cd", {"ab", kAccented, "cd"}},
      {kAccented + kAccented, {kAccented, kAccented}},
      {jamo + "x" + jamo, {jamo, "x", jamo}},
      {"\xE2\x84\xAB!", {"\xE2\x84\xAB", "!"}},
      {"\xCC\x81" "a", {"\xCC\x81", "a"}},
      // Ill-formed text: every segment on its own.
      {"ab\xFF" + kAccented, {"a", "b", "\xFF", kAccented}},
  };
  for (const Case& c : cases) {
    const NFCStretches result = nfcStretches(c.text);
    std::vector<std::string_view> typed;
    // Tracks where the previous stretch ended. Each stretch must begin there and the last must end
    // at the size of the composed text, so the stretches cover it without gap or overlap.
    std::size_t composedEnd = 0;
    for (const NFCStretch& stretch : result.stretches) {
      typed.push_back(stretch.typed);
      EXPECT_EQ(stretch.composedBegin, composedEnd) << c.text;
      composedEnd = stretch.composedEnd;
      const std::u16string_view composed(result.composed);
      // A stretch's slice of the composed text must equal what composing its typed text alone
      // gives, so one stretch can be handled without looking at the others.
      EXPECT_EQ(composed.substr(stretch.composedBegin, stretch.composedEnd - stretch.composedBegin),
                toUTF16(normalizedNFC(stretch.typed)))
          << c.text;
    }
    EXPECT_EQ(typed, c.stretches) << c.text;
    EXPECT_EQ(composedEnd, result.composed.size()) << c.text;
    EXPECT_EQ(result.composed, toUTF16(normalizedNFC(c.text))) << c.text;
  }
}

}  // namespace
}  // namespace foundation::text
