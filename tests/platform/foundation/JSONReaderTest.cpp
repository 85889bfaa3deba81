/*
 * Holds JSONReader::read to the behaviour of the JSON library's own parser, which supplies the
 * expected result for fixed texts, for random documents and for damaged copies of them. Both must
 * agree on whether a text is accepted and, if so, on the tree, which sameTree compares more
 * strictly than the library's equality. Nesting depth is the exception: the reader has a limit of
 * its own, so it is tested separately with expected answers written out.
 */
#include "platform/foundation/JSONReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace foundation {
namespace {

// Same kinds all the way down (an unsigned 1 is not a signed 1), same
// texts, same numbers to the bit.
bool sameTree(const Value& left, const Value& right) {
  if (left.type() != right.type()) return false;
  switch (left.type()) {
    case Value::value_t::object: {
      if (left.size() != right.size()) return false;
      // The two objects are walked in step, so the same keys must also come out in the same order.
      for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r) {
        if (l.key() != r.key() || !sameTree(l.value(), r.value())) return false;
      }
      return true;
    }
    case Value::value_t::array: {
      if (left.size() != right.size()) return false;
      for (std::size_t index = 0; index < left.size(); ++index) {
        if (!sameTree(left[index], right[index])) return false;
      }
      return true;
    }
    case Value::value_t::number_float: {
      // 0.0 and -0.0 compare equal, so the sign bit is checked as well; otherwise a reader that
      // lost the minus of "-0.0" would pass.
      const double l = left.get<double>();
      const double r = right.get<double>();
      return l == r && std::signbit(l) == std::signbit(r);
    }
    default:
      return left == right;
  }
}

// What the library's own parser makes of the text (no depth limit: the
// texts compared stay shallow).
std::optional<Value> libraryParse(const std::string& text) {
  // The false argument turns exceptions off; a text that fails to parse comes back as a discarded
  // value instead.
  Value parsed = Value::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

void expectSameAsLibrary(const std::string& text) {
  const std::optional<Value> expected = libraryParse(text);
  const std::optional<Value> read = JSONReader::read(text);
  // Stopping here keeps the code below from dereferencing an empty result when the reader refused
  // a text that the library accepts.
  ASSERT_EQ(read.has_value(), expected.has_value()) << testing::PrintToString(text);
  if (expected) {
    ASSERT_TRUE(sameTree(*read, *expected)) << testing::PrintToString(text) << " read as " << read->dump();
  }
}

TEST(JSONReaderTest, ReadsAsTheLibraryParserDoes) {
  // No expected values are listed, since the library decides them. For instance,
  // 18446744073709551615 still fits an unsigned 64-bit integer and the next number becomes a
  // float. Strings holding a zero byte are given an explicit length, because construction from a
  // plain literal would stop at that byte.
  const std::string cases[] = {
      // Scalars and their kinds.
      "0", "-0", "7", "-7", "0.0", "-0.0", "1.5", "1e3", "1E+3", "2e-3", "-1.25e2",
      "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
      "123456789012345678901234567890", "1e308", "1e309", "-1e309", "1e-400", "4.9e-324", "0.1",
      "01", "-", "1.", ".5", "1e", "1e+", "+1", "- 1", "0x10", "1.5.3", "NaN", "Infinity",
      "true", "false", "null", "tru", "nulll", "True", "",
      // Texts: escapes, surrogates, UTF-8 and control characters.
      R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u4E2D")", R"("\u0000x")", R"("\ud83d\ude00")",
      R"("\ud83d")", R"("\ude00")", R"("\ud83dx")", R"("\ud83d\u0041")", R"("\u12")", R"("\u12G4")", R"("\x")",
      "\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\"", "\"\xFF\"", "\"\xC0\xAF\"", "\"\xE0\x80\xAF\"",
      "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF0\x9F\x98\"", "\"\xC3\"", "\"a\x01\"", "\"a\x7F\"",
      "\"tab\there\"", "\"unterminated", "\"a\\",
      // Containers, blanks and what may surround them.
      "[]", "{}", " [ 1 , 2 ] ", "\t\r\n{\"a\"\n:\r1}\n", "[1,]", "[,1]", "[1 2]", "{\"a\":1,}", "{\"a\" 1}",
      "{a:1}", "{\"a\":}", "{1:2}", "[1]]", "[[1]", "{\"a\":1}}", "[\"a\":1]", "{\"b\":1,\"a\":[{\"c\":null}]}",
      "{\"a\":1,\"a\":2}", "{\"z\":1,\"a\":2,\"z\":[3]}", "[1] [2]", "1 2", "[1]x", "\xEF\xBB\xBF[1]", "\xEF\xBB[1]",
      "\xEF\xBB\xBF", " \xEF\xBB\xBF[1]", std::string("[1]\0", 4), std::string("[1] \0x]", 7), std::string("[1\0]", 4), std::string("\0", 1), "/* c */ 1", "[1] // c",
  };
  // A failed ASSERT leaves just the helper, so the remaining texts are still tried.
  for (const std::string& text : cases) expectSameAsLibrary(text);
}

TEST(JSONReaderTest, RefusesContainersNestedTooDeeply) {
  const auto nested = [](int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
  };
  // The limit is inclusive: exactly kMaxDepth open containers are read, one more is refused.
  EXPECT_TRUE(JSONReader::read(nested(JSONReader::kMaxDepth, '[', ']')).has_value());
  EXPECT_FALSE(JSONReader::read(nested(JSONReader::kMaxDepth + 1, '[', ']')).has_value());

  std::string objects = "1";
  for (int depth = 0; depth < JSONReader::kMaxDepth; ++depth) objects = "{\"k\":" + objects + "}";
  EXPECT_TRUE(JSONReader::read(objects).has_value());
  // Arrays and objects count towards the same limit, so one array around the deepest allowed
  // object is too much. The scalar in the middle adds no level.
  EXPECT_FALSE(JSONReader::read("[" + objects + "]").has_value());
}

// A random value, of the kinds and sizes replies have.
Value randomValue(std::mt19937& random, int depth) {
  const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const std::string texts[] = {"", "a", "中文", "x\"y\\z", "line\nbreak", "\x01", "😀", std::string(40, 'q')};
  // Below depth 3 just the scalar kinds 0 to 5 are drawn, which ends the recursion.
  const int kind = depth > 3 ? pick(6) : pick(8);
  switch (kind) {
    case 0: return nullptr;
    case 1: return pick(2) == 1;
    // The generator yields 32 unsigned bits; taking 2^31 away spreads them over the signed 32-bit
    // range.
    case 2: return static_cast<std::int64_t>(random()) - (std::int64_t{1} << 31);
    // A shift of at most 32 keeps the 32-bit draw within 64 bits.
    case 3: return static_cast<std::uint64_t>(random()) << pick(33);
    case 4: return std::ldexp(static_cast<double>(random()), pick(80) - 60);
    case 5: return texts[pick(static_cast<int>(std::size(texts)))];
    case 6: {
      Value list = Value::array();
      for (int count = pick(5); count > 0; --count) list.push_back(randomValue(random, depth + 1));
      return list;
    }
    default: {
      Value dictionary = Value::object();
      for (int count = pick(5); count > 0; --count) {
        // Keys are drawn from a small set, so a repeat overwrites an earlier entry and the object
        // may end up smaller than the count.
        dictionary[texts[pick(static_cast<int>(std::size(texts)))] + std::to_string(pick(3))] =
            randomValue(random, depth + 1);
      }
      return dictionary;
    }
  }
}

TEST(JSONReaderTest, ReadsWrittenValuesAndTheirDamagedCopiesAsTheLibraryParserDoes) {
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 random(7);
  const auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  // Mostly bytes with a meaning in JSON, plus a two-byte UTF-8 character that gets split when
  // single bytes are picked, a byte invalid in UTF-8 and a control character.
  const std::string damage = "{}[],:\"\\ 0-.eE+tfnu\xC3\xA9\xFF\x01";
  for (int round = 0; round < 3000; ++round) {
    const Value value = randomValue(random, 0);
    // Even rounds are written compactly, odd ones with an indent of two, so blanks between tokens
    // are covered too.
    std::string text = value.dump(round % 2 == 0 ? -1 : 2);
    const std::optional<Value> read = JSONReader::read(text);
    ASSERT_TRUE(read.has_value()) << text;
    ASSERT_EQ(*read, value) << text;
    expectSameAsLibrary(text);

    // One to three bytes removed, replaced or put in.
    for (std::size_t changes = 1 + pick(3); changes > 0 && !text.empty(); --changes) {
      const std::size_t at = pick(text.size());
      switch (pick(3)) {
        case 0: text.erase(at, 1); break;
        case 1: text[at] = damage[pick(damage.size())]; break;
        default: text.insert(at, 1, damage[pick(damage.size())]); break;
      }
    }
    // Damage may leave the text valid, such as one digit replaced by another, so the outcome is
    // compared with the library and not assumed to be a refusal.
    expectSameAsLibrary(text);
  }
}

}  // namespace
}  // namespace foundation
