/*
 * Checks that seeded draws repeat exactly, that unseeded ones differ, and that bounded draws and
 * UUIDs keep to their limits. The generator is reached through static calls and its seed outlives
 * a test, so the fixture resets it after each one.
 */
#include "platform/foundation/Random.h"

#include <regex>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace foundation {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  // Without this reset a seed set by one test would still be in force in the next, and
  // UnseededDiffers could run on a seeded generator.
  void TearDown() override { Random::resetForTesting(); }
};

struct Draws {
  std::string bytes;
  std::int64_t integer;
  std::string uuid;
  double unit;
  bool operator==(const Draws&) const = default;
};

Draws drawSome() {
  Draws draws;
  // Thirteen is no multiple of 4 or 8, so a partly used word must repeat too, along with the draws
  // that follow it.
  draws.bytes = Random::bytes(13);
  draws.integer = Random::integer(-1000, 1000);
  draws.uuid = Random::uuidString();
  draws.unit = Random::unit();
  return draws;
}

TEST_F(RandomTest, SameSeedSameSequence) {
  Random::seedForTesting(42);
  const Draws first = drawSome();
  Random::seedForTesting(42);
  EXPECT_EQ(drawSome(), first);
  Random::seedForTesting(43);
  EXPECT_NE(drawSome().uuid, first.uuid);
}

TEST_F(RandomTest, UnseededDiffers) {
  EXPECT_NE(Random::uuidString(), Random::uuidString());
  EXPECT_NE(Random::bytes(16), Random::bytes(16));
}

TEST_F(RandomTest, UuidFormat) {
  // The fixed 4 and the [89AB] digit are the version and variant marks of a random UUID;
  // lower-case digits fail.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  Random::seedForTesting(7);
  for (int i = 0; i < 50; ++i) {
    const std::string uuid = Random::uuidString();
    EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
  }
}

TEST_F(RandomTest, IntegersStayInRangeAndReachBothEnds) {
  Random::seedForTesting(1);
  struct Case {
    std::int64_t low;
    std::int64_t high;
  };
  const Case cases[] = {{1, 3}, {-2, 2}, {0, 0}, {5, 6}};
  for (const Case& c : cases) {
    std::set<std::int64_t> seen;
    for (int i = 0; i < 500; ++i) {
      const std::int64_t value = Random::integer(c.low, c.high);
      ASSERT_GE(value, c.low);
      ASSERT_LE(value, c.high);
      seen.insert(value);
    }
    // With 500 draws over at most five values, each value should turn up: {-2, 2} gives 2 - (-2) +
    // 1 = 5.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1));
  }
  // A reversed range yields its first argument.
  EXPECT_EQ(Random::integer(9, 3), 9);
  // The full 64-bit range has no rejection threshold and must not hang.
  Random::integer(INT64_MIN, INT64_MAX);
}

TEST_F(RandomTest, BelowAndUnit) {
  Random::seedForTesting(3);
  EXPECT_EQ(Random::below(0), 0u);
  EXPECT_EQ(Random::below(1), 0u);
  for (int i = 0; i < 200; ++i) {
    EXPECT_LT(Random::below(10), 10u);
    const double unit = Random::unit();
    EXPECT_GE(unit, 0.0);
    EXPECT_LT(unit, 1.0);
  }
  EXPECT_EQ(Random::bytes(0), "");
  EXPECT_EQ(Random::bytes(21).size(), 21u);
}

}  // namespace
}  // namespace foundation
