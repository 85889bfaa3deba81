/*
 * Checks comparisons between numbers and texts, which follow a different rule in each direction,
 * and the unescaping of percent sequences. A number against a text reads the text's leading
 * integer, so 5 equals "5abc"; a text against a number is compared with the number's written form,
 * so "5abc" does not equal 5.
 */
#include <gtest/gtest.h>

#include "app/General/Categorys/NSNumberCrashHelper.h"
#include "app/General/Categorys/NSStringCrashHelper.h"
#include "app/General/Categorys/NSStringSwizz.h"

using foundation::Value;

namespace {

TEST(CrashHelperTest, NumberAgainstTextReadsTheLeadingInteger) {
  EXPECT_TRUE(NSNumberCrashHelper::isEqualToString(5, "5abc"));
  EXPECT_TRUE(NSNumberCrashHelper::isEqualToString(5, "5"));
  EXPECT_TRUE(NSNumberCrashHelper::isEqualToString(0, "0"));
  // "ok" has no leading digits and reads as 0.
  EXPECT_TRUE(NSNumberCrashHelper::isEqualToString(0, "ok"));
  EXPECT_TRUE(NSNumberCrashHelper::isEqualToString(5, "5.9"));
  // The number keeps its fraction: 5.5 is compared with the 5 read from the text.
  EXPECT_FALSE(NSNumberCrashHelper::isEqualToString(5.5, "5"));
  EXPECT_FALSE(NSNumberCrashHelper::isEqualToString(1, "2"));
  EXPECT_FALSE(NSNumberCrashHelper::isEqualToString("5", "5"));
}

TEST(CrashHelperTest, TextAgainstNumberComparesTheNumbersText) {
  EXPECT_TRUE(NSStringCrashHelper::isEqualToNumber("5", 5));
  EXPECT_TRUE(NSStringCrashHelper::isEqualToNumber("0", 0));
  EXPECT_TRUE(NSStringCrashHelper::isEqualToNumber("2.5", 2.5));
  EXPECT_FALSE(NSStringCrashHelper::isEqualToNumber("5.0", 5));
  EXPECT_FALSE(NSStringCrashHelper::isEqualToNumber("5abc", 5));
  EXPECT_FALSE(NSStringCrashHelper::isEqualToNumber("5", "5"));
  EXPECT_FALSE(NSStringCrashHelper::isEqualToNumber("", Value()));
}

TEST(CrashHelperTest, PercentUnescapingNeverLosesTheText) {
  EXPECT_EQ(NSStringSwizz::stringByReplacingPercentEscapesUsingEncoding("a%20b", StringEncoding::utf8), "a b");
  // "% o" is not a valid escape, so the text comes back unchanged.
  EXPECT_EQ(NSStringSwizz::stringByReplacingPercentEscapesUsingEncoding("50% off", StringEncoding::utf8), "50% off");
}

}  // namespace
