/*
 * Checks formatting, parsing and calendar arithmetic on times held as seconds since the Unix
 * epoch, with the time zone passed beside them. The same instants are read in Shanghai, New York
 * and UTC, so code that ignores the zone or takes a day to be 24 hours gives a wrong answer
 * somewhere. An empty or omitted zone means the device zone, which is shared state: the fixture
 * sets it to Shanghai before each test and resets it afterwards.
 */
#include "platform/foundation/Dates.h"

#include <stdlib.h>

#include <thread>

#include <gtest/gtest.h>

namespace foundation {
namespace {

constexpr std::string_view kShanghai = "Asia/Shanghai";
constexpr std::string_view kNewYork = "America/New_York";
constexpr TimeInterval kSample = 1'700'000'000;  // 2023-11-14 22:13:20 UTC, Wednesday

// Either side of midnight in Shanghai (UTC+8), the same afternoon in UTC.
constexpr TimeInterval kShanghaiLateEvening = 1'699'975'800;  // 11-14 23:30 Shanghai, 15:30 UTC
// One hour after the constant above, which makes whole days and calendar days give different
// answers.
constexpr TimeInterval kShanghaiPastMidnight = 1'699'979'400;  // 11-15 00:30 Shanghai, 16:30 UTC

// Fixes the device zone, so results do not depend on the machine running the tests, and resets it
// so that no later test inherits it.
class DatesTest : public ::testing::Test {
 protected:
  void SetUp() override { Dates::setDeviceTimeZone(kShanghai); }
  void TearDown() override { Dates::resetDeviceTimeZone(); }
};

TEST_F(DatesTest, Formats) {
  struct Case {
    TimeInterval time;
    std::string pattern;
    std::string_view zone;
    std::string expected;
  };
  const Case cases[] = {
      {0, "yyyy-MM-dd HH:mm:ss", "UTC", "1970-01-01 00:00:00"},
      {0, "yyyy-MM-dd HH:mm:ss", kShanghai, "1970-01-01 08:00:00"},
      {kSample, "yyyy-MM-dd HH:mm:ss", kShanghai, "2023-11-15 06:13:20"},
      {kSample, "MM月dd日", kShanghai, "11月15日"},
      {kSample, "MM月dd日", "UTC", "11月14日"},
      {kSample, "EEE, dd MMM yyyy", kShanghai, "Wed, 15 Nov 2023"},
      {kSample, "HH:mm", "", "06:13"},  // the device zone
      {kSample, "h:mm a", kNewYork, "5:13 PM"},
      {kSample + 0.25, "ss.SSS", kShanghai, "20.250"},
      {kSample, "yyyy-MM-dd'T'HH:mm:ssZZZZZ", kShanghai, "2023-11-15T06:13:20+08:00"},
      {-86400, "yyyy-MM-dd", "UTC", "1969-12-31"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dates::format(c.time, c.pattern, c.zone), c.expected) << c.pattern << " " << c.zone;
  }
  // NaN is no point in time and gives empty text.
  EXPECT_EQ(Dates::format(std::numeric_limits<double>::quiet_NaN(), "yyyy"), "");
}

TEST_F(DatesTest, Parses) {
  // An expected nullopt means the text must be refused. The whole text has to match, and dates
  // must exist: 2023-02-30 is not carried over into March. An offset written in the text wins over
  // the zone argument, as the row with +08:00 read under UTC shows.
  struct Case {
    std::string text;
    std::string pattern;
    std::string_view zone;
    std::optional<TimeInterval> expected;
  };
  const Case cases[] = {
      {"2023-11-15 06:13:20", "yyyy-MM-dd HH:mm:ss", kShanghai, kSample},
      {"2023-11-14 22:13:20", "yyyy-MM-dd HH:mm:ss", "UTC", kSample},
      {"2023-11-15 06:13:20", "yyyy-MM-dd HH:mm:ss", "", kSample},
      {"1970-01-01", "yyyy-MM-dd", "UTC", 0},
      {"01月02日", "MM月dd日", "UTC", 86400},  // no year: 1970
      {"2023-11-15T06:13:20+08:00", "yyyy-MM-dd'T'HH:mm:ssZZZZZ", "UTC", kSample},
      {"", "yyyy-MM-dd", "UTC", std::nullopt},
      {"yesterday", "yyyy-MM-dd", "UTC", std::nullopt},
      {"2023-11-15 extra", "yyyy-MM-dd", "UTC", std::nullopt},
      {"2023-02-30", "yyyy-MM-dd", "UTC", std::nullopt},
      {"2023-13-01", "yyyy-MM-dd", "UTC", std::nullopt},
      {"2023/11/15", "yyyy-MM-dd", "UTC", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dates::parse(c.text, c.pattern, c.zone), c.expected) << c.text << " as " << c.pattern;
  }
}

TEST_F(DatesTest, RoundTripsThroughText) {
  const std::string pattern = "yyyy-MM-dd HH:mm:ss";
  // The last two are the final second of 1999 and the first of 2100 in UTC. All are whole seconds,
  // since the pattern has no fraction to carry one.
  for (TimeInterval time : {0.0, kSample, 946684799.0, 4102444800.0}) {
    for (std::string_view zone : {kShanghai, kNewYork, std::string_view("UTC")}) {
      EXPECT_EQ(Dates::parse(Dates::format(time, pattern, zone), pattern, zone), time) << zone;
    }
  }
}

TEST_F(DatesTest, ShanghaiMidnightIsNotUtcMidnight) {
  const TimeInterval a = kShanghaiLateEvening;
  const TimeInterval b = kShanghaiPastMidnight;
  EXPECT_FALSE(Dates::isSameDay(a, b, kShanghai));
  EXPECT_FALSE(Dates::isSameDay(a, b));  // the device zone is Shanghai
  EXPECT_TRUE(Dates::isSameDay(a, b, "UTC"));
  // Calendar days count the midnights crossed, so one hour gives 1 here, 0 in UTC and -1 when the
  // order is reversed. wholeDaysBetween needs a full day to pass and gives 0.
  EXPECT_EQ(Dates::calendarDaysBetween(a, b, kShanghai), 1);
  EXPECT_EQ(Dates::calendarDaysBetween(a, b, "UTC"), 0);
  EXPECT_EQ(Dates::calendarDaysBetween(b, a, kShanghai), -1);
  EXPECT_EQ(Dates::wholeDaysBetween(a, b, kShanghai), 0);
  EXPECT_EQ(Dates::wholeHoursBetween(a, b), 1);
  EXPECT_EQ(Dates::startOfDay(b, kShanghai), 1'699'977'600);  // 16:00 UTC
  EXPECT_EQ(Dates::startOfDay(a, kShanghai), 1'699'977'600 - 86'400);
  // The UTC day began 16 hours before Shanghai's midnight above: 1,699,977,600 - 57,600.
  EXPECT_EQ(Dates::startOfDay(a, "UTC"), 1'699'920'000);
  // The last field is the weekday counted from Sunday as 1, so this Tuesday is 3.
  EXPECT_EQ(Dates::components(a, kShanghai), (DateComponents{2023, 11, 14, 23, 30, 0, 3}));
  EXPECT_EQ(Dates::components(b, kShanghai), (DateComponents{2023, 11, 15, 0, 30, 0, 4}));
  EXPECT_EQ(Dates::components(b, "UTC"), (DateComponents{2023, 11, 14, 16, 30, 0, 3}));
}

TEST_F(DatesTest, MonthAndYearBoundaries) {
  const TimeInterval oldYearEvening = 1'704'036'600;  // 2023-12-31 23:30 Shanghai
  const TimeInterval newYearMorning = 1'704'040'200;  // 2024-01-01 00:30 Shanghai
  EXPECT_FALSE(Dates::isSameYear(oldYearEvening, newYearMorning, kShanghai));
  EXPECT_FALSE(Dates::isSameMonth(oldYearEvening, newYearMorning, kShanghai));
  // In UTC the two instants are 15:30 and 16:30 on 31 December, still the same month and year.
  EXPECT_TRUE(Dates::isSameYear(oldYearEvening, newYearMorning, "UTC"));
  EXPECT_TRUE(Dates::isSameMonth(oldYearEvening, newYearMorning, "UTC"));
  // Same month number, different years.
  EXPECT_FALSE(Dates::isSameMonth(kSample, kSample + 365 * 86400.0, kShanghai));
  EXPECT_TRUE(Dates::isSameMonth(kSample, kSample + 86400.0, kShanghai));
}

TEST_F(DatesTest, WholeUnitsBetween) {
  struct Case {
    TimeInterval seconds;
    std::int64_t hours;
  };
  // Part hours are cut toward zero on both sides: -3599 seconds is 0 hours, not -1, and -3601 is
  // -1.
  const Case cases[] = {{0, 0}, {3599, 0}, {3600, 1}, {-3599, 0}, {-3601, -1}, {86400 * 2.5, 60}};
  for (const Case& c : cases) {
    EXPECT_EQ(Dates::wholeHoursBetween(kSample, kSample + c.seconds), c.hours) << c.seconds;
  }
  // New York springs forward on 2023-03-12: noon to noon is 23 hours but one day.
  const TimeInterval saturdayNoon = 1'678'554'000;
  const TimeInterval sundayNoon = 1'678'636'800;
  EXPECT_EQ(Dates::wholeHoursBetween(saturdayNoon, sundayNoon), 23);
  EXPECT_EQ(Dates::wholeDaysBetween(saturdayNoon, sundayNoon, kNewYork), 1);
  // An hour earlier is 11:00 on Sunday, short of the same clock time as Saturday's noon, so no
  // whole day has passed.
  EXPECT_EQ(Dates::wholeDaysBetween(saturdayNoon, sundayNoon - 3600, kNewYork), 0);
  EXPECT_EQ(Dates::wholeDaysBetween(sundayNoon, saturdayNoon, kNewYork), -1);
  // UTC has no clock change, so the same 23 hours fall short of a day.
  EXPECT_EQ(Dates::wholeDaysBetween(saturdayNoon, sundayNoon, "UTC"), 0);
  // Midnight lies 11 hours before this noon, not 12, because the hour from two to three was
  // skipped. Subtracting the clock time from noon would land an hour too early.
  EXPECT_EQ(Dates::startOfDay(sundayNoon, kNewYork), 1'678'597'200);
}

TEST_F(DatesTest, OffsetsFromGmt) {
  EXPECT_EQ(Dates::secondsFromGMT(kSample), 8 * 3600);
  EXPECT_EQ(Dates::secondsFromGMT(kSample, "UTC"), 0);
  // The offset depends on the instant as well as the zone: New York is five hours behind in winter
  // and four in summer.
  EXPECT_EQ(Dates::secondsFromGMT(1'673'784'000, kNewYork), -5 * 3600);  // January
  EXPECT_EQ(Dates::secondsFromGMT(1'689'422'400, kNewYork), -4 * 3600);  // July
  EXPECT_EQ(Dates::secondsFromGMT(kSample, "GMT+05:30"), 5 * 3600 + 1800);
}

TEST_F(DatesTest, DeviceZoneCanBeSetAndComesFromTz) {
  EXPECT_EQ(Dates::deviceTimeZone(), kShanghai);
  Dates::setDeviceTimeZone("UTC");
  EXPECT_EQ(Dates::format(0, "HH:mm"), "00:00");

  const char* saved = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string savedValue = saved ? saved : "";
  setenv("TZ", ":Asia/Tokyo", 1);
  // The reset makes the zone come from TZ again, in place of the one set by hand. The leading
  // colon, which POSIX allows, is not part of the name.
  Dates::resetDeviceTimeZone();
  EXPECT_EQ(Dates::deviceTimeZone(), "Asia/Tokyo");
  EXPECT_EQ(Dates::secondsFromGMT(kSample), 9 * 3600);
  // Put back before TearDown resets the device zone, so that the reset does not pick up Tokyo. An
  // unset variable is removed, not set to empty text.
  if (saved) {
    setenv("TZ", savedValue.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

TEST_F(DatesTest, UnknownZonesActAsGmt) {
  EXPECT_TRUE(Dates::isKnownTimeZone("Asia/Shanghai"));
  EXPECT_FALSE(Dates::isKnownTimeZone("Mars/Olympus"));
  EXPECT_FALSE(Dates::isKnownTimeZone(""));
  // An unknown name falls back to GMT, unlike an empty one, which stands for the device zone even
  // though isKnownTimeZone refuses both.
  EXPECT_EQ(Dates::format(0, "HH:mm", "Mars/Olympus"), "00:00");
}

TEST_F(DatesTest, ComponentsBackToTime) {
  // The weekday is passed as 0, which is no weekday, and the right time still comes out, so it
  // plays no part in the conversion.
  EXPECT_EQ(Dates::timeFromComponents({2023, 11, 15, 6, 13, 20, 0}, kShanghai), kSample);
  // Month 13 carries into the next year.
  EXPECT_EQ(Dates::timeFromComponents({2022, 13, 1, 0, 0, 0, 0}, "UTC"),
            Dates::timeFromComponents({2023, 1, 1, 0, 0, 0, 0}, "UTC"));
  EXPECT_EQ(Dates::components(Dates::timeFromComponents({2024, 2, 29, 12, 0, 0, 0}, kNewYork), kNewYork),
            (DateComponents{2024, 2, 29, 12, 0, 0, 5}));
}

TEST_F(DatesTest, EachThreadFormatsOnItsOwn) {
  // Sized before the threads start, so the vector never moves while they run. Each thread writes
  // only its own element, and the joins come before the comparison, so no lock is needed.
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&results, i] {
      // Repeated so that the threads are likely to overlap; a formatter shared without protection
      // could then mix up their dates.
      for (int n = 0; n < 50; ++n) {
        results[i] = Dates::format(kSample + static_cast<double>(i) * 86400, "yyyy-MM-dd", "UTC");
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(results, (std::vector<std::string>{"2023-11-14", "2023-11-15", "2023-11-16", "2023-11-17"}));
}

}  // namespace
}  // namespace foundation
