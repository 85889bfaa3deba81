/*
 * Picks the screen a push payload opens. The keys are tried in a fixed order, push2p, notice,
 * activity, activity_nv, and the first one present decides; a payload that is no object or has
 * none of them gives an empty route.
 */
#include "app/PushRouting.h"

using foundation::Value;

AppRoute PushRouting::routeForPayload(const Value& payload) {
  if (!payload.is_object()) return {};
  if (const Value* book = foundation::find(payload, "push2p")) {
    const Value* chapter = foundation::find(payload, "data_value");
    if (chapter == nullptr || foundation::integerValue(*chapter) <= 0) {
      return AppRoute::forViewType(0, *book);
    }
    AppRoute route = AppRoute::forViewType(0, *book);
    if (!route) return {};
    route.destination = AppRoute::Destination::comicReader;
    route.chapterID = foundation::stringValue(*chapter);
    return route;
  }
  if (const Value* notice = foundation::find(payload, "notice")) {
    // A notice that is not an object only marks the kind, and its fields are read beside it.
    const Value& source = notice->is_object() ? *notice : payload;
    const Value* dataType = foundation::find(source, "data_type");
    const Value* dataValue = foundation::find(source, "data_value");
    return AppRoute::forDataType(dataType ? *dataType : Value(), dataValue ? *dataValue : Value());
  }
  for (const char* key : {"activity", "activity_nv"}) {
    if (const Value* address = foundation::find(payload, key)) return AppRoute::webPage(foundation::stringValue(*address));
  }
  return {};
}
