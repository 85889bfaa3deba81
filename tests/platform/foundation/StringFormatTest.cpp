/*
 * Runs tables of printf-style formats, extended with %@, against arguments of mixed types and
 * compares the text produced. Conversion follows the specifier and not the argument's type, so
 * numbers are read from text and text is made from numbers. The later tables pin down what happens
 * with missing arguments, broken specifiers and huge widths.
 */
#include "platform/foundation/StringFormat.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

struct StringFormatCase {
  std::string format;
  std::vector<Value> arguments;
  std::string expected;
};

// Uses EXPECT and not ASSERT, so one failing row does not hide those after it.
void expectAll(const std::vector<StringFormatCase>& cases) {
  for (const StringFormatCase& c : cases) {
    EXPECT_EQ(StringFormat::format(c.format, c.arguments), c.expected)
        << c.format << " with " << Value(c.arguments).dump();
  }
}

TEST(StringFormatObject, PrintsAnyValue) {
  expectAll({
      {"%@", {"书名"}, "书名"},
      {"%@", {3}, "3"},
      {"%@", {2.5}, "2.5"},
      {"%@", {2.0}, "2"},
      {"%@", {true}, "1"},
      {"%@", {Value()}, "(null)"},
      {"%@", {Value::array({1, "a"})}, "[1,\"a\"]"},
      {"%@/%@", {"a", "b"}, "a/b"},
      {"id=%@&page=%@", {"12", 3}, "id=12&page=3"},
  });
}

// Text gives its leading number, so "5abc" is 5 and "abc" is 0, while 3.9 is cut to 3.
// 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through one would print a
// final 2.
TEST(StringFormatNumbers, ReadsNumbersFromAnyValue) {
  expectAll({
      {"%ld", {42}, "42"},
      {"%ld", {"42"}, "42"},
      {"%d", {"5abc"}, "5"},
      {"%d", {3.9}, "3"},
      {"%d", {true}, "1"},
      {"%d", {"abc"}, "0"},
      {"%lld", {std::int64_t{9007199254740993}}, "9007199254740993"},
      {"%.1f", {3.14159}, "3.1"},
      {"%.2f", {"0.8500"}, "0.85"},
      {"%.2f", {2}, "2.00"},
      {"%f", {0.5}, "0.500000"},
      {"%5d|%-5d|%05d", {42, 42, 42}, "   42|42   |00042"},
      {"%+d", {7}, "+7"},
      {"%05.1f", {3.14159}, "003.1"},
      {"%x %X %o", {255, 255, 8}, "ff FF 10"},
      {"%.0f%%", {99.6}, "100%"},
      {"%ld%%", {50}, "50%"},
      {"%e", {1500.0}, "1.500000e+03"},
      {"%g", {0.0001}, "0.0001"},
  });
}

// A Chinese character here takes three UTF-8 bytes, so %.3s keeps one and %.2s keeps none. %c
// reads a number as a code point and takes the first character of a text.
TEST(StringFormatText, FormatsTextAndCharacters) {
  expectAll({
      {"%s", {"abc"}, "abc"},
      {"%s", {5}, "5"},
      {"%s", {Value()}, "(null)"},
      {"[%6s]", {"ab"}, "[    ab]"},
      {"[%-4s]", {"ab"}, "[ab  ]"},
      {"%.3s", {"中文字"}, "中"},  // precision counts bytes, never splits a character
      {"%.2s", {"中"}, ""},
      {"%c%c", {65, 0x4E2D}, "A中"},
      {"%c", {"xyz"}, "x"},
      {"100%%", {}, "100%"},
      {"no specifiers", {1, 2}, "no specifiers"},
  });
}

// Positions count from 1 and may repeat. A star takes its argument before the value, and a
// negative width aligns left: -3 with 1 gives "1" and two spaces.
TEST(StringFormatArguments, PositionsAndStars) {
  expectAll({
      {"%2$@ %1$@", {"a", "b"}, "b a"},
      {"%1$@ %1$@", {"x"}, "x x"},
      {"%*d", {5, 42}, "   42"},
      {"%-*d|", {4, 7}, "7   |"},
      {"%.*f", {2, 3.14159}, "3.14"},
      {"%*d|", {-3, 1}, "1  |"},
  });
}

// A missing argument acts like null: "(null)" for text, zero for numbers, nothing for %c. A
// missing star width adds no padding.
TEST(StringFormatMissing, TooFewArgumentsNeverCrash) {
  expectAll({
      {"%@", {}, "(null)"},
      {"%@%@%@", {1}, "1(null)(null)"},
      {"%s", {}, "(null)"},
      {"%d", {}, "0"},
      {"%ld items", {}, "0 items"},
      {"%.1f", {}, "0.0"},
      {"%.2f", {}, "0.00"},
      {"%x", {}, "0"},
      {"%c", {}, ""},
      {"%3$@", {"a"}, "(null)"},
      {"%*d", {}, "0"},
  });
}

// A broken specifier uses up no argument, so in "%5k|%@" the x still reaches %@. In contrast, %n
// prints nothing but does consume one.
TEST(StringFormatMalformed, CopiesBrokenSpecifiersOut) {
  expectAll({
      {"%", {1}, "%"},
      {"abc %", {1}, "abc %"},
      {"%k", {1}, "%k"},
      {"%5k|%@", {"x"}, "%5k|x"},
      {"%l", {}, "%l"},
      {"%-", {}, "%-"},
      {"%0$@", {"x"}, "%0$@"},
      {"%n%@", {"skipped", "shown"}, "shown"},
  });
}

TEST(StringFormatMalformed, HugeWidthsAreCapped) {
  const std::string out = StringFormat::format("%99999999999d", {1});
  // The width is cut to 1024, giving 1023 spaces and the digit. A precision cut to 1024 gives "1",
  // the point and 1024 decimals, 1026 in all.
  EXPECT_EQ(out.size(), 1024u);
  EXPECT_EQ(out.back(), '1');
  EXPECT_EQ(StringFormat::format("%.99999999999f", {1}).size(), 1026u);
}

}  // namespace
}  // namespace foundation
