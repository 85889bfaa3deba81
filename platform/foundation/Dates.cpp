/*
 * Turns times in seconds into text, calendar fields and day counts, and back again, with ICU doing
 * the calendar work. A call first settles the zone name, asking the mutex-guarded device zone when
 * the name is empty, then takes a formatter or calendar for that zone from the calling thread's
 * cache and converts between seconds and ICU's milliseconds. A cached calendar is mutable and
 * shared by all calls on its thread, so its time must be set or cleared before it is read. A
 * pointer from the cache must be used before the next lookup, which may empty the cache.
 */
#include "platform/foundation/Dates.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace foundation {

namespace {

// ICU's UDate is a double counting milliseconds since 1970, so times are multiplied by this on the
// way in and divided on the way out.
constexpr double kMillisecondsPerSecond = 1000.0;
// Applies to each map of each thread separately. A full map is emptied at once; no use order is
// tracked.
constexpr std::size_t kCacheLimit = 32;
constexpr std::string_view kFallbackZone = "UTC";

const icu::Locale& posixLocale() {
  static const icu::Locale locale("en_US_POSIX");
  return locale;
}

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// ICU gives the "unknown" zone (which acts as GMT) for names it lacks.
bool isKnownZone(const icu::TimeZone& zone) {
  icu::UnicodeString id;
  icu::UnicodeString unknownId;
  zone.getID(id);
  icu::TimeZone::getUnknown().getID(unknownId);
  return id != unknownId;
}

// The zone TZ names, or the system's zone.
std::string detectDeviceZone() {
  if (const char* variable = std::getenv("TZ"); variable != nullptr && *variable != '\0') {
    std::string_view name(variable);
    // POSIX lets TZ start with a colon. ":Asia/Shanghai" is looked up, and returned, as
    // "Asia/Shanghai".
    if (name.front() == ':') {
      name.remove_prefix(1);
    }
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(name)));
    if (zone && isKnownZone(*zone)) {
      return std::string(name);
    }
  }
  // Also reached when TZ is set to a name ICU lacks: such a value is passed over, not reported.
  std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  if (host && isKnownZone(*host)) {
    icu::UnicodeString id;
    host->getID(id);
    return utf8(id);
  }
  return std::string(kFallbackZone);
}

// The device zone shared by all threads. An empty optional means "not detected yet"; name may be
// touched only with mutex held.
struct DeviceZone {
  std::mutex mutex;
  std::optional<std::string> name;

  static DeviceZone& shared() {
    static DeviceZone zone;
    return zone;
  }
};

// The name is settled before any cache lookup, so cache keys hold real zone names. After the
// device zone changes, calls with an empty name reach another entry and not one built for the old
// zone.
std::string resolveZoneName(std::string_view timeZone) {
  return timeZone.empty() ? Dates::deviceTimeZone() : std::string(timeZone);
}

// ICU formatters and calendars are not thread-safe; each thread keeps its own.
class ThreadCache {
 public:
  static ThreadCache& current() {
    thread_local ThreadCache cache;
    return cache;
  }

  icu::SimpleDateFormat* formatter(std::string_view pattern, const std::string& zoneName) {
    std::string key(pattern);
    // The separator keeps pattern and zone apart in the key; without it, two different pairs could
    // join into the same text.
    key.push_back('\x1f');
    key += zoneName;
    if (auto found = _formatters.find(key); found != _formatters.end()) {
      return found->second.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(unicode(pattern), posixLocale(), status);
    if (U_FAILURE(status)) {
      return nullptr;
    }
    // The formatter takes ownership of the new zone object.
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone(unicode(zoneName)));
    // Strict parsing is what makes "2023-02-30" fail; a lenient formatter would roll it over to
    // March 2.
    formatter->setLenient(false);
    // Clearing destroys every formatter handed out before on this thread. The new one is still
    // owned by the local pointer, so it survives and goes into the emptied map.
    if (_formatters.size() >= kCacheLimit) {
      _formatters.clear();
    }
    return _formatters.emplace(std::move(key), std::move(formatter)).first->second.get();
  }

  // A calendar set to the zone; its time is whatever the last caller left.
  icu::Calendar* calendar(const std::string& zoneName) {
    if (auto found = _calendars.find(zoneName); found != _calendars.end()) {
      return found->second.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone(unicode(zoneName)), posixLocale(), status));
    if (U_FAILURE(status) || !calendar) {
      return nullptr;
    }
    if (_calendars.size() >= kCacheLimit) {
      _calendars.clear();
    }
    return _calendars.emplace(zoneName, std::move(calendar)).first->second.get();
  }

 private:
  std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>> _formatters;
  std::map<std::string, std::unique_ptr<icu::Calendar>> _calendars;
};

// The calendar of the zone set to time, or nullptr.
icu::Calendar* calendarAt(TimeInterval time, std::string_view timeZone) {
  // NaN and infinities stop here, so callers see nullptr both for a bad time and for a calendar
  // that could not be made.
  if (!std::isfinite(time)) {
    return nullptr;
  }
  icu::Calendar* calendar = ThreadCache::current().calendar(resolveZoneName(timeZone));
  if (calendar == nullptr) {
    return nullptr;
  }
  UErrorCode status = U_ZERO_ERROR;
  // Overwrites whatever time or fields the previous user of this calendar left behind.
  calendar->setTime(time * kMillisecondsPerSecond, status);
  return U_SUCCESS(status) ? calendar : nullptr;
}

int field(icu::Calendar& calendar, UCalendarDateFields which) {
  UErrorCode status = U_ZERO_ERROR;
  const int value = calendar.get(which, status);
  return U_SUCCESS(status) ? value : 0;
}

// The local day number (Julian day) of time, for day comparisons.
std::optional<int> dayNumber(TimeInterval time, std::string_view timeZone) {
  icu::Calendar* calendar = calendarAt(time, timeZone);
  if (calendar == nullptr) {
    return std::nullopt;
  }
  // ICU changes this number at local midnight, and it runs on across months and years, so plain
  // subtraction counts days.
  return field(*calendar, UCAL_JULIAN_DAY);
}

}  // namespace

std::string Dates::format(TimeInterval time, std::string_view pattern, std::string_view timeZone) {
  if (!std::isfinite(time)) {
    return {};
  }
  icu::SimpleDateFormat* formatter = ThreadCache::current().formatter(pattern, resolveZoneName(timeZone));
  if (formatter == nullptr) {
    return {};
  }
  icu::UnicodeString text;
  formatter->format(time * kMillisecondsPerSecond, text);
  return utf8(text);
}

std::optional<TimeInterval> Dates::parse(std::string_view text, std::string_view pattern,
                                         std::string_view timeZone) {
  icu::SimpleDateFormat* formatter = ThreadCache::current().formatter(pattern, resolveZoneName(timeZone));
  if (formatter == nullptr || text.empty()) {
    return std::nullopt;
  }
  const icu::UnicodeString input = unicode(text);
  icu::ParsePosition position(0);
  const UDate date = formatter->parse(input, position);
  // ICU leaves the error index at -1 on success and the index at the first unread character. With
  // "yyyy-MM-dd", "2023-01-02x" stops at 10 of 11 and is refused. Both lengths count UTF-16 units,
  // hence input.length() and not text.size(). The returned date can't signal failure, since 0 is
  // also a valid time.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) {
    return std::nullopt;
  }
  return date / kMillisecondsPerSecond;
}

std::string Dates::deviceTimeZone() {
  DeviceZone& zone = DeviceZone::shared();
  std::lock_guard lock(zone.mutex);
  // Detection runs under the lock, so threads arriving together detect once. detectDeviceZone()
  // must not call back here, because the mutex is not recursive.
  if (!zone.name) {
    zone.name = detectDeviceZone();
  }
  return *zone.name;
}

void Dates::setDeviceTimeZone(std::string_view name) {
  DeviceZone& zone = DeviceZone::shared();
  std::lock_guard lock(zone.mutex);
  // An empty name sets UTC; it does not bring back detection, which is what resetDeviceTimeZone()
  // is for. Other names are stored without a check.
  zone.name = std::string(name.empty() ? kFallbackZone : name);
}

void Dates::resetDeviceTimeZone() {
  DeviceZone& zone = DeviceZone::shared();
  std::lock_guard lock(zone.mutex);
  zone.name.reset();
}

bool Dates::isKnownTimeZone(std::string_view name) {
  // Elsewhere an empty name stands for the device zone; here it is simply not a name.
  if (name.empty()) {
    return false;
  }
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(name)));
  return zone && isKnownZone(*zone);
}

int Dates::secondsFromGMT(TimeInterval time, std::string_view timeZone) {
  icu::Calendar* calendar = calendarAt(time, timeZone);
  if (calendar == nullptr) {
    return 0;
  }
  int32_t raw = 0;
  int32_t daylight = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The false says the time is GMT, not local wall time. Both offsets come back in milliseconds:
  // New York in summer gives -18000000 and 3600000, so the result is -14400.
  calendar->getTimeZone().getOffset(time * kMillisecondsPerSecond, false, raw, daylight, status);
  if (U_FAILURE(status)) {
    return 0;
  }
  return static_cast<int>((raw + daylight) / 1000);
}

DateComponents Dates::components(TimeInterval time, std::string_view timeZone) {
  icu::Calendar* calendar = calendarAt(time, timeZone);
  if (calendar == nullptr) {
    return {};
  }
  DateComponents parts;
  // The extended year has no era: 1 BC is 0 and 2 BC is -1, so years before 1 stay distinct from
  // later ones.
  parts.year = field(*calendar, UCAL_EXTENDED_YEAR);
  // ICU counts months from 0, so January arrives as 0 and leaves as 1. Weekdays already start at 1
  // for Sunday and need no shift.
  parts.month = field(*calendar, UCAL_MONTH) + 1;
  parts.day = field(*calendar, UCAL_DATE);
  parts.hour = field(*calendar, UCAL_HOUR_OF_DAY);
  parts.minute = field(*calendar, UCAL_MINUTE);
  parts.second = field(*calendar, UCAL_SECOND);
  parts.weekday = field(*calendar, UCAL_DAY_OF_WEEK);
  return parts;
}

TimeInterval Dates::timeFromComponents(const DateComponents& parts, std::string_view timeZone) {
  icu::Calendar* calendar = ThreadCache::current().calendar(resolveZoneName(timeZone));
  if (calendar == nullptr) {
    return 0;
  }
  // Drops all fields of the last use. Without it, leftovers that are not set below, such as
  // milliseconds, would leak into the result.
  calendar->clear();
  calendar->set(UCAL_EXTENDED_YEAR, parts.year);
  // The calendar is lenient, so month 0 becomes -1 here and lands in December of the year before.
  calendar->set(UCAL_MONTH, parts.month - 1);
  calendar->set(UCAL_DATE, parts.day);
  calendar->set(UCAL_HOUR_OF_DAY, parts.hour);
  calendar->set(UCAL_MINUTE, parts.minute);
  calendar->set(UCAL_SECOND, parts.second);
  UErrorCode status = U_ZERO_ERROR;
  const UDate date = calendar->getTime(status);
  return U_SUCCESS(status) ? date / kMillisecondsPerSecond : 0;
}

bool Dates::isSameDay(TimeInterval a, TimeInterval b, std::string_view timeZone) {
  // Both calls may use the same cached calendar, so each day number is copied out before the next
  // call moves it.
  std::optional<int> first = dayNumber(a, timeZone);
  std::optional<int> second = dayNumber(b, timeZone);
  return first && second && *first == *second;
}

bool Dates::isSameMonth(TimeInterval a, TimeInterval b, std::string_view timeZone) {
  // components() gives all zeros for a time that is not finite, so without this check two such
  // times would count as the same month.
  if (!std::isfinite(a) || !std::isfinite(b)) {
    return false;
  }
  const DateComponents first = components(a, timeZone);
  const DateComponents second = components(b, timeZone);
  return first.year == second.year && first.month == second.month;
}

bool Dates::isSameYear(TimeInterval a, TimeInterval b, std::string_view timeZone) {
  if (!std::isfinite(a) || !std::isfinite(b)) {
    return false;
  }
  return components(a, timeZone).year == components(b, timeZone).year;
}

TimeInterval Dates::startOfDay(TimeInterval time, std::string_view timeZone) {
  icu::Calendar* calendar = calendarAt(time, timeZone);
  if (calendar == nullptr) {
    return time;
  }
  // Only the clock fields change and the local date stays. This holds on days of 23 or 25 hours,
  // where stepping by multiples of 86400 seconds would miss midnight.
  calendar->set(UCAL_HOUR_OF_DAY, 0);
  calendar->set(UCAL_MINUTE, 0);
  calendar->set(UCAL_SECOND, 0);
  calendar->set(UCAL_MILLISECOND, 0);
  UErrorCode status = U_ZERO_ERROR;
  const UDate date = calendar->getTime(status);
  return U_SUCCESS(status) ? date / kMillisecondsPerSecond : time;
}

std::int64_t Dates::wholeHoursBetween(TimeInterval from, TimeInterval to) {
  // 5400 seconds give 1.5 and so 1; -5400 give -1. Differences that are not finite give 0.
  const double hours = (to - from) / 3600.0;
  return std::isfinite(hours) ? static_cast<std::int64_t>(std::trunc(hours)) : 0;
}

std::int64_t Dates::wholeDaysBetween(TimeInterval from, TimeInterval to, std::string_view timeZone) {
  icu::Calendar* calendar = calendarAt(from, timeZone);
  if (calendar == nullptr || !std::isfinite(to)) {
    return 0;
  }
  UErrorCode status = U_ZERO_ERROR;
  // ICU steps the calendar from its current time in whole days without passing the target: January
  // 1 23:30 to January 3 00:30 is 1, while calendarDaysBetween() gives 2. The call also moves the
  // calendar, so it no longer stands at from.
  const int32_t days = calendar->fieldDifference(to * kMillisecondsPerSecond, UCAL_DATE, status);
  return U_SUCCESS(status) ? days : 0;
}

std::int64_t Dates::calendarDaysBetween(TimeInterval from, TimeInterval to, std::string_view timeZone) {
  std::optional<int> first = dayNumber(from, timeZone);
  std::optional<int> second = dayNumber(to, timeZone);
  // Widened before subtracting, so the difference can't overflow int. If either day is unavailable
  // the result is 0, the same as for one day.
  return first && second ? static_cast<std::int64_t>(*second) - *first : 0;
}

}  // namespace foundation
