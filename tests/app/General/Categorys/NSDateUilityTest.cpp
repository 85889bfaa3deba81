/*
 * Checks the texts NSDateUility makes from times, the times it reads from texts, and its calendar
 * comparisons. The fixture puts the device in China time and drives a test clock, so a test must
 * call setNow before it asks for a relative text. Expected days and hours come from at(), which
 * turns calendar fields into seconds, and comment() passes such a time on as a timestamp value.
 */
#include "app/General/Categorys/NSDateUility.h"

#include <gtest/gtest.h>

#include "platform/foundation/Dates.h"
#include "testing/MainLoopFixture.h"

using foundation::DateComponents;
using foundation::Dates;
using foundation::TimeInterval;
using foundation::Value;

namespace {

// The device is in China time unless a test says otherwise.
class NSDateUilityTest : public MainLoopFixture {
 protected:
  NSDateUilityTest() { Dates::setDeviceTimeZone("Asia/Shanghai"); }
  // The device zone is set through a static call and outlives the fixture, so it is put back here
  // to keep it from leaking into later tests.
  ~NSDateUilityTest() override { Dates::resetDeviceTimeZone(); }

  static TimeInterval at(int year, int month, int day, int hour, int minute, int second = 0) {
    return Dates::timeFromComponents({year, month, day, hour, minute, second, 0});
  }
  void setNow(TimeInterval time) { clock().setNow(time); }
  static std::string comment(TimeInterval date) {
    return NSDateUility::commentDateWithTimestamp(Value(static_cast<std::int64_t>(date)));
  }
};

TEST_F(NSDateUilityTest, FixedFormatsAreInChinaTime) {
  // With the device moved to UTC, 10:40 can only come from a formatter that fixes its own zone.
  Dates::setDeviceTimeZone("UTC");
  const TimeInterval date = 1500000000;  // 2017-07-14 02:40:00 UTC, 10:40 in China
  EXPECT_EQ(NSDateUility::getDateStringWithOutHour(date), "2017-07-14");
  EXPECT_EQ(NSDateUility::normalStringWithDate(date), "2017-07-14 10:40");
  EXPECT_EQ(NSDateUility::compareDate(date), "2017-07-14 10:40");
}

TEST_F(NSDateUilityTest, CommentTimesOnTheSameDay) {
  setNow(at(2017, 7, 14, 15, 0));
  struct Case {
    TimeInterval secondsAgo;
    std::string text;
  };
  // Minutes are cut down, so 3599 seconds gives 59, while a part hour counts up: 5400 seconds is
  // 1.5 hours and reads as 2. A time 30 seconds ahead of the clock still reads as just now. With
  // the clock at 15:00, the oldest case falls at 13:00:01, still the same day.
  const Case cases[] = {
      {0, "刚刚"},           {59, "刚刚"},           {60, "1分钟前"},    {3599, "59分钟前"},
      {3600, "1小时前"},     {5400, "2小时前"},      {7199, "2小时前"},  {-30, "刚刚"},
  };
  for (const Case& c : cases) EXPECT_EQ(comment(now() - c.secondsAgo), c.text) << c.secondsAgo;
}

TEST_F(NSDateUilityTest, CommentTimesOnEarlierDays) {
  // At 00:30 the comment from 23:10 is only 80 minutes old, yet it reads as yesterday: the change
  // of day wins over the elapsed time.
  setNow(at(2017, 7, 14, 0, 30));
  EXPECT_EQ(comment(at(2017, 7, 13, 23, 10)), "昨天23:10");
  setNow(at(2017, 7, 14, 10, 0));
  EXPECT_EQ(comment(at(2017, 7, 13, 8, 30)), "昨天08:30");
  EXPECT_EQ(comment(at(2017, 7, 12, 23, 0)), "前天23:00");
  EXPECT_EQ(comment(at(2017, 7, 11, 9, 0)), "07-11");
  // A later day of the same year counts as yesterday.
  EXPECT_EQ(comment(at(2017, 7, 20, 9, 0)), "昨天09:00");
  // Another year shows the full date, even one day back.
  setNow(at(2018, 1, 1, 0, 10));
  EXPECT_EQ(comment(at(2017, 12, 31, 23, 50)), "2017-12-31 23:50");
  // A timestamp that is not a number is 1970.
  EXPECT_EQ(NSDateUility::commentDateWithTimestamp("abc"), "1970-01-01 08:00");
  // A timestamp may also come as text with a fraction, which does not stop it from being read.
  EXPECT_EQ(NSDateUility::commentDateWithTimestamp(std::to_string(at(2017, 12, 31, 23, 50)) + ".9"),
            "2017-12-31 23:50");
}

// The day words change with the whole hours back to today's midnight:
// up to 23 "昨天", 24 to 47 "前天", then the date.
TEST_F(NSDateUilityTest, CommentDayWordsAtTheirHourLimits) {
  setNow(at(2017, 7, 14, 10, 0));
  struct Case {
    TimeInterval date;
    std::string text;
  };
  // From midnight of the 14th back to 00:00:01 on the 13th is 23:59:59, cut to 23 whole hours, so
  // yesterday. One second earlier makes it 24 and moves to the next word. In the same way 00:00:01
  // on the 12th gives 47, and 00:00 gives 48, which shows the date.
  const Case cases[] = {
      {at(2017, 7, 14, 0, 0), "10小时前"},        {at(2017, 7, 13, 23, 59, 59), "昨天23:59"},
      {at(2017, 7, 13, 0, 30), "昨天00:30"},      {at(2017, 7, 13, 0, 0, 1), "昨天00:00"},
      {at(2017, 7, 13, 0, 0), "前天00:00"},       {at(2017, 7, 12, 23, 59), "前天23:59"},
      {at(2017, 7, 12, 0, 30), "前天00:30"},      {at(2017, 7, 12, 0, 0, 1), "前天00:00"},
      {at(2017, 7, 12, 0, 0), "07-12"},           {at(2017, 7, 11, 23, 59), "07-11"},
  };
  for (const Case& c : cases) EXPECT_EQ(comment(c.date), c.text) << c.text;
}

// A date in the current year drops the year and keeps the time; a date in another year keeps the
// year and drops the time.
TEST_F(NSDateUilityTest, CommentDetailDates) {
  setNow(at(2017, 7, 14, 10, 0));
  EXPECT_EQ(NSDateUility::commentDetailDateWithTimestamp(Value(static_cast<std::int64_t>(at(2017, 2, 3, 4, 5)))),
            "02-03 04:05");
  EXPECT_EQ(NSDateUility::commentDetailDateWithTimestamp(std::to_string(at(2016, 2, 3, 4, 5))), "2016-02-03");
}

TEST_F(NSDateUilityTest, RelativeTimeOfADateText) {
  const std::string format = "yyyy-MM-dd HH:mm:ss";
  setNow(at(2017, 7, 14, 1, 0));
  const auto ago = [&](TimeInterval seconds) {
    return NSDateUility::formateDate(Dates::format(now() - seconds, format), format);
  };
  struct Case {
    TimeInterval secondsAgo;
    std::string text;
  };
  // Up to 300 seconds reads as just now and up to 3600 as minutes, even across midnight. Beyond
  // that, a time on the day before reads as yesterday while it is at most 86400 seconds old. One
  // second more gives month and day, although 00:59:59 is still on the 13th.
  const Case cases[] = {
      {300, "刚刚"}, {301, "5分钟前"}, {1200, "20分钟前"}, {3600, "60分钟前"}, {3601, "昨天 23:59"},
      {86400, "昨天 01:00"}, {86401, "07月13日"},
  };
  for (const Case& c : cases) EXPECT_EQ(ago(c.secondsAgo), c.text) << c.secondsAgo;
  EXPECT_EQ(NSDateUility::formateDate("2017-07-13 23:40:00", format), "昨天 23:40");
  setNow(at(2017, 7, 14, 20, 0));
  EXPECT_EQ(NSDateUility::formateDate("2017-07-14 08:00:00", format), "今天 08:00");
  EXPECT_EQ(NSDateUility::formateDate("2017-07-12 08:00:00", format), "07月12日");
  EXPECT_EQ(NSDateUility::formateDate("2016-07-12 08:00:00", format), "2016/07/12");
  // A text that does not fit the format gives no value instead of a wrong date.
  EXPECT_EQ(NSDateUility::formateDate("14/07/2017", format), std::nullopt);
}

TEST_F(NSDateUilityTest, DotNetJsonDates) {
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("/Date(1500000000000)/"), 1500000000.0);
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("/Date(1500000000000+0800)/"), 1500000000.0 + 8 * 3600);
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("/Date(1500000000000-0130)/"), 1500000000.0 - 5400);
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("/DATE(0)/"), 0.0);
  // The number is in milliseconds and may be negative for times before 1970; the half second
  // survives the division by 1000.
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("/Date(-1500)/"), -1.5);
  // The pattern must cover the whole text, so one extra character at either end refuses it. The
  // letters of "Date" match in either case, as "/DATE(0)/" shows.
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("x/Date(0)/"), std::nullopt);
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("/Date(0)/x"), std::nullopt);
  EXPECT_EQ(NSDateUility::DateFromDotNetJSONString("/Date()/"), std::nullopt);
}

TEST_F(NSDateUilityTest, CalendarQuestionsUseTheDeviceZone) {
  const TimeInterval lateEvening = at(2017, 7, 14, 23, 30);
  const TimeInterval afterMidnight = at(2017, 7, 15, 0, 10);
  EXPECT_TRUE(NSDateUility::isSameDay(lateEvening, at(2017, 7, 14, 0, 0)));
  EXPECT_FALSE(NSDateUility::isSameDay(lateEvening, afterMidnight));
  EXPECT_TRUE(NSDateUility::isSameMonth(lateEvening, at(2017, 7, 1, 0, 0)));
  // The month number is the same here, but the year counts as well.
  EXPECT_FALSE(NSDateUility::isSameMonth(lateEvening, at(2016, 7, 14, 0, 0)));
  EXPECT_TRUE(NSDateUility::isSameYear(lateEvening, at(2017, 1, 1, 0, 0)));
  // Both times were built while the device was in China time, so changing the zone now moves only
  // the day boundary, not the times.
  Dates::setDeviceTimeZone("UTC");
  // 15:30 and 16:10 of the 14th in UTC.
  EXPECT_TRUE(NSDateUility::isSameDay(lateEvening, afterMidnight));
}

TEST_F(NSDateUilityTest, HoursToTheStartOfToday) {
  setNow(at(2017, 7, 14, 10, 0));
  // The clock's 10:00 plays no part, as hours are counted back from 00:00 today. 23:30 the evening
  // before is half an hour away and is cut to 0, and 02:30 today is -2.5, cut towards zero to -2.
  EXPECT_EQ(NSDateUility::hourInterval(at(2017, 7, 13, 23, 30)), 0);
  EXPECT_EQ(NSDateUility::hourInterval(at(2017, 7, 13, 0, 0)), 24);
  EXPECT_EQ(NSDateUility::hourInterval(at(2017, 7, 12, 23, 0)), 25);
  EXPECT_EQ(NSDateUility::hourInterval(at(2017, 7, 14, 2, 30)), -2);
}

}  // namespace
