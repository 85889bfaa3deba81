/*
 * Reads the link's query keys in a fixed order of precedence and hands kind and bid to
 * AppRoute::forViewType.
 */
#include "app/Shell/UniversalLinkRouting.h"

#include "app/AppServices/AppShellSettings.h"

AppRoute UniversalLinkRouting::routeForLink(const LinkURL& link) {
  if (!link.isWeb() || !AppShellSettings::shared().isOwnWebHost(link.host())) return {};
  auto bid = link.queryValue("bid");
  if (!bid) return {};
  if (auto viewType = link.queryValue("view_type")) return AppRoute::forViewType(*viewType, *bid);
  if (auto bookType = link.queryValue("book_type")) {
    // book_type counts novel before vertical comic.
    constexpr int kViewTypeOfBookType[] = {0, 2, 1};
    const foundation::Value type(*bookType);
    const int index = foundation::intValue(type);
    // Comparing with the number's own text refuses "01" or "2x"; the range check guards the table
    // index, where "1" gives view type 2.
    if (*bookType != std::to_string(index) || index < 0 || index > 2) return {};
    return AppRoute::forViewType(kViewTypeOfBookType[index], *bid);
  }
  return AppRoute::forViewType(0, *bid);
}
