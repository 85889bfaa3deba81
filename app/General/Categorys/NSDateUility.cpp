/*
 * Turns server timestamps and date texts into screen texts, and answers calendar questions about
 * two times. Server times pass through serverFormat, which fixes the China zone, while isSameDay,
 * isSameMonth, isSameYear and hourInterval use the device zone. The relative texts read the clock
 * through now() and test from the narrowest age to the widest, so the order of their checks
 * decides the wording.
 */
#include "app/General/Categorys/NSDateUility.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/foundation/Dates.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

using foundation::Dates;
namespace text = foundation::text;

namespace {

// The device zone, as the platform's Dates take it.
constexpr std::string_view kDeviceZone = {};
// Where server times are shown and their days counted.
constexpr std::string_view kServerZone = NSDateUility::kChinaTimeZone;

foundation::TimeInterval now() { return foundation::RunLoop::main().now(); }

// A value that is not a number becomes 0, which a comment then shows as "1970-01-01 08:00", the
// epoch in China time.
foundation::TimeInterval timestampDate(const foundation::Value& timestamp) {
  return static_cast<foundation::TimeInterval>(foundation::integerValue(timestamp));
}

std::string serverFormat(foundation::TimeInterval date, std::string_view pattern) {
  return Dates::format(date, pattern, kServerZone);
}

// Whole hours from date to the start of today, in China time.
std::int64_t serverHourInterval(foundation::TimeInterval date) {
  return Dates::wholeHoursBetween(date, Dates::startOfDay(now(), kServerZone));
}

// format must hold exactly one double conversion such as %.0f. Text beyond 63 bytes would be cut.
std::string formatNumber(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// format must hold exactly one %ld, because value is passed as a long.
std::string formatInteger(const char* format, long value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string NSDateUility::serverTimeString(TimeInterval date, std::string_view pattern) {
  return serverFormat(date, pattern);
}

std::string NSDateUility::getDateStringWithOutHour(TimeInterval date) { return serverFormat(date, "yyyy-MM-dd"); }

std::string NSDateUility::normalStringWithDate(TimeInterval date) { return serverFormat(date, "yyyy-MM-dd HH:mm"); }

std::string NSDateUility::compareDate(TimeInterval date) {
  const std::string full = normalStringWithDate(date);
  // The ranges below are start and length and need all 16 units of the pattern: "2017-07-14 10:40"
  // splits into "2017", "07-14" and "10:40". A shorter text is returned as it is.
  if (text::utf16Length(full) < 16) return full;
  return text::substring(full, {0, 4}) + "-" + text::substring(full, {5, 5}) + " " + text::substring(full, {11, 5});
}

std::string NSDateUility::commentDateWithTimestamp(const foundation::Value& timestamp) {
  const TimeInterval date = timestampDate(timestamp);
  // One reading serves the year, day and elapsed-time tests; serverHourInterval reads the clock
  // again for the start of today.
  const TimeInterval current = now();
  // The year is tested before the day, so on 1 January a comment from the evening before shows its
  // full date and not "昨天".
  if (!Dates::isSameYear(date, current, kServerZone)) return serverFormat(date, "yyyy-MM-dd HH:mm");
  if (Dates::isSameDay(date, current, kServerZone)) {
    const TimeInterval seconds = current - date;
    // Also catches a time later today, where seconds is negative.
    if (seconds < 60) return "刚刚";
    const long minutes = static_cast<long>(seconds / 60);
    // The hours are rounded, not cut: 100 minutes is 1.67 and shows as "2小时前".
    if (minutes > 59) return formatNumber("%.0f小时前", minutes / 60.0);
    return formatInteger("%ld分钟前", minutes);
  }
  // Counts back from 00:00 today, not from now: yesterday 08:30 is 15 whole hours before it and
  // gives "昨天", and 23:00 the day before that is 25 and gives "前天".
  const std::int64_t hours = serverHourInterval(date);
  if (hours <= 23) return "昨天" + serverFormat(date, "HH:mm");
  if (hours <= 47) return "前天" + serverFormat(date, "HH:mm");
  return serverFormat(date, "MM-dd");
}

std::string NSDateUility::commentDetailDateWithTimestamp(const foundation::Value& timestamp) {
  const TimeInterval date = timestampDate(timestamp);
  if (Dates::isSameYear(date, now(), kServerZone)) return serverFormat(date, "MM-dd HH:mm");
  return serverFormat(date, "yyyy-MM-dd");
}

std::optional<std::string> NSDateUility::formateDate(std::string_view dateText, std::string_view format) {
  const std::optional<TimeInterval> date = Dates::parse(dateText, format, kServerZone);
  if (!date) return std::nullopt;
  const TimeInterval current = now();
  const TimeInterval seconds = current - *date;
  // A date in the future gives a negative difference and ends here too. At 301 seconds the next
  // branch takes over with "5分钟前".
  if (seconds <= 300) return "刚刚";
  if (seconds <= 3600) return formatInteger("%ld分钟前", static_cast<long>(seconds / 60));
  // At most 24 hours back can only be today or the day before, so one comparison of the days picks
  // the word.
  if (seconds <= 86400) {
    const bool today = serverFormat(*date, "YYYY/MM/dd") == serverFormat(current, "YYYY/MM/dd");
    return (today ? "今天 " : "昨天 ") + serverFormat(*date, "HH:mm");
  }
  if (serverFormat(*date, "yyyy") == serverFormat(current, "yyyy")) return serverFormat(*date, "MM月dd日");
  return serverFormat(*date, "yyyy/MM/dd");
}

std::optional<NSDateUility::TimeInterval> NSDateUility::DateFromDotNetJSONString(std::string_view value) {
  static const std::string kPattern = "^\\/date\\((-?\\d++)(?:([+-])(\\d{2})(\\d{2}))?\\)\\/$";
  // Groups: 1 is the milliseconds with their own sign, 2 the sign of the offset, 3 its hours and 4
  // its minutes. The last three are empty when the text has no offset.
  const auto match = text::firstRegexMatch(value, kPattern, {.caseInsensitive = true});
  if (!match) return std::nullopt;
  TimeInterval seconds = std::strtod(match->group(1).c_str(), nullptr) / 1000.0;
  const std::string sign = match->group(2);
  if (!sign.empty()) {
    // The sign goes before both parts so that they shift the same way: "-0530" adds -5 hours and
    // -30 minutes, -19800 seconds in all. "+0800" adds 28800, so 1500000000000 ms becomes
    // 1500028800 seconds.
    const long hours = std::strtol((sign + match->group(3)).c_str(), nullptr, 10);
    const long minutes = std::strtol((sign + match->group(4)).c_str(), nullptr, 10);
    seconds += hours * 3600.0 + minutes * 60.0;
  }
  return seconds;
}

// The zone matters: 15:00 and 17:00 UTC are one day on a device set to UTC, but two days in China.
bool NSDateUility::isSameDay(TimeInterval date1, TimeInterval date2) {
  return Dates::isSameDay(date1, date2, kDeviceZone);
}

bool NSDateUility::isSameMonth(TimeInterval date1, TimeInterval date2) {
  return Dates::isSameMonth(date1, date2, kDeviceZone);
}

bool NSDateUility::isSameYear(TimeInterval date1, TimeInterval date2) {
  return Dates::isSameYear(date1, date2, kDeviceZone);
}

// The device-zone counterpart of serverHourInterval: 22:00 yesterday gives 2.
std::int64_t NSDateUility::hourInterval(TimeInterval date) {
  return Dates::wholeHoursBetween(date, Dates::startOfDay(now(), kDeviceZone));
}
