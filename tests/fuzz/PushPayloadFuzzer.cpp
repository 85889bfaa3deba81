// Feeds any bytes as a push payload, decoded as the push service hands it
// over and routed as a tap on the notice does. A payload that is no object
// leads nowhere; "push2p" always wins over the other keys and opens a book
// or its reader; a route is what every outside route must be.
#include <cstdlib>

#include "FuzzRouteCheck.h"
#include "FuzzTargets.h"
#include "app/Routes/AppRoute.h"
#include "app/Shell/PushRouting.h"
#include "platform/foundation/Value.h"

void fuzz::pushPayload(std::string_view bytes) {
  const foundation::Value payload = foundation::parseJSON(bytes).value_or(foundation::Value());
  const AppRoute route = PushRouting::routeForPayload(payload);
  fuzz::checkRoute(route);
  if (!payload.is_object()) {
    if (route) std::abort();
    return;
  }
  using Destination = AppRoute::Destination;
  if (foundation::find(payload, "push2p") != nullptr) {
    if (route && route.destination != Destination::comicDetail && route.destination != Destination::comicReader) {
      std::abort();
    }
  } else if (route.destination == Destination::comicReader) {
    std::abort();
  }
  if (route.destination == Destination::postDetail) std::abort();
}
