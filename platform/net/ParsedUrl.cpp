#include "platform/net/ParsedUrl.h"

#include <array>

namespace net {

namespace {

bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits without a leading zero, at most limit.
bool isPlainNumber(std::string_view text, unsigned limit) {
  if (text.empty() || text.size() > 5 || (text.size() > 1 && text.front() == '0')) return false;
  unsigned value = 0;
  for (char c : text) {
    if (!isDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= limit;
}

// libcurl reads a host whose labels all read as numbers (hexadecimal and
// octal too) as an IPv4 address and writes it back in dotted decimals. A
// name whose last label starts with a letter never reads so; an address
// already in four plain decimals comes back as it is.
bool isPlainHost(std::string_view host) {
  if (host.empty() || host.back() == '.') return false;
  int labels = 0;
  bool labelStarts = true;
  bool lastLabelStartsWithLetter = false;
  bool plainDecimals = true;  // every label so far a decimal without a leading zero, at most 255
  unsigned value = 0;
  for (char c : host) {
    if (c == '.') {
      if (labelStarts) return false;  // an empty label
      labelStarts = true;
      continue;
    }
    if (!isLowerLetter(c) && !isDigit(c) && c != '-') return false;
    if (labelStarts) {
      ++labels;
      lastLabelStartsWithLetter = isLowerLetter(c);
      labelStarts = false;
      value = 0;
    } else if (value == 0) {
      plainDecimals = false;  // a leading zero, or a label not starting with a digit
    }
    if (!isDigit(c)) {
      plainDecimals = false;
    } else {
      value = value * 10 + static_cast<unsigned>(c - '0');
      if (value > 255) plainDecimals = false;
    }
  }
  return lastLabelStartsWithLetter || (plainDecimals && labels == 4);
}

// Characters libcurl keeps as they are in a path or query: printable ASCII
// but spaces, fragment marks and backslashes.
constexpr std::array<bool, 256> kPlainPathCharacters = [] {
  std::array<bool, 256> plain{};
  for (int c = '!'; c <= '~'; ++c) plain[static_cast<std::size_t>(c)] = c != '#' && c != '\\';
  return plain;
}();

// Path and query as libcurl keeps them: plain characters, no segment
// starting with a dot (a dot segment is removed, and an encoded dot may
// be), no empty query.
bool isPlainPathAndQuery(std::string_view rest) {
  for (char c : rest) {
    if (!kPlainPathCharacters[static_cast<unsigned char>(c)]) return false;
  }
  const std::size_t question = rest.find('?');
  const std::string_view path = rest.substr(0, question);
  if (path.find("/.") != std::string_view::npos) return false;
  for (std::size_t percent = path.find('%'); percent != std::string_view::npos; percent = path.find('%', percent + 1)) {
    const std::string_view code = path.substr(percent + 1, 2);
    if (code == "2e" || code == "2E") return false;
  }
  return question == std::string_view::npos || question + 1 < rest.size();
}

}  // namespace

bool ParsedUrl::isPlain(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return false;  // libcurl adds the "/"
  const std::string_view authority = rest.substr(0, slash);
  const std::size_t colon = authority.find(':');
  if (colon != std::string_view::npos && !isPlainNumber(authority.substr(colon + 1), 65535)) return false;
  return isPlainHost(authority.substr(0, colon)) && isPlainPathAndQuery(rest.substr(slash));
}

void ParsedUrl::applyTo(CURL* easy, const std::string& url) {
  if (isPlain(url)) {
    if (!_url) _url.reset(curl_url());
    // A URL it cannot parse goes to libcurl as text, which then fails
    // with its own error.
    if (_url && curl_url_set(_url.get(), CURLUPART_URL, url.c_str(), kParseFlags) == CURLUE_OK) {
      curl_easy_setopt(easy, CURLOPT_CURLU, _url.get());
      return;
    }
  }
  curl_easy_setopt(easy, CURLOPT_CURLU, nullptr);
}

}  // namespace net
