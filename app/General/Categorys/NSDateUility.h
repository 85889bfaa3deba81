// Dates and server timestamps as the screens show them.
//
// Times are seconds since 1970 (foundation::TimeInterval); "now" is the main
// run loop's clock. A time the server gives is shown in China time
// ("Asia/Shanghai") on every screen, the relative texts and the days they
// count included, whatever the device's zone; the calendar questions
// (isSameDay...) are the device's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"

class NSDateUility {
 public:
  using TimeInterval = foundation::TimeInterval;

  // A server time in pattern, in China time: every screen's server times
  // become text here.
  static std::string serverTimeString(TimeInterval date, std::string_view pattern);
  // "yyyy-MM-dd" in China time.
  static std::string getDateStringWithOutHour(TimeInterval date);
  // "yyyy-MM-dd HH:mm" in China time.
  static std::string normalStringWithDate(TimeInterval date);
  // The same text as normalStringWithDate, rebuilt from its parts.
  static std::string compareDate(TimeInterval date);

  // The relative time of a comment: "刚刚", "5分钟前", "2小时前", "昨天08:30",
  // "前天23:00", "MM-dd", or "yyyy-MM-dd HH:mm" for another year, days
  // counted in China time. The timestamp is whole seconds as a number or text
  // (non-numbers count as 0).
  static std::string commentDateWithTimestamp(const foundation::Value& timestamp);
  // "MM-dd HH:mm" in the current year, else "yyyy-MM-dd" (China time).
  static std::string commentDetailDateWithTimestamp(const foundation::Value& timestamp);
  // The relative time of a date text read with format in China time; nullopt
  // when the format cannot read it.
  static std::optional<std::string> formateDate(std::string_view dateText, std::string_view format);
  // "/Date(1500000000000+0800)/" and the like; nullopt when it does not match.
  static std::optional<TimeInterval> DateFromDotNetJSONString(std::string_view text);

  static bool isSameDay(TimeInterval date1, TimeInterval date2);
  static bool isSameMonth(TimeInterval date1, TimeInterval date2);
  static bool isSameYear(TimeInterval date1, TimeInterval date2);
  // Whole hours from date to 00:00 today; negative after it.
  static std::int64_t hourInterval(TimeInterval date);

  static constexpr const char* kChinaTimeZone = "Asia/Shanghai";
};
