/*
 * Turns a push payload into a route, where the first key found decides alone: a payload whose
 * "push2p" value gives no route leads nowhere and is not tried again as a "notice" or a web
 * address.
 */
#include "app/Shell/PushRouting.h"

using foundation::Value;

namespace {

// null, "", 0 and "0" ask for the book without a chapter.
bool isNoChapter(const Value& chapter) {
  if (chapter.is_null()) return true;
  if (chapter.is_string()) return chapter.get_ref<const std::string&>().empty() || chapter == "0";
  return chapter.is_number() && chapter == 0;
}

}  // namespace

AppRoute PushRouting::routeForPayload(const Value& payload) {
  if (!payload.is_object()) return {};
  if (const Value* book = foundation::find(payload, "push2p")) {
    AppRoute route = AppRoute::forViewType(0, *book);
    const Value* chapter = foundation::find(payload, "data_value");
    if (!route || chapter == nullptr || isNoChapter(*chapter)) return route;
    route.chapterID = AppRoute::wholeNumberId(*chapter);
    // A chapter that is there but is not a whole number drops the whole route, book included,
    // rather than falling back to the book's detail page.
    if (route.chapterID.empty()) return {};
    route.destination = AppRoute::Destination::comicReader;
    return route;
  }
  if (const Value* notice = foundation::find(payload, "notice")) {
    const Value& source = notice->is_object() ? *notice : payload;
    const Value* dataType = foundation::find(source, "data_type");
    const Value* dataValue = foundation::find(source, "data_value");
    // A missing key is passed on as a null Value, so forDataType decides what that means.
    return AppRoute::forDataType(dataType ? *dataType : Value(), dataValue ? *dataValue : Value());
  }
  for (const char* key : {"activity", "activity_nv"}) {
    if (const Value* address = foundation::find(payload, key)) return AppRoute::webPage(foundation::stringValue(*address));
  }
  return {};
}
