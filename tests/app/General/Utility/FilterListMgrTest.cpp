#include "app/General/Utility/FilterListMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Text.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

std::string listOf(const std::vector<std::string>& words) {
  std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<array>\n";
  for (const std::string& word : words) document += "  <item filtername=\"" + word + "\"/>\n";
  return document + "</array>\n";
}

struct Masking {
  std::vector<std::string> words;
  std::string text;
  std::string masked;
  bool illegal;
};

void expectMasking(const Masking& c) {
  FilterListMgr filter;
  filter.loadFilterList(listOf(c.words));
  const auto result = filter.GetFilterStrAndRes(c.text);
  EXPECT_EQ(result->ResStr, c.masked) << c.text;
  EXPECT_EQ(result->bIllegal, c.illegal) << c.text;
}

TEST(FilterListMgrTest, MasksWordsInListOrder) {
  const Masking cases[] = {
      {{"ab", "abc"}, "xabcy", "x**cy", true},
      {{"abc", "ab"}, "xabcy", "x***y", true},
      {{"abc"}, "ABC", "ABC", false},
      {{"坏"}, "坏人坏事坏", "*人*事*", true},
      {{"网络赌博"}, "拒绝网络赌博", "拒绝****", true},
      {{"aa"}, "aaa", "**a", true},
      {{"😀x"}, "a😀x", "a***", true},
      {{"abc"}, "", "", false},
      {{"a*"}, "aa**", "****", true},
      // Each pass completes the word again with its own asterisks.
      {{"a*"}, std::string(29999, 'a') + "*", std::string(30000, '*'), true},
      {{"*a*"}, "*a*a*a", "*****a", true},
  };
  for (const Masking& c : cases) expectMasking(c);
}

TEST(FilterListMgrTest, MatchesCanonicallyEquivalentForms) {
  const std::string composedE = "\xC3\xA9";       // U+00E9
  const std::string decomposedE = "e\xCC\x81";    // e, U+0301
  const std::string circumflex = "\xCC\x82";      // U+0302, composes with no "k"
  const Masking cases[] = {
      {{"caf" + composedE}, "a caf" + decomposedE + "!", "a ****!", true},
      {{"caf" + decomposedE}, "a caf" + composedE + "!", "a ****!", true},
      // Hangul typed as jamo is the syllables.
      {{"한국"}, "\u1112\u1161\u11AB\u1100\u116E\u11A8어", "**어", true},
      // The angstrom sign is the letter U+00C5.
      {{"\xC3\x85"}, "\xE2\x84\xAB", "*", true},
      // What is not masked stays as typed.
      {{"bad"}, "caf" + decomposedE + " bad", "caf" + decomposedE + " ***", true},
      {{"bad"}, "\xFF bad", "\xFF ***", true},
      {{"fuck"}, "fuck" + circumflex, "****" + circumflex, true},
      // No diacritic folding: an accented letter is another letter, however typed.
      {{"cafe"}, "caf" + decomposedE, "caf" + decomposedE, false},
      {{"cafe"}, "caf" + composedE, "caf" + composedE, false},
  };
  for (const Masking& c : cases) expectMasking(c);
}

// Each word in list order, every occurrence replaced from the left, again
// while the word is found: the masking rule written out plainly.
template <class Text>
Text maskedByRepeatedReplacing(const std::vector<Text>& words, Text text) {
  for (const Text& word : words) {
    const Text stars(word.size(), '*');
    for (std::size_t found = text.find(word); found != std::string::npos; found = text.find(word)) {
      Text replaced;
      std::size_t position = 0;
      for (; found != std::string::npos; found = text.find(word, position)) {
        replaced += text.substr(position, found - position) + stars;
        position = found + word.size();
      }
      text = replaced + text.substr(position);
    }
  }
  return text;
}

TEST(FilterListMgrTest, MasksAsReplacingEachWordInTurnDoes) {
  std::mt19937 random(18);
  const auto pick = [&random](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count)(random); };
  const auto randomText = [&pick](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += "ab*"[pick(2)];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::string> words(1 + pick(3));
    for (std::string& word : words) {
      do word = randomText(1 + pick(3));
      while (word.find_first_not_of('*') == std::string::npos);
    }
    const std::string text = randomText(pick(14));
    FilterListMgr filter;
    filter.loadFilterList(listOf(words));
    const std::string expected = maskedByRepeatedReplacing(words, text);
    const auto result = filter.GetFilterStrAndRes(text);
    ASSERT_EQ(result->ResStr, expected) << "text " << text << ", words " << testing::PrintToString(words);
    ASSERT_EQ(result->bIllegal, expected != text) << "text " << text;
  }
}

TEST(FilterListMgrTest, MasksDecomposedTextAtItsEndsAndWhereWordsOverlap) {
  const std::string e = "e\xCC\x81";  // e, U+0301
  const std::string han = "\u1112\u1161\u11AB";  // 한 as jamo
  const std::string mark = "\xCC\x82";  // U+0302, composes with no letter here
  const Masking cases[] = {
      // Words at the start and the end of the text.
      {{"caf\xC3\xA9"}, "caf" + e + " ok caf" + e, "**** ok ****", true},
      {{"한"}, han + "x" + han, "*x*", true},
      {{"한국"}, "\u1112\u1161\u11AB\u1100\u116E\u11A8", "**", true},
      // A word ending on the letter of a letter and its mark masks the whole
      // character; one ending before it leaves the character as typed.
      {{"cafe"}, "caf" + e, "caf" + e, false},
      {{"caf"}, "caf" + e + "s", "***" + e + "s", true},
      {{"\xC3\xA9s"}, "caf" + e + "s", "caf**", true},
      {{"fuc"}, "fuck" + mark, "***k" + mark, true},
      {{"k"}, "fuck" + mark + "k", "fuc*" + mark + "*", true},
      // Overlapping words, in list order.
      {{"\xC3\xA9\xC3\xA9"}, e + e + e, "**" + e, true},
      {{"a\xC3\xA9", "\xC3\xA9" "b"}, "a" + e + "b", "**b", true},
      {{"\xC3\xA9" "b", "a\xC3\xA9"}, "a" + e + "b", "a**", true},
      {{"한x", "x한"}, han + "x" + han, "**" + han, true},
      // Marks with nothing before them, emoji and ill-formed bytes about.
      {{"x"}, "\xCC\x81x" + mark, "\xCC\x81*" + mark, true},
      {{"\xC3\xA9"}, "\xF0\x9F\x98\x80" + e + "\xFF" + e, "\xF0\x9F\x98\x80*\xFF*", true},
      {{"\xF0\x9F\x98\x80\xC3\xA9"}, "a\xF0\x9F\x98\x80" + e, "a***", true},
      {{"bad"}, "\xFF" + e + "bad" + e, "\xFF" + e + "***" + e, true},
      // A character composed to another of the same length (U+2000 is U+2002).
      {{"\xE2\x80\x82"}, "a\xE2\x80\x80" "b\xE2\x80\x82", "a*b*", true},
      // Characters of two units among others that stay as typed.
      {{"\xF0\x9F\x98\x80"}, "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x81\xF0\x9F\x98\x80", "a**b\xF0\x9F\x98\x81**", true},
  };
  for (const Masking& c : cases) expectMasking(c);
}

// Masking of a text typed in any form, written out plainly: each segment
// composed on its own, the words masked in the composed text, and each
// segment where something was masked replaced by its masked composed form.
std::string maskedComposedText(const std::vector<std::string>& words, const std::string& text) {
  namespace unicode = foundation::text;
  std::vector<std::u16string> composedWords;
  for (const std::string& word : words) composedWords.push_back(unicode::toUTF16(unicode::normalizedNFC(word)));
  std::vector<std::u16string> composedSegments;
  std::u16string composed;
  const std::vector<std::string_view> segments = unicode::nfcSegments(text);
  for (const std::string_view segment : segments) {
    composedSegments.push_back(unicode::toUTF16(unicode::normalizedNFC(segment)));
    composed += composedSegments.back();
  }
  const std::u16string masked = maskedByRepeatedReplacing(composedWords, composed);
  std::string out;
  std::size_t position = 0;
  for (std::size_t index = 0; index < segments.size(); ++index) {
    const std::u16string maskedSegment = masked.substr(position, composedSegments[index].size());
    out += maskedSegment == composedSegments[index] ? std::string(segments[index]) : unicode::fromUTF16(maskedSegment);
    position += composedSegments[index].size();
  }
  return out;
}

TEST(FilterListMgrTest, MasksTextTypedInAnyFormAsItsComposedForm) {
  // Letters, marks that compose with them or not, jamo and their syllable,
  // an emoji, an ill-formed byte.
  const std::string pieces[] = {"a",        "e",        "*",        "\xC3\xA9", "\xCC\x81",       "\xCC\x82",
                                "\u1112", "\u1161", "\u11AB", "\uD55C",     "\xF0\x9F\x98\x80", "\xFF"};
  std::mt19937 random(21);
  const auto pick = [&random](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count)(random); };
  // Listed words are well-formed: the last piece is left out of them.
  const auto randomText = [&](std::size_t length, std::size_t pieceCount) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += pieces[pick(pieceCount - 1)];
    return text;
  };
  for (int round = 0; round < 5000; ++round) {
    std::vector<std::string> words(1 + pick(2));
    for (std::string& word : words) {
      do word = randomText(1 + pick(2), std::size(pieces) - 1);
      while (word.find_first_not_of('*') == std::string::npos);
    }
    const std::string text = randomText(pick(12), std::size(pieces));
    FilterListMgr filter;
    filter.loadFilterList(listOf(words));
    const std::string expected = maskedComposedText(words, text);
    const auto result = filter.GetFilterStrAndRes(text);
    ASSERT_EQ(result->ResStr, expected) << "text " << text << ", words " << testing::PrintToString(words);
  }
}

TEST(FilterListMgrTest, MasksLongMixedTextsAsTheComposedRuleDoes) {
  // Ideographs, an emoji, "*" and letters typed composed or not: long runs
  // of text between what is masked, and masked characters of every length.
  const std::string pieces[] = {"坏", "人", "。", "\xF0\x9F\x98\x80", "*", "a", "b", "e\xCC\x81", "\xC3\xA9",
                                "\u1112\u1161\u11AB", "\uD55C", " "};
  std::mt19937 random(33);
  const auto pick = [&random](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count)(random); };
  const auto randomText = [&](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += pieces[pick(std::size(pieces) - 1)];
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> words(1 + pick(3));
    for (std::string& word : words) {
      do word = randomText(1 + pick(2));
      while (word.find_first_not_of('*') == std::string::npos);
    }
    const std::string text = randomText(pick(40));
    FilterListMgr filter;
    filter.loadFilterList(listOf(words));
    const std::string expected = maskedComposedText(words, text);
    const auto result = filter.GetFilterStrAndRes(text);
    ASSERT_EQ(result->ResStr, expected) << "text " << text << ", words " << testing::PrintToString(words);
    ASSERT_EQ(result->bIllegal, expected != text) << "text " << text;
  }
}

TEST(FilterListMgrTest, ReadsItemsAnywhereAndSkipsUnusableWords) {
  FilterListMgr filter;
  EXPECT_FALSE(filter.FilterListArray().has_value());
  filter.loadFilterList(
      "<root><group><item filtername='one'>text</item><other filtername='no'/>"
      "<list><item filtername=\"two &amp; three\"/><item filtername='one'/></list></group>"
      "<item/><item filtername=''/><item filtername='***'/><!-- <item filtername='hidden'/> -->"
      "<item filtername='a&#x4E00;'/></root>");
  EXPECT_EQ(filter.FilterListArray(), (std::vector<std::string>{"one", "two & three", "one", "a一"}));
  EXPECT_FALSE(filter.currentTagName().has_value());

  // A list without items masks nothing; a new load replaces the list.
  filter.loadFilterList("<root><entry filtername='one'/></root>");
  EXPECT_EQ(filter.FilterListArray(), std::vector<std::string>{});
  const auto result = filter.GetFilterStrAndRes("one");
  EXPECT_EQ(result->ResStr, "one");
  EXPECT_FALSE(result->bIllegal);
}

TEST(FilterListMgrTest, AMalformedListKeepsTheWordsBeforeTheError) {
  FilterListMgr filter;
  filter.loadFilterList("<root><item filtername='one'/><item filtername='two'></root><item filtername='three'/>");
  EXPECT_EQ(filter.FilterListArray(), (std::vector<std::string>{"one", "two"}));
  filter.loadFilterList("<root><item filtername='one'/><item filtername='t&bad;'/></root>");
  EXPECT_EQ(filter.FilterListArray(), (std::vector<std::string>{"one"}));
}

TEST(FilterListMgrTest, TheShippedListLoadsFromTheBundle) {
  FilterListMgr filter;
  filter.initFilterListArray();
  ASSERT_TRUE(filter.FilterListArray().has_value());
  EXPECT_FALSE(filter.FilterListArray()->empty());
  const auto result = filter.GetFilterStrAndRes("谁在网络赌博");
  EXPECT_EQ(result->ResStr, "谁在****");
  EXPECT_TRUE(result->bIllegal);
}

class FilterListMgrAheadTest : public MainLoopFixture {};

// The list read at start-up has its masker made on a worker, so the user's
// first text checked makes none on the main thread; a list loaded before it
// arrives drops it and is masked by its own words.
TEST_F(FilterListMgrAheadTest, TheShippedListHasItsMaskerMadeBeforeTheFirstTextIsChecked) {
  FilterListMgr filter;
  filter.initFilterListArray();
  EXPECT_FALSE(filter.isMaskerReady());
  drain();
  EXPECT_TRUE(filter.isMaskerReady());
  EXPECT_EQ(filter.GetFilterStrAndRes("谁在网络赌博")->ResStr, "谁在****");

  FilterListMgr replaced;
  replaced.initFilterListArray();
  replaced.loadFilterList(listOf({"谁"}));
  drain();
  EXPECT_FALSE(replaced.isMaskerReady());
  EXPECT_EQ(replaced.GetFilterStrAndRes("谁在网络赌博")->ResStr, "*在网络赌博");
  EXPECT_TRUE(replaced.isMaskerReady());
}

TEST(FilterListMgrTest, ABundleWithoutTheListKeepsWhatWasThere) {
  testsupport::TemporarySandbox sandbox;
  const std::filesystem::path previous = foundation::Bundle::resourceDirectory();
  ASSERT_TRUE(foundation::FileManager::createDirectory(sandbox.path("bundle")));
  foundation::Bundle::setResourceDirectory(sandbox.path("bundle"));

  FilterListMgr filter;
  filter.initFilterListArray();
  EXPECT_FALSE(filter.FilterListArray().has_value());
  EXPECT_FALSE(filter.GetFilterStrAndRes("网络赌博")->bIllegal);
  filter.loadFilterList(listOf({"x"}));
  filter.initFilterListArray();
  EXPECT_EQ(filter.FilterListArray(), std::vector<std::string>{"x"});

  foundation::Bundle::setResourceDirectory(previous);
}

TEST(FilterListMgrTest, Asterisks) {
  EXPECT_EQ(FilterListMgr::GetRplaceStrByLen(0), "");
  EXPECT_EQ(FilterListMgr::GetRplaceStrByLen(4), "****");
}

}  // namespace
