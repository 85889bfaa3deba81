// nfcStretches answers most characters from its own tables and asks ICU
// only about the rest; here its stretches are checked against the cut made
// by asking ICU about every character.
#include <gtest/gtest.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <random>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"

namespace foundation::text {
namespace {

const UNormalizer2* nfc() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

bool startsSegmentAt(const std::u16string& units, std::size_t index) {
  UChar32 c;
  U16_GET(units.data(), 0, index, units.size(), c);
  return unorm2_hasBoundaryBefore(nfc(), c);
}

// The stretches of well-formed text cut by ICU alone: a run is what passes
// the quick check from its start, cut back to a segment start; where none
// does, and after every run, the next stretch is one segment, composed.
NFCStretches stretchesAskingICU(const std::string& text) {
  const std::u16string units = toUTF16(text);
  NFCStretches result;
  std::size_t unit = 0;
  std::size_t byte = 0;
  bool lastIsRun = false;
  while (unit < units.size()) {
    std::size_t end = unit;
    if (!lastIsRun) {
      UErrorCode status = U_ZERO_ERROR;
      end += static_cast<std::size_t>(unorm2_spanQuickCheckYes(
          nfc(), units.data() + unit, static_cast<int32_t>(units.size() - unit), &status));
      while (end > unit && end < units.size() && !startsSegmentAt(units, end)) U16_BACK_1(units.data(), unit, end);
    }
    const bool isRun = end > unit;
    if (!isRun) {
      U16_FWD_1(units.data(), end, units.size());
      while (end < units.size() && !startsSegmentAt(units, end)) U16_FWD_1(units.data(), end, units.size());
    }
    const std::string typed = fromUTF16(std::u16string_view(units).substr(unit, end - unit));
    const std::size_t begin = result.composed.size();
    result.composed += isRun ? units.substr(unit, end - unit) : toUTF16(normalizedNFC(typed));
    result.stretches.push_back({std::string_view(text).substr(byte, typed.size()), begin, result.composed.size(), isRun});
    lastIsRun = isRun;
    unit = end;
    byte += typed.size();
  }
  return result;
}

void expectStretchesAsICUCutsThem(const std::string& text) {
  const NFCStretches expected = stretchesAskingICU(text);
  const NFCStretches actual = nfcStretches(text);
  ASSERT_EQ(actual.composed, expected.composed) << text;
  ASSERT_EQ(actual.stretches, expected.stretches) << text;
  for (const NFCStretch& stretch : actual.stretches) {
    if (!stretch.asTyped) continue;
    const std::u16string_view composed =
        std::u16string_view(actual.composed).substr(stretch.composedBegin, stretch.composedEnd - stretch.composedBegin);
    ASSERT_EQ(fromUTF16(composed), stretch.typed) << text;
  }
}

TEST(TextStretches, CutWhereICUCutsCharacterByCharacter) {
  const std::string cases[] = {
      "",
      "plain ASCII only",
      "中文，标点。",
      "cafe\xCC\x81 \u1112\u1161\u11AB fuck 办假证。",
      // A mark that may compose first, after a run and after a segment.
      "\xCC\x81" "a",
      "ab\xCC\x81\xCC\x81",
      // Marks with a class that pass the quick check, in and out of order.
      "a\xCC\x96\xCC\x80x",
      "a\xCC\x80\xCC\x96x",
      "a\xCC\x81\xCC\xA3" "b",
      // Forms the quick check rejects: the angstrom sign, U+0344, U+2000.
      "A\xE2\x84\xAB" "B\xCD\x84\xE2\x80\x80",
      // Kana and the voiced mark, Hangul syllables followed by jamo.
      "\xE3\x81\x8B\xE3\x82\x99\xE3\x81\x8B",
      "\uD558\u11AB\uD55C\u1161",
      // Surrogate pairs next to marks.
      "\xF0\x9F\x98\x80\xCC\x81\xF0\x9F\x98\x80",
  };
  for (const std::string& text : cases) expectStretchesAsICUCutsThem(text);
}

TEST(TextStretches, CutRandomTextsWhereICUCutsThem) {
  // Letters that compose or not, marks of every kind the quick check tells
  // apart, jamo and syllables, kana, ideographs, an emoji, forms it rejects.
  const std::string pieces[] = {"a",        "e",        "<",        " ",        "\xC3\xA9", "\xCC\x81",
                                "\xCC\x82", "\xCC\xA3", "\xCC\x96", "\xCC\xB8", "\xCD\x84", "\u1100",
                                "\u1161",   "\u11AB",   "\uAC00",   "\uD55C",   "\xE3\x81\x8B", "\xE3\x82\x99",
                                "中",       "。",       "\xE2\x84\xAB", "\xE2\x80\x80", "\xF0\x9F\x98\x80", "*"};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<std::size_t> length(0, 16);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (std::size_t count = length(random); count > 0; --count) text += pieces[piece(random)];
    expectStretchesAsICUCutsThem(text);
    if (HasFatalFailure()) return;
  }
}

TEST(TextStretches, IllFormedBytesCutEverySegmentApart) {
  struct Case {
    std::string bytes;
    bool wellFormed;
  };
  const Case cases[] = {
      // The first and last code points of each length, and around the surrogates.
      {"\xC2\x80", true},
      {"\xDF\xBF", true},
      {"\xE0\xA0\x80", true},
      {"\xED\x9F\xBF", true},
      {"\xEE\x80\x80", true},
      {"\xEF\xBF\xBF", true},
      {"\xF0\x90\x80\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      // Overlong forms, surrogates, past U+10FFFF, stray and missing bytes.
      {"\xC0\x80", false},
      {"\xC1\xBF", false},
      {"\xE0\x9F\xBF", false},
      {"\xED\xA0\x80", false},
      {"\xED\xBF\xBF", false},
      {"\xF0\x8F\xBF\xBF", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},
      {"\xE4\xB8", false},
      {"\xE4\x41\x80", false},
      {"\xF0\x9F\x98", false},
  };
  for (const Case& c : cases) {
    const std::string text = "ab" + c.bytes + "cd";
    ASSERT_EQ(isValidUTF8(text), c.wellFormed) << text;
    std::vector<std::string_view> typed;
    for (const NFCStretch& stretch : nfcStretches(text).stretches) typed.push_back(stretch.typed);
    if (c.wellFormed) {
      EXPECT_EQ(typed, std::vector<std::string_view>{text}) << text;
    } else {
      EXPECT_EQ(typed, nfcSegments(text)) << text;
    }
  }
}

}  // namespace
}  // namespace foundation::text
