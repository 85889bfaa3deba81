/*
 * Splits an option at its first '=', so "a=b=c" gives the name "a" and the value "b=c", while "=b"
 * and "a b=c" give nullopt.
 */
#include "tools/devserver/SettingOption.h"

#include <algorithm>
#include <cctype>

namespace devserver {

std::optional<SettingOption> SettingOption::read(std::string_view text) {
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  const std::string_view name = text.substr(0, equals);
  // Taking unsigned char keeps bytes above 127 within the range isspace and iscntrl accept.
  const bool plainName = std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
  if (!plainName) return std::nullopt;
  return SettingOption{std::string(name), std::string(text.substr(equals + 1))};
}

}  // namespace devserver
