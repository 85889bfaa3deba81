/*
 * Parses Content-Range header values and compares them with the expected first byte, last byte and
 * total, or expects no value for text that breaks the form or the arithmetic. Accepted ranges are
 * also written back as text and parsed again.
 */
#include "platform/net/ContentRange.h"

#include <gtest/gtest.h>

namespace net {
namespace {

// A total given as * is held as -1. The unit is matched without regard to case, and blanks around
// the value are dropped. The longest case has the largest signed 64-bit number as its total.
TEST(ContentRangeTest, ReadsOneSatisfiedByteRange) {
  const struct {
    const char* header;
    ContentRange range;
  } cases[] = {
      {"bytes 100-199/1000", {100, 199, 1000}},
      {"bytes 0-0/1", {0, 0, 1}},
      {"bytes 5-9/*", {5, 9, -1}},
      {"Bytes 1-2/3", {1, 2, 3}},
      {"  bytes 1-2/3\t", {1, 2, 3}},
      {"bytes 9223372036854775805-9223372036854775806/9223372036854775807",
       {9223372036854775805, 9223372036854775806, 9223372036854775807}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const auto range = ContentRange::parse(c.header);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(*range, c.range);
    // The text may differ from the header, as in case or blanks, so the ranges are compared and
    // not the strings.
    EXPECT_EQ(ContentRange::parse(range->text()), range);
  }
}

// Positions count from 0 and the last one is included, so it must be below the total: 0-0/1 is one
// byte, while 0-0/0 has no room for it.
TEST(ContentRangeTest, RefusesRangesThatDoNotFit) {
  for (const char* header : {
           "",
           "bytes",
           "bytes */1000",            // the answer to a range past the end
           "bytes 200-100/1000",      // last before first
           "bytes 100-1000/1000",     // last past the end
           "bytes 0-0/0",
           "bytes -5-10/100",         // signs
           "bytes 5--10/100",
           "bytes 5-10/-100",
           "bytes +5-10/100",
           "bytes 5-10/100 trailing",
           "bytes 5-10/100/200",
           "bytes 5 -10/100",
           "bytes 5-10",
           "bytes 5-10/",
           "bytes 5-/100",
           "bytes=5-10/100",
           "items 5-10/100",
           "bytes 9223372036854775808-9223372036854775809/9223372036854775810",  // past 64 bits
           "bytes 0-1/99999999999999999999999",
       }) {
    EXPECT_FALSE(ContentRange::parse(header).has_value()) << header;
  }
}

}  // namespace
}  // namespace net
