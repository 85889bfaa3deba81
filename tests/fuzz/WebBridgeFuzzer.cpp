// Feeds any bytes as the body of a message an in-app web page posts to the
// app, read as the page's handlers read it: a book to open by "view_type"
// and "bid", a page to open by "url", a notice's "data_type" and
// "data_value". Whatever the body, a route is what every outside route must
// be, and a book route keeps the id it was given.
#include <cstdlib>

#include "FuzzRouteCheck.h"
#include "FuzzTargets.h"
#include "app/Routes/AppRoute.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

const Value& member(const Value& body, const char* key) {
  static const Value kNull;
  const Value* value = foundation::find(body, key);
  return value ? *value : kNull;
}

}  // namespace

void fuzz::webBridge(std::string_view bytes) {
  const Value body = foundation::parseJSON(bytes).value_or(Value());

  const AppRoute book = AppRoute::forViewType(member(body, "view_type"), member(body, "bid"));
  fuzz::checkRoute(book);
  if (book && book.id != AppRoute::wholeNumberId(member(body, "bid"))) std::abort();
  if (book.destination == AppRoute::Destination::webPage || book.destination == AppRoute::Destination::comicReader) {
    std::abort();
  }

  const AppRoute page = AppRoute::webPage(foundation::stringValue(body, "url"));
  fuzz::checkRoute(page);
  if (page && page.url != foundation::stringValue(body, "url")) std::abort();

  const AppRoute notice = AppRoute::forDataType(member(body, "data_type"), member(body, "data_value"));
  fuzz::checkRoute(notice);
  if (notice.destination == AppRoute::Destination::postDetail) std::abort();

  foundation::stringValue(body, "title");
  foundation::stringValue(body, "platform");
  foundation::stringValue(body, "callback");
}
