/*
 * Turns loosely typed values from outside into an AppRoute. The two type mappings first check that
 * the type is numeric, then pick a destination and pass the id through one shared check, while
 * addresses go through webPage(). Whatever fails a check gives a default route, which tests false,
 * so callers need only test the result.
 */
#include "app/Routes/AppRoute.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "app/Routes/LinkURL.h"

namespace {

using foundation::Value;

// Beyond this a double no longer holds every whole number.
constexpr double kLargestExactDouble = 9007199254740992.0;

// A bad id drops the destination too, so no detail route leaves here with an empty id.
AppRoute to(AppRoute::Destination destination, const Value& id) {
  std::string text = AppRoute::wholeNumberId(id);
  if (text.empty()) return {};
  AppRoute route;
  route.destination = destination;
  route.id = std::move(text);
  return route;
}

// Checked before conversion because 0 is a valid view type: a missing or garbled value that
// converted to 0 would otherwise open a comic.
bool isNumber(const Value& value) {
  if (value.is_number()) return true;
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// number stays 0 for whatever is refused, and 0 becomes the empty text at the end. Accepted ids
// are rewritten in plain decimal, so "007" gives "7".
std::string AppRoute::wholeNumberId(const Value& id) {
  std::int64_t number = 0;
  if (id.is_number_unsigned()) {
    const auto value = id.get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      number = static_cast<std::int64_t>(value);
    }
  } else if (id.is_number_integer()) {
    number = id.get<std::int64_t>();
  } else if (id.is_number_float()) {
    const double value = id.get<double>();
    // Accepts 12.0 as "12" but refuses 1.5; NaN fails the comparisons. The upper bound also keeps
    // the cast within range.
    if (value >= 1 && value <= kLargestExactDouble && std::floor(value) == value) {
      number = static_cast<std::int64_t>(value);
    }
  } else if (id.is_string()) {
    const std::string& text = id.get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    // Digits only: no sign, space or anything after them, and no overflow.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The reset matters for text such as "12a", where from_chars has already stored 12 before
    // stopping at the letter.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() || stop != end) number = 0;
  }
  return number > 0 ? std::to_string(number) : std::string();
}

AppRoute AppRoute::forViewType(const Value& viewType, const Value& id) {
  if (!isNumber(viewType)) return {};
  switch (foundation::intValue(viewType)) {
    case 0:
      return to(Destination::comicDetail, id);
    case 1:
      return to(Destination::verticalComicDetail, id);
    case 2:
      return to(Destination::novelDetail, id);
    case 3:
      return to(Destination::postDetail, id);
    default:
      return {};
  }
}

// These codes differ from the view types: 1 is a paged comic here but a vertical one there, and a
// novel is 3 here but 2 there. The two are not interchangeable.
AppRoute AppRoute::forDataType(const Value& dataType, const Value& dataValue) {
  if (!isNumber(dataType)) return {};
  switch (foundation::intValue(dataType)) {
    case 1:
      return to(Destination::comicDetail, dataValue);
    case 2:
      return webPage(foundation::stringValue(dataValue));
    case 3:
      return to(Destination::novelDetail, dataValue);
    case 4:
      return to(Destination::verticalComicDetail, dataValue);
    default:
      return {};
  }
}

AppRoute AppRoute::webPage(const std::string& url) {
  LinkURL link(url);
  // An address without a host is refused as well; an accepted one is stored as given.
  if (!link.isWeb() || link.host().empty()) return {};
  AppRoute route;
  route.destination = Destination::webPage;
  route.url = url;
  return route;
}
