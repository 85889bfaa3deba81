// Where a push payload leads, by the first of its keys found in this order:
//   "push2p"       the paged reader of that book at the chapter in
//                  "data_value" (the book's detail page without a chapter,
//                  or with 0);
//   "notice"       by "data_type" and "data_value" (AppRoute::forDataType),
//                  read from the "notice" dictionary when it is one, else
//                  from the payload;
//   "activity",    the in-app web page at the key's address (http or https
//   "activity_nv"  only).
// Anything else leads nowhere, as does a book or chapter id that is not a
// whole number (AppRoute::wholeNumberId).
#pragma once

#include "app/Routes/AppRoute.h"
#include "platform/foundation/Value.h"

class PushRouting {
 public:
  static AppRoute routeForPayload(const foundation::Value& payload);
};
