/*
 * Runs the static readers of MHXfrReply over tables of small JSON values, with no network, handler
 * or fixture. The checks cover the steps of reading a reply: bytes become an object, its code
 * decides success, and a list or page is then looked up in its data. A failing expectation prints
 * the row it came from, since one loop covers many inputs. The tests share no state and can run in
 * any order.
 */
#include "app/XFR/MHXfrReply.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using foundation::Value;

TEST(MHXfrReplyTest, OnlyACodeOfZeroIsSuccess) {
  const struct {
    Value reply;
    bool success;
  } cases[] = {
      {Value{{"code", 0}}, true},
      {Value{{"code", "0"}}, true},
      {Value{{"code", 0.0}}, true},
      {Value{{"code", 1}}, false},
      {Value{{"code", "30"}}, false},
      {Value{{"code", nullptr}}, false},
      // A 200 that is not JSON arrives as an empty dictionary.
      {Value::object(), false},
      {Value{{"data", Value::object()}}, false},
      {Value::array(), false},
  };
  // EXPECT and not ASSERT, so one wrong row does not hide the rows after it.
  for (const auto& c : cases) EXPECT_EQ(MHXfrReply::isCodeZero(c.reply), c.success) << c.reply.dump();
}

// Bytes that do not parse and JSON that is not an object both become an empty object. Later
// lookups can rely on an object, and the missing code then reads as a failure: "[1,2]" gives {},
// for which isCodeZero is false.
TEST(MHXfrReplyTest, OnlyAJSONObjectIsReadAsAReply) {
  const struct {
    std::string bytes;
    Value reply;
  } cases[] = {
      {R"({"code":0,"data":{"id":"7"}})", Value{{"code", 0}, {"data", {{"id", "7"}}}}},
      {"[1,2]", Value::object()},
      {"\"0\"", Value::object()},
      {"<html>busy</html>", Value::object()},
      {"", Value::object()},
  };
  for (const auto& c : cases) EXPECT_EQ(MHXfrReply::object(c.bytes), c.reply) << c.bytes;
}

// Text has to match as a whole: "680" begins with 68 but is another code. A missing code is not
// taken for 0, or a reply without one would pass as a success.
TEST(MHXfrReplyTest, ACodeMatchesAsNumberOrText) {
  EXPECT_TRUE(MHXfrReply::hasCode(Value{{"code", 68}}, 68));
  EXPECT_TRUE(MHXfrReply::hasCode(Value{{"code", "68"}}, 68));
  EXPECT_FALSE(MHXfrReply::hasCode(Value{{"code", "680"}}, 68));
  EXPECT_FALSE(MHXfrReply::hasCode(Value{{"msg", "x"}}, 0));
  EXPECT_FALSE(MHXfrReply::hasCode(Value::array(), 68));
}

TEST(MHXfrReplyTest, AListEndsAtZeroAsNumberOrText) {
  const struct {
    Value end;
    bool last;
  } cases[] = {
      {Value(0), true},     {Value("0"), true},    {Value(""), true},  {Value(), true},
      {Value(20), false},   {Value("20"), false},  {Value(7.0), false}, {Value("140"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MHXfrReply::isLastPage(c.end), c.last) << c.end.dump();
    // The overload for plain text must agree with the one for a Value, so text rows go through
    // both.
    if (c.end.is_string()) {
      EXPECT_EQ(MHXfrReply::isLastPage(c.end.get<std::string>()), c.last) << c.end.dump();
    }
  }
}

// The value must be whole and fit a long long. 7.0 reads as 7 while 1.5 gives nothing, true is not
// 1, and 18446744073709551615 lies above the maximum of 9223372036854775807 and must not wrap to
// -1.
TEST(MHXfrReplyTest, ANumberIsAWholeNumberOrItsText) {
  const struct {
    Value value;
    std::optional<long long> number;
  } cases[] = {
      {Value(12), 12},         {Value("12"), 12},     {Value(-3), -3},         {Value(7.0), 7},
      {Value("0"), 0},         {Value(""), {}},       {Value("12a"), {}},      {Value(" 12"), {}},
      {Value(1.5), {}},        {Value(true), {}},     {Value::array(), {}},    {Value::object(), {}},
      {Value(), {}},           {Value(18446744073709551615ULL), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MHXfrReply::number(Value{{"n", c.value}}, "n"), c.number) << c.value.dump();
  }
  // A missing key and a container that is no object give the same empty result as an unreadable
  // value.
  EXPECT_EQ(MHXfrReply::number(Value{{"m", 1}}, "n"), std::nullopt);
  EXPECT_EQ(MHXfrReply::number(Value::array(), "n"), std::nullopt);
}

TEST(MHXfrReplyTest, AListUnderItsKeyIsFoundOnlyInASuccessfulReply) {
  const struct {
    const char* json;
    bool found;
  } cases[] = {
      {R"({"code":0,"data":{"rank":[]}})", true},
      {R"({"code":"0","data":{"rank":[{"id":1}]}})", true},
      {R"({"code":1,"data":{"rank":[]}})", false},
      {R"({"code":0,"data":{"rank":{}}})", false},
      {R"({"code":0,"data":{"rank":"[]"}})", false},
      {R"({"code":0,"data":{}})", false},
      {R"({"code":0,"data":[]})", false},
  };
  for (const auto& c : cases) {
    // The parsed reply is a temporary that ends with this statement, so the pointer is compared at
    // once and not kept. An empty list still counts as found.
    EXPECT_EQ(MHXfrReply::listIn(MHXfrReply::object(c.json), "rank") != nullptr, c.found) << c.json;
  }
}

// An end that is absent or null still makes a page, but an array or object there does not. The
// items must be objects, and the code is checked too: the same data under code 3 is refused.
TEST(MHXfrReplyTest, APageIsAListOfObjectsWithAnEndThatIsANumberOrText) {
  using Shape = MHXfrReply::DataShape;
  const auto reply = [](const char* json) { return MHXfrReply::object(json); };
  const struct {
    const char* json;
    bool page;
  } cases[] = {
      {R"({"code":0,"data":{"data":[{"id":1}],"end":20}})", true},
      {R"({"code":"0","data":{"data":[],"end":"0"}})", true},
      {R"({"code":0,"data":{"data":[{"id":1}]}})", true},
      {R"({"code":0,"data":{"data":[{"id":1}],"end":null}})", true},
      {R"({"code":0,"data":{"data":[{"id":1}],"end":[]}})", false},
      {R"({"code":0,"data":{"data":[{"id":1}],"end":{"at":3}}})", false},
      {R"({"code":0,"data":{"data":{"0":{"id":1}},"end":20}})", false},
      {R"({"code":0,"data":{"data":[1,"x",null],"end":20}})", false},
      {R"({"code":0,"data":"nothing here"})", false},
      {R"({"code":0,"data":[{"id":1}]})", false},
      {R"({"code":3,"data":{"data":[{"id":1}],"end":20}})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MHXfrReply::hasData(reply(c.json), Shape::page), c.page) << c.json;
  }
  // The shape without its end is a list of objects in an object.
  EXPECT_TRUE(MHXfrReply::hasData(reply(R"({"code":0,"data":{"data":[{"id":1}],"end":[]}})"), Shape::objectWithList));
}

}  // namespace

