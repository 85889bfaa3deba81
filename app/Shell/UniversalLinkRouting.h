// Where a web link of the app's own hosts leads: the book or post named by
// the query key "bid", of the kind given by "view_type" (0 paged comic,
// 1 vertical comic, 2 novel, 3 post) or, without it, by "book_type" (0 paged
// comic, 1 novel, 2 vertical comic); a link with neither names a paged
// comic. Links of other hosts, and links whose "bid" is not a positive
// whole number (AppRoute::wholeNumberId), lead nowhere.
#pragma once

#include "app/Routes/AppRoute.h"
#include "app/Routes/LinkURL.h"

class UniversalLinkRouting {
 public:
  static AppRoute routeForLink(const LinkURL& link);
};
