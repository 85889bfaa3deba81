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

std::string decoded(std::string_view text) {
  return foundation::text::percentDecode(text).value_or(std::string(text));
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
  if (auto colon = rest.find(':'); colon != std::string_view::npos && rest.find('/') > colon) {
    _scheme = lowercaseASCII(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find('/'));
    rest.remove_prefix(authority.size());
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.starts_with('[')) authority = authority.substr(0, authority.find(':'));
    _host = lowercaseASCII(authority);
  }
  _path = decoded(rest);
  while (!query.empty()) {
    std::string_view item = query.substr(0, query.find('&'));
    query.remove_prefix(std::min(query.size(), item.size() + 1));
    if (item.empty()) continue;
    auto equals = item.find('=');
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

std::string LinkURL::originOf(std::string_view url) {
  auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  auto pathStart = url.find('/', scheme + 3);
  return std::string(url.substr(0, pathStart)) + "/";
}
