/*
 * Turns parameter values into query strings and compares the exact text. Nested values are first
 * flattened into field and value pairs, which are then escaped and joined, and appendQuery
 * attaches the result to a URL. Sorted keys make the output independent of the order in which
 * parameters were written.
 */
#include "platform/net/QueryEncoding.h"

#include <gtest/gtest.h>

namespace net {
namespace {

using foundation::Value;

TEST(QueryEncodingTest, SortsKeysAscendingByCharacterCode) {
  // Order follows character codes: "Z" (90) comes before "_" (95), and "_" before the small
  // letters. So ui precedes ui_id as its prefix, and ui_id precedes uid because "_" is below "d"
  // (100).
  Value parameters = {{"userid", "7"}, {"start", "0"}, {"Zeta", "1"}, {"_x", "2"}, {"ui", "a"}, {"ui_id", "b"}, {"uid", "c"}};
  EXPECT_EQ(QueryEncoding::queryString(parameters), "Zeta=1&_x=2&start=0&ui=a&ui_id=b&uid=c&userid=7");
}

TEST(QueryEncodingTest, FlattensNestedDictionariesAndLists) {
  Value parameters = {{"a", {{"y", 2}, {"x", 1}}}, {"b", {"p", "q"}}, {"c", Value::object()}, {"d", Value::array()}};
  // a[x], a[y], b[], b[] with the brackets escaped; empty containers add nothing.
  EXPECT_EQ(QueryEncoding::queryString(parameters), "a%5Bx%5D=1&a%5By%5D=2&b%5B%5D=p&b%5B%5D=q");
  auto pairs = QueryEncoding::flatten(parameters);
  ASSERT_EQ(pairs.size(), 4u);
  // Field names are still unescaped at this stage; the brackets become %5B and %5D only in the
  // query string.
  EXPECT_EQ(pairs[0].field, "a[x]");
  EXPECT_EQ(pairs[3].field, "b[]");
}

TEST(QueryEncodingTest, EscapesEverythingButUnreservedCharacters) {
  struct Case {
    Value value;
    std::string expected;
  };
  // A space becomes %20, not "+", and "/" and "?" stay as they are. True is written as 1, and null
  // leaves the bare key without "=".
  const Case cases[] = {
      {"a b", "k=a%20b"},
      {"a+b&c=d", "k=a%2Bb%26c%3Dd"},
      {"/path?x", "k=/path?x"},
      {"-._~", "k=-._~"},
      {"!$'()*,;:@#[]", "k=%21%24%27%28%29%2A%2C%3B%3A%40%23%5B%5D"},
      {"好", "k=%E5%A5%BD"},
      {15, "k=15"},
      {2.5, "k=2.5"},
      {true, "k=1"},
      {nullptr, "k"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QueryEncoding::queryString(Value{{"k", c.value}}), c.expected) << c.value.dump();
  }
}

TEST(QueryEncodingTest, AppendsWithAmpersandOrQuestionMark) {
  Value parameters = {{"userid", "5"}, {"start", "20"}};
  // The part already in the URL keeps its order; only the added parameters are sorted.
  EXPECT_EQ(QueryEncoding::appendQuery("http://h/app/?c=Book&a=list", parameters),
            "http://h/app/?c=Book&a=list&start=20&userid=5");
  EXPECT_EQ(QueryEncoding::appendQuery("http://h/get.php", parameters), "http://h/get.php?start=20&userid=5");
  EXPECT_EQ(QueryEncoding::appendQuery("http://h/get.php", Value::object()), "http://h/get.php");
  EXPECT_EQ(QueryEncoding::appendQuery("http://h/get.php", Value()), "http://h/get.php");
}

}  // namespace
}  // namespace net
