/*
 * Cuts a link into its parts in one pass of the constructor, which the accessors then read;
 * originOf works on raw text without that parse. The order of the cuts matters: fragment first,
 * then query, scheme, authority and path, so a "?", ":" or "/" in a later part is not taken for a
 * delimiter of an earlier one.
 */
#include "app/Routes/LinkURL.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace {

std::string lowercaseASCII(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Text that does not decode is kept as written rather than lost.
std::string decoded(std::string_view text) {
  return foundation::text::percentDecode(text).value_or(std::string(text));
}

// "08080" -> "8080"; text that is not a port number stays as it is.
std::string portNumber(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) return std::string(text);
  // For all zeros the search gives npos, and the minimum then keeps the last digit: "000" becomes
  // "0".
  const std::size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
  const std::string_view number = text.substr(first);
  return number.size() <= 5 ? std::string(number) : std::string(text);
}

std::string defaultPort(const std::string& scheme) {
  if (scheme == "http") return "80";
  if (scheme == "https") return "443";
  return {};
}

}  // namespace

LinkURL::LinkURL(std::string_view text) : _text(text) {
  std::string_view rest = text;
  if (auto fragment = rest.find('#'); fragment != std::string_view::npos) rest = rest.substr(0, fragment);
  std::string_view query;
  if (auto mark = rest.find('?'); mark != std::string_view::npos) {
    query = rest.substr(mark + 1);
    rest = rest.substr(0, mark);
  }
  // A colon counts only before the first slash, so "/a:b" has no scheme. With no slash at all,
  // npos is larger than any colon's position and the scheme is taken.
  if (auto colon = rest.find(':'); colon != std::string_view::npos && rest.find('/') > colon) {
    _scheme = lowercaseASCII(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find('/'));
    rest.remove_prefix(authority.size());
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // In "[::1]:80" the host ends after the "]", not at its first colon; without a "]" the whole
    // authority is the host.
    const std::size_t hostEnd =
        authority.starts_with('[') ? std::min(authority.find(']'), authority.size() - 1) + 1 : authority.find(':');
    const std::string_view host = authority.substr(0, hostEnd);
    std::string_view port = authority.substr(host.size());
    if (port.starts_with(':')) port.remove_prefix(1);
    _host = lowercaseASCII(host);
    _port = portNumber(port);
  }
  if (_port.empty()) _port = defaultPort(_scheme);
  _path = decoded(rest);
  while (!query.empty()) {
    std::string_view item = query.substr(0, query.find('&'));
    // The last item has no "&" behind it, so the minimum stops the cut at the end of the query.
    query.remove_prefix(std::min(query.size(), item.size() + 1));
    if (item.empty()) continue;
    auto equals = item.find('=');
    // Split first and decoded after, so a "%26" or "%3D" inside a value does not divide it.
    std::string name = decoded(item.substr(0, equals));
    std::string value = equals == std::string_view::npos ? std::string() : decoded(item.substr(equals + 1));
    _query.emplace_back(std::move(name), std::move(value));
  }
}

std::optional<std::string> LinkURL::queryValue(std::string_view name) const {
  for (const auto& [key, value] : _query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::string LinkURL::origin() const {
  if (!isWeb() || _host.empty()) return {};
  return _scheme + "://" + _host + ":" + _port;
}

std::string LinkURL::originOf(std::string_view url) {
  auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  // The search starts past "://" to skip its slashes; without a path, npos keeps the whole text.
  auto pathStart = url.find('/', scheme + 3);
  return std::string(url.substr(0, pathStart)) + "/";
}
