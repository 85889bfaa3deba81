/*
 * Keeps the one shared set of server bases, image servers, keys and exchange table. Construction
 * copies the constants below and derives every base from a single root through useServerRoot;
 * configure then overrides bases from the command line. Arguments apply from left to right, so
 * "--server" replaces bases set before it, and a single-base option has to follow it to last.
 */
#include "app/XFR/MHXfrSettings.h"

#include <optional>

namespace {

constexpr const char* kDefaultPayKey = "4d7e0b2f91c8a3e6";
constexpr const char* kDefaultUploadKeySuffix = "Qm4Rt7Kx2Wp";
// The highest position is 29, so exchangePositions needs at least 30 items and refuses shorter
// sequences whole.
constexpr MHXfrSettings::ExchangeTable kDefaultExchangeTable = {{{3, 17}, {8, 26}, {13, 29}}};

// An empty root becomes "/".
std::string withTrailingSlash(std::string root) {
  if (root.empty() || root.back() != '/') root += '/';
  return root;
}

foundation::Value imageServersUnder(const std::string& root, const std::string& host) {
  foundation::Value servers = foundation::Value::array();
  for (const char* id : {"2015", "2016"}) {
    servers.push_back({{"cdn", root + "cdn/" + id + "/"}, {"out", host}, {"src_id", id}});
  }
  return servers;
}

// "http://127.0.0.1:8765/" -> "127.0.0.1".
std::string hostOf(const std::string& root) {
  std::string_view rest = root;
  if (auto scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  // When neither ":" nor "/" is found, the whole rest is kept.
  rest = rest.substr(0, rest.find_first_of(":/"));
  return std::string(rest);
}

}  // namespace

MHXfrSettings& MHXfrSettings::shared() {
  static MHXfrSettings settings;
  return settings;
}

// Assigns into the one object, so references obtained from shared() stay valid.
void MHXfrSettings::resetToDefaults() { shared() = MHXfrSettings(); }

std::string MHXfrSettings::defaultServerRoot() {
  return "http://127.0.0.1:" + std::to_string(kDefaultPort) + "/";
}

MHXfrSettings::MHXfrSettings()
    : _productToken("Brimel"),
      _uploadKeySuffix(kDefaultUploadKeySuffix),
      _payKey(kDefaultPayKey),
      _exchangeTable(kDefaultExchangeTable) {
  useServerRoot(defaultServerRoot());
}

void MHXfrSettings::useServerRoot(std::string root) {
  root = withTrailingSlash(std::move(root));
  _comicBase = root + "rilo_app/";
  _payBase = root + "pay/";
  _novelBase = root + "novel";
  _avatarBase = root + "upload/rilo_app/";
  _imageServers = imageServersUnder(root, hostOf(root));
}

void MHXfrSettings::configure(const std::vector<std::string>& arguments) {
  auto valueOf = [&](std::size_t& index, std::string_view name) -> std::optional<std::string> {
    const std::string& argument = arguments[index];
    const std::string option = "--" + std::string(name);
    // Advancing the index consumes the value, so the loop does not read it as an option.
    if (argument == option && index + 1 < arguments.size()) return arguments[++index];
    if (argument.rfind(option + "=", 0) == 0) return argument.substr(option.size() + 1);
    return std::nullopt;
  };
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    if (auto root = valueOf(index, "server")) {
      useServerRoot(*root);
    } else if (auto comic = valueOf(index, "comic-api")) {
      // Stored as given: no slash is added.
      _comicBase = *comic;
    } else if (auto pay = valueOf(index, "pay-api")) {
      _payBase = *pay;
    } else if (auto novel = valueOf(index, "novel-api")) {
      _novelBase = *novel;
    }
  }
}
