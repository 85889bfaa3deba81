/*
 * Checks how request parameters are signed. They are sorted by key and joined as key=value pairs,
 * the action word is appended, and the MD5 hex digest of that text has certain characters
 * exchanged. The positions come from the shared settings, so the fixture installs a known table
 * first and restores the defaults afterwards.
 */
#include "app/XFR/QuickAsy.h"

#include <gtest/gtest.h>

#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Crypto.h"

using foundation::Value;

namespace {

class QuickAsyTest : public ::testing::Test {
 protected:
  // The expected signatures below hold only for these three pairs of zero-based positions.
  QuickAsyTest() { MHXfrSettings::shared().setExchangeTable({{{0, 31}, {5, 10}, {20, 21}}}); }
  ~QuickAsyTest() override { MHXfrSettings::resetToDefaults(); }
};

TEST_F(QuickAsyTest, SignsTheSortedPairsWithTheActionWordThenExchanges) {
  const Value params = {{"userid", "5"}, {"ui_id", "0"}, {"ui", "0"}, {"bid", "12"}};
  // The action word follows the last value directly, with no separator.
  EXPECT_EQ(QuickAsy::canonicalText(params, "get_chapter_240"), "bid=12&ui=0&ui_id=0&userid=5get_chapter_240");
  EXPECT_EQ(foundation::Crypto::md5Hex("bid=12&ui=0&ui_id=0&userid=5get_chapter_240"),
            "cceb3ebe54d207039623294837dcea8c");
  // Positions 0/31, 5/10 and 20/21 exchanged.
  EXPECT_EQ(QuickAsy::getSign(params, "get_chapter_240"), "cceb3dbe54e207039623924837dcea8c");
}

TEST_F(QuickAsyTest, CanonicalTextOrdersKeysByCodeUnitsAndKeepsValuesAsTheyAre) {
  struct Case {
    Value params;
    std::string text;
  };
  // "_" sorts before "d", so ui_id precedes uid, and upper case comes before both "_" and lower
  // case. Spaces, "&" and "=" inside values are not escaped.
  const Case cases[] = {
      {Value::object(), ""},
      {{{"uid", "3"}, {"ui_id", "2"}, {"ui", "1"}}, "ui=1&ui_id=2&uid=3"},
      {{{"b", "x"}, {"B", "y"}, {"_", "z"}}, "B=y&_=z&b=x"},
      {{{"content", "a b&c=d 漫画"}, {"n", 7}, {"f", 2.5}}, "content=a b&c=d 漫画&f=2.5&n=7"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuickAsy::canonicalText(c.params), c.text) << c.params.dump();
}

TEST_F(QuickAsyTest, EmptyParametersSignTheDigestOfNothing) {
  // d41d8cd98f00b204e9800998ecf8427e with 0/31, 5/10 and 20/21 exchanged.
  EXPECT_EQ(QuickAsy::getSign(Value::object()), "e41d80d98fc0b204e9809098ecf8427d");
}

TEST_F(QuickAsyTest, TheSignatureDoesNotDependOnInsertionOrderButOnTheActionWord) {
  Value first = Value::object();
  first["a"] = "1";
  first["b"] = "2";
  Value second = Value::object();
  second["b"] = "2";
  second["a"] = "1";
  EXPECT_EQ(QuickAsy::getSign(first), QuickAsy::getSign(second));
  EXPECT_NE(QuickAsy::getSign(first), QuickAsy::getSign(first, "word"));
  // An empty action word signs the same text as leaving it out.
  EXPECT_EQ(QuickAsy::getSign(first, ""), QuickAsy::getSign(first));
}

TEST_F(QuickAsyTest, TheExchangeIsItsOwnInverseAndNeedsEveryPosition) {
  // Each character is the hex digit of its index modulo 16, so moves are easy to read: "a" from
  // position 10 lands at 5.
  const std::string digest = "0123456789abcdef0123456789abcdef";
  const std::string exchanged = QuickAsy::replaceMD5(digest);
  EXPECT_EQ(exchanged, "f1234a67895bcdef0123546789abcde0");
  EXPECT_EQ(QuickAsy::replaceMD5(exchanged), digest);
  // Each pair has a position beyond the ten characters, so nothing moves.
  EXPECT_EQ(QuickAsy::replaceMD5("0123456789"), "0123456789");
}

TEST_F(QuickAsyTest, TheTableIsASetting) {
  // The new table replaces the fixture's pairs entirely: 1/2, 3/4 and 5/6 turn "123456" into
  // "214365", while positions 0 and 31 stay put.
  MHXfrSettings::shared().setExchangeTable({{{1, 2}, {3, 4}, {5, 6}}});
  EXPECT_EQ(QuickAsy::replaceMD5("0123456789abcdef0123456789abcdef"), "0214365789abcdef0123456789abcdef");
}

TEST_F(QuickAsyTest, GetBytesSplitsCharacters) {
  EXPECT_EQ(QuickAsy::getBytes(""), std::vector<std::string>());
  // Despite the name, entries are whole characters: in UTF-8 these take one, three and four bytes,
  // yet give three strings.
  EXPECT_EQ(QuickAsy::getBytes("a漫😀"), (std::vector<std::string>{"a", "漫", "😀"}));
}

}  // namespace
