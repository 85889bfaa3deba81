// The text of a `--set NAME=VALUE` option: a server setting given on the
// command line, as tests set it in process (e.g. "get_circle_info.refuse=7").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct SettingOption {
  std::string name;
  std::string value;

  // The name runs to the first '=' and may not be empty or hold spaces; the
  // value is the rest as it stands (empty too, '=' included). Null otherwise.
  static std::optional<SettingOption> read(std::string_view text);
};

}  // namespace devserver
