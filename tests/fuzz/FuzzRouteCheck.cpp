/*
 * Sorts a route by its destination and aborts when a field that destination doesn't use is set, or
 * when one it needs is missing or malformed.
 */
#include "FuzzRouteCheck.h"

#include <cstdlib>

#include "app/Routes/AppRoute.h"
#include "app/Routes/LinkURL.h"
#include "platform/foundation/Value.h"

namespace {

// A routed id is a positive whole number written plainly: routing it again changes nothing.
bool isPositiveNumber(const std::string& text) {
  // The empty test comes first so that an empty id can't pass by merely equalling an empty result.
  return !text.empty() && AppRoute::wholeNumberId(foundation::Value(text)) == text;
}

}  // namespace

void fuzz::checkRoute(const AppRoute& route) {
  using Destination = AppRoute::Destination;
  switch (route.destination) {
    case Destination::none:
      if (!route.id.empty() || !route.chapterID.empty() || !route.url.empty()) std::abort();
      return;
    case Destination::webPage: {
      const LinkURL link(route.url);
      if (!link.isWeb() || link.host().empty() || !route.id.empty() || !route.chapterID.empty()) std::abort();
      return;
    }
    case Destination::comicReader:
      if (!isPositiveNumber(route.chapterID)) std::abort();
      break;
    case Destination::comicDetail:
    case Destination::verticalComicDetail:
    case Destination::novelDetail:
    case Destination::postDetail:
      if (!route.chapterID.empty()) std::abort();
      break;
  }
  // The book, post and reader cases break to this shared check; the empty route and the web page
  // return earlier, because their id must be empty.
  if (!isPositiveNumber(route.id) || !route.url.empty()) std::abort();
}
