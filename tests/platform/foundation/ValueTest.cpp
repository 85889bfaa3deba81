/*
 * Pins down how loosely typed values are read as numbers, flags and text, looked up in containers,
 * compared, and turned from and into JSON. One parameterized test runs each value through the
 * number readers and is fed by three tables, for text, numbers and containers; the remaining tests
 * carry their own inputs. A common rule runs through the reading tests: a value of the wrong kind
 * gives zero, empty text or an empty container instead of an error. Parsing is stricter and
 * returns an empty optional for input it refuses. The tests share no state and can run in any
 * order.
 */
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace foundation {
namespace {

// Readings beyond the 64-bit range stop at these limits instead of wrapping around.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
// intValue has narrower limits of its own: 3000000000 reads in full as a 64-bit integer but stops
// at 2147483647 as an int.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// One value with the result expected from each reader. The C++ type of the initializer picks the
// kind of Value, so "42", 42 and 42.0 are different cases. The float reading has no field, as it
// is derived from number.
struct NumberCase {
  const char* name;
  Value value;
  std::int64_t integer;
  int intNumber;
  double number;
  bool flag;
};

class NumberSemantics : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberSemantics, ReadsLikeThePlatform) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(integerValue(c.value), c.integer);
  EXPECT_EQ(intValue(c.value), c.intNumber);
  EXPECT_DOUBLE_EQ(doubleValue(c.value), c.number);
  // The expected float is the double narrowed, so a case needs to state its fraction just once.
  EXPECT_FLOAT_EQ(floatValue(c.value), static_cast<float>(c.number));
  EXPECT_EQ(boolValue(c.value), c.flag);
}

// Integer and double readings of text differ: "1e3" is 1 as an integer, because the digits end at
// the "e", but 1000 as a double. The flag follows the integer reading, so "0.8500" is false; the
// words "YES" and "true" are the exceptions. The "8" after the ideographic space is a separate
// literal because it would otherwise continue the hex escape. The last argument supplies test
// names, which must be unique within a table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Text, NumberSemantics,
    testing::Values(
        NumberCase{"Plain", "42", 42, 42, 42, true},
        NumberCase{"Empty", "", 0, 0, 0, false},
        NumberCase{"LeadingBlanks", " \t\n 7", 7, 7, 7, true},
        NumberCase{"IdeographicSpace", "\xE3\x80\x80" "8", 8, 8, 8, true},
        NumberCase{"Negative", "-12", -12, -12, -12, true},
        NumberCase{"Plus", "+5", 5, 5, 5, true},
        NumberCase{"BlankAfterSign", "- 5", 0, 0, 0, false},
        NumberCase{"TrailingLetters", "5abc", 5, 5, 5, true},
        NumberCase{"Fraction", "0.8500", 0, 0, 0.85, false},
        NumberCase{"FractionAboveOne", "2.5x", 2, 2, 2.5, true},
        NumberCase{"LeadingPoint", ".5", 0, 0, 0.5, false},
        NumberCase{"Hex", "0x10", 0, 0, 0, false},
        NumberCase{"Exponent", "1e3", 1, 1, 1000, true},
        NumberCase{"ExponentWithoutDigits", "2e", 2, 2, 2, true},
        NumberCase{"Letters", "abc", 0, 0, 0, false},
        NumberCase{"Yes", "YES", 0, 0, 0, true},
        NumberCase{"True", "true", 0, 0, 0, true},
        NumberCase{"No", "no", 0, 0, 0, false},
        NumberCase{"LeadingZeros", "007", 7, 7, 7, true},
        NumberCase{"AboveInt", "3000000000", 3000000000LL, kIntMax, 3e9, true},
        NumberCase{"BelowInt", "-3000000000", -3000000000LL, kIntMin, -3e9, true},
        NumberCase{"Int64Max", "9223372036854775807", kInt64Max, kIntMax, 9223372036854775807.0, true},
        NumberCase{"Int64Min", "-9223372036854775808", kInt64Min, kIntMin, -9223372036854775808.0, true},
        NumberCase{"Overflow", "99999999999999999999999", kInt64Max, kIntMax, 1e23, true},
        NumberCase{"NegativeOverflow", "-99999999999999999999999", kInt64Min, kIntMin, -1e23, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Here the flag looks at the
// number itself: 0.25 is true although its integer reading is 0, unlike the text "0.8500" above.
// Values such as 1e30 and the largest unsigned integer stop at the limits of the target type.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberSemantics,
    testing::Values(NumberCase{"Integer", 3, 3, 3, 3, true},
                    NumberCase{"Zero", 0, 0, 0, 0, false},
                    NumberCase{"Float", 2.9, 2, 2, 2.9, true},
                    NumberCase{"NegativeFloat", -2.9, -2, -2, -2.9, true},
                    NumberCase{"SmallFloat", 0.25, 0, 0, 0.25, true},
                    NumberCase{"HugeFloat", 1e30, kInt64Max, kIntMax, 1e30, true},
                    NumberCase{"HugeNegativeFloat", -1e30, kInt64Min, kIntMin, -1e30, true},
                    NumberCase{"Unsigned", std::uint64_t{18446744073709551615ULL}, kInt64Max, kIntMax,
                               18446744073709551615.0, true},
                    NumberCase{"LargeInteger", std::int64_t{5000000000}, 5000000000, kIntMax, 5e9, true},
                    NumberCase{"True", true, 1, 1, 1, true},
                    NumberCase{"False", false, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A container reads as zero and false even when it has elements; its size plays no part.
INSTANTIATE_TEST_SUITE_P(
    Containers, NumberSemantics,
    testing::Values(NumberCase{"Null", Value(), 0, 0, 0, false},
                    NumberCase{"Array", Value::array({1, 2}), 0, 0, 0, false},
                    NumberCase{"Dictionary", Value::object({{"a", 1}}), 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueNumbers, OutOfRangeTextGoesToInfinityOrZero) {
  EXPECT_EQ(doubleValue(Value("1e999")), std::numeric_limits<double>::infinity());
  EXPECT_EQ(doubleValue(Value("-1e999")), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(doubleValue(Value("1e-999")), 0.0);
  // 1e100 fits a double but not a float, so infinity first appears when the value is narrowed.
  EXPECT_EQ(floatValue(Value("1e100")), std::numeric_limits<float>::infinity());
  // The integer reading ends at the "e" and sees just the 1, so nothing overflows.
  EXPECT_EQ(integerValue(Value("1e999")), 1);
}

TEST(ValueNumbers, NotANumberReadsAsZero) {
  // NaN differs from zero, so a bare comparison with 0 would make the flag true, and casting NaN
  // to an integer is undefined in C++. Both readers have to treat it as a case of its own.
  const Value nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(integerValue(nan), 0);
  EXPECT_FALSE(boolValue(nan));
}

TEST(ValueText, NumbersInShortestForm) {
  // Whole doubles lose their fraction (3.0 becomes "3"), and 0.1 stays "0.1" instead of showing
  // its binary rounding error. Booleans become "1" and "0", not words. Null and containers give
  // empty text, even an array that has an element.
  const std::vector<std::pair<Value, std::string>> cases = {
      {3, "3"},
      {-17, "-17"},
      {2.5, "2.5"},
      {3.0, "3"},
      {0.1, "0.1"},
      {1e30, "1e+30"},
      {std::uint64_t{18446744073709551615ULL}, "18446744073709551615"},
      {true, "1"},
      {false, "0"},
      {"text", "text"},
      {Value(), ""},
      {Value::array({1}), ""},
      {Value::object(), ""},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(stringValue(value), expected) << value.dump();
  }
}

TEST(ValueDictionary, MissingKeyAndNullAreDifferent) {
  const Value reply = *parseJSON(R"({"name": null, "count": "12", "list": [1], "info": {"a": 1}})");
  EXPECT_TRUE(hasKey(reply, "name"));
  EXPECT_TRUE(isNull(reply, "name"));
  // A JSON null still occupies its key, so find() returns a pointer to a null value; nullptr is
  // kept for a key that is absent.
  EXPECT_NE(find(reply, "name"), nullptr);
  EXPECT_FALSE(hasKey(reply, "missing"));
  EXPECT_FALSE(isNull(reply, "missing"));
  EXPECT_EQ(find(reply, "missing"), nullptr);
  EXPECT_EQ(stringValue(reply, "name"), "");
  EXPECT_EQ(intValue(reply, "count"), 12);
  EXPECT_EQ(integerValue(reply, "missing"), 0);
  EXPECT_EQ(arrayValue(reply, "list").size(), 1u);
  EXPECT_EQ(intValue(dictValue(reply, "info"), "a"), 1);
}

TEST(ValueDictionary, WrongKindsGiveEmptyContainers) {
  // Both keys exist but hold the wrong kind. The readers still return a container of the kind
  // asked for, so callers can loop over the result without checking first.
  const Value reply = Value::object({{"list", "not a list"}, {"info", 5}});
  EXPECT_TRUE(dictValue(reply, "info").is_object());
  EXPECT_TRUE(dictValue(reply, "info").empty());
  EXPECT_TRUE(arrayValue(reply, "list").is_array());
  EXPECT_TRUE(arrayValue(reply, "list").empty());
  EXPECT_TRUE(dictValue(reply, "missing").empty());
  // Reading keys of something that is not a dictionary never throws.
  const Value array = Value::array({1, 2});
  EXPECT_EQ(find(array, "a"), nullptr);
  EXPECT_EQ(stringValue(array, "a"), "");
  EXPECT_EQ(intValue(Value("text"), "a"), 0);
  EXPECT_TRUE(dictValue(Value(), "a").empty());
}

TEST(ValueArray, AtOutOfRangeIsNull) {
  const Value array = Value::array({"a", 2});
  EXPECT_EQ(stringValue(at(array, 0)), "a");
  EXPECT_EQ(intValue(at(array, 1)), 2);
  EXPECT_TRUE(at(array, 2).is_null());
  // An index is not tried as a key: the dictionary has "0", yet position 0 gives null.
  EXPECT_TRUE(at(Value::object({{"0", 1}}), 0).is_null());
}

TEST(ValueEquality, NumberAndTextAlike) {
  struct Case {
    Value left;
    Value right;
    bool equal;
  };
  // Equality is stricter than reading alike: "5abc" reads as 5 but doesn't equal 5, and neither
  // empty text nor null equals 0. -1 and the largest unsigned integer share the same 64 bits, so a
  // plain cast between them would wrongly match. Containers apply the loose rule to their
  // elements, while dictionary keys must match exactly, including case.
  const std::vector<Case> cases = {
      {0, "0", true},
      {"0", 0, true},
      {2.5, "2.5", true},
      {2, 2.0, true},
      {1, true, true},
      {"1", true, true},
      {5, "5abc", false},
      {0, "", false},
      {0, Value(), false},
      {Value(), Value(), true},
      {"a", "a", true},
      {"a", "b", false},
      {std::uint64_t{18446744073709551615ULL}, "18446744073709551615", true},
      {-1, std::uint64_t{18446744073709551615ULL}, false},
      {Value::array({1, "2"}), Value::array({"1", 2}), true},
      {Value::array({1}), Value::array({1, 2}), false},
      {Value::object({{"id", 7}, {"n", "x"}}), Value::object({{"id", "7"}, {"n", "x"}}), true},
      {Value::object({{"id", 7}}), Value::object({{"ID", 7}}), false},
      {Value::object(), Value::array(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looselyEqual(c.left, c.right), c.equal) << c.left.dump() << " vs " << c.right.dump();
  }
}

TEST(ValueJSON, ParsesContainersAndScalars) {
  const auto parsed = parseJSON(R"({"a": [1, 2.5, "x", true, null], "b": {"c": -3}})");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(doubleValue(at(arrayValue(*parsed, "a"), 1)), 2.5);
  EXPECT_TRUE(at(arrayValue(*parsed, "a"), 4).is_null());
  EXPECT_EQ(intValue(dictValue(*parsed, "b"), "c"), -3);
  EXPECT_EQ(parseJSON("\"only text\"")->get<std::string>(), "only text");
  // The text "null" parses successfully: the optional is filled and holds a null value, unlike the
  // empty optional that signals a failure.
  EXPECT_TRUE(parseJSON("null")->is_null());
}

TEST(ValueJSON, RefusesWhatIsNotJSON) {
  // Not all of these break the grammar. The 1000 nested arrays are well formed but too deep, and
  // 1e999 is a well-formed number that no double can hold. The bytes FF FE are refused because
  // they are not UTF-8.
  const std::vector<std::string> bad = {
      "",
      "<html>502 Bad Gateway</html>",
      "{\"a\": 1",
      "{\"a\": 1} trailing",
      "[1, 2,]",
      "{'a': 1}",
      std::string("\"\xFF\xFE\""),
      std::string(1000, '[') + std::string(1000, ']'),
      "1e999",
  };
  for (const std::string& text : bad) {
    // Only the first 40 bytes are printed, so that the 2000 brackets don't flood the log.
    EXPECT_FALSE(parseJSON(text).has_value()) << text.substr(0, 40);
  }
}

TEST(ValueJSON, AcceptsReasonableNesting) {
  // Together with the 1000 levels refused above, this places the nesting limit at 200 or more but
  // below 1000.
  const std::string nested = std::string(200, '[') + std::string(200, ']');
  EXPECT_TRUE(parseJSON(nested).has_value());
}

TEST(ValueJSON, LastDuplicateKeyWins) {
  EXPECT_EQ(intValue(*parseJSON(R"({"a": 1, "a": 2})"), "a"), 2);
}

TEST(ValueJSON, WritesCompactAndPretty) {
  const Value value = Value::object({{"b", Value::array({1, "x"})}, {"a", 2.5}, {"c", Value::object()}});
  // Keys are written in sorted order, whatever order they were given in. Code that compares
  // written text can rely on that.
  EXPECT_EQ(writeJSON(value), R"({"a":2.5,"b":[1,"x"],"c":{}})");
  EXPECT_EQ(writeJSON(value, JSONStyle::Pretty),
            "{\n  \"a\": 2.5,\n  \"b\": [\n    1,\n    \"x\"\n  ],\n  \"c\": {}\n}");
  EXPECT_EQ(writeJSON(Value("中文")), "\"中文\"");
}

TEST(ValueJSON, WritingInvalidUTF8ReplacesIt) {
  // FF can't occur in UTF-8, so it is written as U+FFFD, the bytes EF BF BD, and the text around
  // it is kept. The literal is split because "b" is also a hex digit and would join the escape.
  const Value value = std::string("a\xFF" "b");
  EXPECT_EQ(writeJSON(value), "\"a\xEF\xBF\xBD" "b\"");
}

TEST(ValueJSON, RoundTrips) {
  // 9007199254740993 is 2^53 + 1, the first positive integer a double can't hold; going through a
  // double would end it in 2. The keys are already in sorted order, which lets the output equal
  // the input byte for byte.
  const std::string text = R"({"id":9007199254740993,"list":[{"name":"书"}],"none":null,"ok":false})";
  const auto parsed = parseJSON(text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(writeJSON(*parsed), text);
  EXPECT_EQ(integerValue(*parsed, "id"), 9007199254740993);
}

}  // namespace
}  // namespace foundation
