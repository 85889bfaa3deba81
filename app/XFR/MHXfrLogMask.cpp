/*
 * Builds the text the log shows for a request, from a parameter object or from a URL. Both paths
 * ask isSecretKey about each key and work on a copy, so the request itself keeps its real values.
 */
#include "app/XFR/MHXfrLogMask.h"

#include <algorithm>
#include <array>

namespace {

// Entries must be lower-case, because isSecretKey lowers the key before it compares.
constexpr std::array<std::string_view, 5> kSecretKeys = {"sign", "pwd", "new_pwd", "password", "new_password"};

}  // namespace

bool MHXfrLogMask::isSecretKey(std::string_view key) {
  std::string lower(key);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return std::find(kSecretKeys.begin(), kSecretKeys.end(), lower) != kSecretKeys.end();
}

std::string MHXfrLogMask::parameters(const foundation::Value& params) {
  if (!params.is_object()) return foundation::writeJSON(params);
  foundation::Value shown = params;
  for (auto& [key, value] : shown.items()) {
    if (isSecretKey(key)) value = kMask;
  }
  return foundation::writeJSON(shown);
}

std::string MHXfrLogMask::url(std::string_view url) {
  const std::size_t mark = url.find('?');
  if (mark == std::string_view::npos) return std::string(url);
  const std::size_t fragment = url.find('#', mark);
  const std::size_t queryEnd = fragment == std::string_view::npos ? url.size() : fragment;
  std::string shown(url.substr(0, mark + 1));
  std::string_view query = url.substr(mark + 1, queryEnd - mark - 1);
  // For "u?a=1&sign=ab#x" the loop appends "a=1", "&" and "sign=***", then the tail "#x" follows
  // unchanged.
  while (true) {
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    const std::size_t equals = item.find('=');
    if (equals != std::string_view::npos && isSecretKey(item.substr(0, equals))) {
      shown.append(item.substr(0, equals + 1)).append(kMask);
    } else {
      shown.append(item);
    }
    // Must come before remove_prefix: npos + 1 wraps to 0, which would remove nothing and loop
    // forever.
    if (amp == std::string_view::npos) break;
    shown.push_back('&');
    query.remove_prefix(amp + 1);
  }
  shown.append(url.substr(queryEnd));
  return shown;
}
