// What every route the app takes from outside data must be, whichever
// reader made it.
#pragma once

struct AppRoute;

namespace fuzz {

// Aborts unless the route is empty, or names a book, post or reader by a
// positive number (a reader's chapter too), or a web page by an http(s)
// address with a host, with nothing else set.
void checkRoute(const AppRoute& route);

}  // namespace fuzz
