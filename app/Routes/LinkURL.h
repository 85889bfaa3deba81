// The parts of a link as the routing reads them: scheme, host, path and
// query items. Parsing is lenient (a link the app cannot read gives empty
// parts, never an error); query values are percent-decoded, "+" kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LinkURL {
 public:
  explicit LinkURL(std::string_view text);

  const std::string& text() const { return _text; }
  // Lower case; empty when the link has none.
  const std::string& scheme() const { return _scheme; }
  // Lower case, without user or port ("[::1]" for an IPv6 address).
  const std::string& host() const { return _host; }
  // The port as a number in text: the one the link gives, else its web
  // scheme's ("80", "443"); empty when neither. A port that is not a number
  // stays as written.
  const std::string& port() const { return _port; }
  // "scheme://host:port" of a web link with a host; empty otherwise.
  std::string origin() const;
  const std::string& path() const { return _path; }
  bool isWeb() const { return _scheme == "http" || _scheme == "https"; }
  // The first value of the query item; nullopt when absent.
  std::optional<std::string> queryValue(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& queryItems() const { return _query; }

  // "http://127.0.0.1:8765/rilo_app/" -> "http://127.0.0.1:8765/".
  static std::string originOf(std::string_view url);

 private:
  std::string _text;
  std::string _scheme;
  std::string _host;
  std::string _port;
  std::string _path;
  std::vector<std::pair<std::string, std::string>> _query;
};
