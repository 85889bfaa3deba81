/*
 * Supplies default keys and links for the shell and decides whether a host is the app's own. The
 * host list is rebuilt from the comic server's current address and the extra hosts at each call,
 * so a changed server counts at once.
 */
#include "app/AppShellSettings.h"

#include <algorithm>

#include "app/LinkURL.h"
#include "app/XFR/MHXfrSettings.h"

namespace {

constexpr const char* kStoreAppId = "1000000001";

}  // namespace

AppShellSettings& AppShellSettings::shared() {
  static AppShellSettings settings;
  return settings;
}

void AppShellSettings::resetToDefaults() { shared() = AppShellSettings(); }

AppShellSettings::AppShellSettings()
    : _storeReviewURL(std::string("itms-apps://itunes.apple.com/app/id") + kStoreAppId + "?action=write-review"),
      _extraWebHosts{"localhost"},
      _pushAppKey("5a159f76bb036cddf740fc7b"),
      _pushChannel("App Store"),
      _adConversionAppId("1000000001"),
      _splashGuideMid("1") {}

std::string AppShellSettings::storeLookupURL() const {
  if (!_storeLookupURL.empty()) return _storeLookupURL;
  return LinkURL::originOf(MHXfrSettings::shared().comicBase()) + "lookup?id=" + kStoreAppId;
}

std::vector<std::string> AppShellSettings::ownWebHosts() const {
  // The comic server's host goes in first without a check, so it may be empty; isOwnWebHost turns
  // away an empty host before it searches. With the comic server on localhost, the default extra
  // host is a duplicate and the list has one entry.
  std::vector<std::string> hosts{LinkURL(MHXfrSettings::shared().comicBase()).host()};
  for (const std::string& host : _extraWebHosts) {
    if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
  }
  return hosts;
}

bool AppShellSettings::isOwnWebHost(const std::string& host) const {
  if (host.empty()) return false;
  auto hosts = ownWebHosts();
  return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}
