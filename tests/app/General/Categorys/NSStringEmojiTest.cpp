#include "app/General/Categorys/NSStringEmoji.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NSStringEmojiTest, ByTheFirstUnitsOfEachComposedCharacter) {
  struct Case {
    std::string text;
    bool emoji;
  };
  const Case cases[] = {
      {"今天的漫画很好看", false},
      {"", false},
      {"plain text, 123", false},
      {"好看😀", true},               // U+1F600, a surrogate pair in range
      {"🚀", true},                   // U+1F680
      {"🥰", false},                  // U+1F970 lies past 0x1F77F
      {"1\u20E3", true},              // keycap digit
      {"#\u20E3 here", true},
      {"\u2764", true},               // heavy heart, 0x2100-0x27FF
      {"\u00A9 2017", true},          // copyright sign
      {"\u2B50", true},
      {"\u3030", true},
      {"e\u0301", false},             // a letter with an accent: two units, second is not a keycap
      {"\u2B08", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NSStringEmoji::stringContainsEmoji(c.text), c.emoji) << c.text;
}

}  // namespace
