// Feeds any bytes as a link the app is opened with: split into its parts,
// routed as a universal link of the app's own hosts, told apart as a pay
// app's or social app's return link, and opened as a web page. A route
// names a book or post by a positive number and a web page by an http(s)
// address with a host; the parts of a link read the same from its text.
#include <cstdlib>
#include <string>

#include "FuzzRouteCheck.h"
#include "FuzzTargets.h"
#include "app/AppServices/AppShellSettings.h"
#include "app/Routes/AppRoute.h"
#include "app/Routes/LinkURL.h"
#include "app/Shell/ReturnLinkRouting.h"
#include "app/Shell/UniversalLinkRouting.h"
#include "platform/foundation/Value.h"

namespace {

bool isLowerCase(const std::string& text) {
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') return false;
  }
  return true;
}

void checkParts(const LinkURL& link) {
  if (!isLowerCase(link.scheme()) || !isLowerCase(link.host())) std::abort();
  const LinkURL again(link.text());
  if (again.scheme() != link.scheme() || again.host() != link.host() || again.path() != link.path() ||
      again.queryItems() != link.queryItems()) {
    std::abort();
  }
  for (const auto& [name, value] : link.queryItems()) {
    const auto first = link.queryValue(name);
    if (!first) std::abort();
  }
}

// The same link on one of the app's own hosts, so that its query is routed.
std::string onOwnHost(const LinkURL& link) {
  const auto hosts = AppShellSettings::shared().ownWebHosts();
  if (hosts.empty()) return link.text();
  const auto mark = link.text().find('?');
  return "https://" + hosts.front() + "/book" + (mark == std::string::npos ? std::string() : link.text().substr(mark));
}

}  // namespace

void fuzz::appLink(std::string_view bytes) {
  const LinkURL link(bytes);
  checkParts(link);

  const AppRoute universal = UniversalLinkRouting::routeForLink(link);
  fuzz::checkRoute(universal);
  if (universal && (!link.isWeb() || !AppShellSettings::shared().isOwnWebHost(link.host()))) std::abort();
  if (universal.destination == AppRoute::Destination::webPage ||
      universal.destination == AppRoute::Destination::comicReader) {
    std::abort();
  }

  const LinkURL own(onOwnHost(link));
  const AppRoute routed = UniversalLinkRouting::routeForLink(own);
  fuzz::checkRoute(routed);
  if (routed && routed.id != AppRoute::wholeNumberId(foundation::Value(own.queryValue("bid").value_or("")))) std::abort();

  const ReturnLinkTarget target = ReturnLinkRouting::targetFor(bytes);
  if (target == ReturnLinkTarget::alipay && link.host() != "safepay") std::abort();
  if (target == ReturnLinkTarget::weibo && !bytes.starts_with("wb")) std::abort();
  if (target == ReturnLinkTarget::weChatPay && !bytes.starts_with("wx")) std::abort();

  const AppRoute page = AppRoute::webPage(std::string(bytes));
  fuzz::checkRoute(page);
  if (page && page.url != bytes) std::abort();
}
