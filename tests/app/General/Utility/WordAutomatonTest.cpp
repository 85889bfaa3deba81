#include "app/General/Utility/WordAutomaton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AutomatonSearch {
  std::vector<std::u16string> words;
  std::u16string text;
  std::vector<std::vector<std::size_t>> starts;
};

TEST(WordAutomatonTest, FindsEveryOccurrenceOfEveryWord) {
  const AutomatonSearch cases[] = {
      // Words that end inside other words, a duplicate and an empty word.
      {{u"he", u"she", u"his", u"hers", u"", u"he", u"e"},
       u"ushers she",
       {{2, 8}, {1, 7}, {}, {2}, {}, {2, 8}, {3, 9}}},
      {{u"a", u"aa", u"aaa"}, u"aaaa", {{0, 1, 2, 3}, {0, 1, 2}, {0, 1}}},
      // After "abc" fails on "e", the search goes on from "bc".
      {{u"abcd", u"bce", u"c"}, u"abce", {{}, {1}, {2}}},
      {{u"网络赌博", u"赌博"}, u"网络赌博网络赌", {{0}, {2}}},
      // Surrogate pairs are two units like any others.
      {{u"😀x"}, u"a😀x😀", {{1}}},
      {{u"abc"}, u"", {{}}},
  };
  for (const AutomatonSearch& c : cases) {
    const WordAutomaton automaton(c.words);
    EXPECT_EQ(automaton.occurrences(c.text), c.starts) << testing::PrintToString(c.words);
  }
}

TEST(WordAutomatonTest, WithoutWordsFindsNothing) {
  const WordAutomaton automaton({});
  EXPECT_TRUE(automaton.occurrences(u"anything").empty());
}

}  // namespace
