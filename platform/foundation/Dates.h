// Dates as the app shows and reads them: formatting and parsing with
// Unicode date patterns, and calendar questions in a time zone (ICU).
//
// Patterns are ICU/Unicode ones ("yyyy-MM-dd HH:mm:ss", "MM月dd日"), read
// with a fixed POSIX-style English locale, so digits are ASCII and month
// names English whatever the device language. A time zone is a name such as
// "Asia/Shanghai", "UTC" or "GMT+08:00"; an empty name is the device zone.
// Names ICU does not know act as GMT. The calendar is Gregorian.
//
// Thread-safe: ICU objects are cached per thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"

namespace foundation {

struct DateComponents {
  int year = 0;
  int month = 0;    // 1...12
  int day = 0;      // 1...31
  int hour = 0;     // 0...23
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 1 Sunday ... 7 Saturday; ignored by timeFromComponents
  bool operator==(const DateComponents&) const = default;
};

class Dates {
 public:
  // Empty text for a time that is not finite or a pattern ICU refuses.
  static std::string format(TimeInterval time, std::string_view pattern,
                            std::string_view timeZone = {});
  // The whole text must match the pattern; nullopt otherwise (including
  // impossible dates such as "2023-02-30"). Fields the pattern lacks take
  // their 1970-01-01 00:00:00 values.
  static std::optional<TimeInterval> parse(std::string_view text, std::string_view pattern,
                                           std::string_view timeZone = {});

  // The device zone: from TZ (or the system's zone) at first use, unless set.
  static std::string deviceTimeZone();
  static void setDeviceTimeZone(std::string_view name);
  // Forgets a set zone; the next use reads TZ again.
  static void resetDeviceTimeZone();
  static bool isKnownTimeZone(std::string_view name);
  // The zone's offset from GMT at that time, daylight saving included.
  static int secondsFromGMT(TimeInterval time, std::string_view timeZone = {});

  static DateComponents components(TimeInterval time, std::string_view timeZone = {});
  // Out-of-range fields carry over (month 13 is January of the next year).
  static TimeInterval timeFromComponents(const DateComponents& components,
                                         std::string_view timeZone = {});

  static bool isSameDay(TimeInterval a, TimeInterval b, std::string_view timeZone = {});
  static bool isSameMonth(TimeInterval a, TimeInterval b, std::string_view timeZone = {});
  static bool isSameYear(TimeInterval a, TimeInterval b, std::string_view timeZone = {});
  // Local midnight starting the day of time.
  static TimeInterval startOfDay(TimeInterval time, std::string_view timeZone = {});

  // Complete hours from one time to the other, negative when to is earlier,
  // truncated toward zero.
  static std::int64_t wholeHoursBetween(TimeInterval from, TimeInterval to);
  // Complete calendar days elapsed (23:30 to 00:30 the next day is 0).
  static std::int64_t wholeDaysBetween(TimeInterval from, TimeInterval to,
                                       std::string_view timeZone = {});
  // Local midnights crossed (23:30 to 00:30 the next day is 1).
  static std::int64_t calendarDaysBetween(TimeInterval from, TimeInterval to,
                                          std::string_view timeZone = {});
};

}  // namespace foundation
