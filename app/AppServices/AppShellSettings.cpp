/*
 * Supplies the shell's default keys and links and works out which web servers count as the app's
 * own. Origins are derived from the three API bases, hosts are derived from those origins, and the
 * two isOwn checks search these lists. Nothing derived is cached, so a change to MHXfrSettings
 * takes effect at the next call.
 */
#include "app/AppServices/AppShellSettings.h"

#include <algorithm>

#include "app/Routes/LinkURL.h"
#include "app/XFR/MHXfrSettings.h"

namespace {

constexpr const char* kStoreAppId = "1000000001";
// The analytics and share services know the app by one key.
constexpr const char* kUsageServicesAppKey = "5a94c0ab3c321026a24b3fe4";
constexpr const char* kShareRedirectURL = "https://share.brimel.com/callback";

}  // namespace

AppShellSettings& AppShellSettings::shared() {
  static AppShellSettings settings;
  return settings;
}

// Every setter's change is lost, but the object stays in place, so references from shared() remain
// usable.
void AppShellSettings::resetToDefaults() { shared() = AppShellSettings(); }

AppShellSettings::AppShellSettings()
    : _storeReviewURL(std::string("itms-apps://itunes.apple.com/app/id") + kStoreAppId + "?action=write-review"),
      _pushAppKey("5a159f76bb036cddf740fc7b"),
      _pushChannel("App Store"),
      _adConversionAppId("1000000001"),
      _analyticsAppKey(kUsageServicesAppKey),
      _analyticsChannel("App Store"),
      _shareAppKey(kUsageServicesAppKey),
      _weChatApp{"wx0a1b2c3d4e5f6a7b", "7c3e9a1f5b2d8c4e6a0f3b7d9e1c5a2f", kShareRedirectURL},
      _qqApp{"1105000001", "bQ4x7Tn2Kp9LwZ3e", kShareRedirectURL},
      _weiboAppSecret("e2e1e76f32463d9731617320322b32e0"),
      _splashGuideMid("1") {}

std::string AppShellSettings::storeLookupURL() const {
  if (!_storeLookupURL.empty()) return _storeLookupURL;
  // No slash is added here, so the join relies on originOf ending with one.
  return LinkURL::originOf(MHXfrSettings::shared().comicBase()) + "lookup?id=" + kStoreAppId;
}

std::vector<std::string> AppShellSettings::ownWebOrigins() const {
  const MHXfrSettings& servers = MHXfrSettings::shared();
  std::vector<std::string> origins;
  for (const std::string& base : {servers.comicBase(), servers.novelBase(), servers.payBase()}) {
    const std::string origin = LinkURL(base).origin();
    // Bases that yield no origin are left out, and bases on the same server collapse into one
    // entry, so three APIs on one host and port give a single origin.
    if (!origin.empty() && std::find(origins.begin(), origins.end(), origin) == origins.end()) {
      origins.push_back(origin);
    }
  }
  return origins;
}

std::vector<std::string> AppShellSettings::ownWebHosts() const {
  std::vector<std::string> hosts;
  for (const std::string& origin : ownWebOrigins()) {
    const std::string host = LinkURL(origin).host();
    // Origins can differ while their hosts agree: the same host on ports 80 and 8080 gives two
    // origins but one host.
    if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
  }
  return hosts;
}

bool AppShellSettings::isOwnWebHost(const std::string& host) const {
  if (host.empty()) return false;
  const auto hosts = ownWebHosts();
  return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

bool AppShellSettings::isOwnWebPage(const std::string& url) const {
  // This compares whole origins where isOwnWebHost compares only hosts, so a page can have an own
  // host and still be refused here. A url without an origin is refused at once.
  const std::string origin = LinkURL(url).origin();
  if (origin.empty()) return false;
  const auto origins = ownWebOrigins();
  return std::find(origins.begin(), origins.end(), origin) != origins.end();
}
