/*
 * Turns a numeric type code with an id, or a web address, into a route. Input that fails a check
 * gives a default AppRoute instead of an error, so callers look at the destination. The two code
 * tables number their pages differently: 1 is a vertical comic as a view type but an ordinary
 * comic as a data type.
 */
#include "app/AppRoute.h"

#include "app/LinkURL.h"

namespace {

using foundation::Value;

// The id as text, when it names a positive number.
std::string positiveId(const Value& id) {
  if (foundation::integerValue(id) <= 0) return {};
  return foundation::stringValue(id);
}

// An id of 0 or below leaves the text empty, and the destination is then dropped too, so a detail
// route carries an id.
AppRoute to(AppRoute::Destination destination, const Value& id) {
  std::string text = positiveId(id);
  if (text.empty()) return {};
  AppRoute route;
  route.destination = destination;
  route.id = std::move(text);
  return route;
}

// Code 0 is a real view type, so text that is not a number must be turned away before conversion.
// "12" passes; "", "-1" and "1a" do not.
bool isNumber(const Value& value) {
  if (value.is_number()) return true;
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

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

AppRoute AppRoute::forDataType(const Value& dataType, const Value& dataValue) {
  if (!isNumber(dataType)) return {};
  switch (foundation::intValue(dataType)) {
    case 1:
      return to(Destination::comicDetail, dataValue);
    case 2:
      // For this code the value is an address, not an id, so it skips the positive-number check
      // and webPage tests it instead.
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
  if (!link.isWeb() || link.host().empty()) return {};
  AppRoute route;
  route.destination = Destination::webPage;
  route.url = url;
  return route;
}
