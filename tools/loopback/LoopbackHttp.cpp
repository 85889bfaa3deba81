/*
 * Provides text helpers for HTTP headers and queries, and a way to end this process's connections
 * on a local port. parseQuery cuts the query apart before percentDecode runs on the pieces, and
 * withoutEncoding compares names through equalsIgnoringAsciiCase. The functions share no state.
 */
#include "tools/loopback/LoopbackHttp.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/foundation/Text.h"

namespace loopback {

using foundation::text::hexDigitValue;

namespace {

std::string_view trimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsSpace) {
      // Example: "%2F" gives 2 * 16 + 15 = 47, a slash. A '%' without two hex digits after it is
      // copied unchanged.
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string withoutEncoding(std::string_view acceptEncoding, std::string_view encoding) {
  std::string kept;
  std::size_t start = 0;
  while (start <= acceptEncoding.size()) {
    std::size_t end = acceptEncoding.find(',', start);
    if (end == std::string_view::npos) end = acceptEncoding.size();
    const std::string_view item = trimSpaces(acceptEncoding.substr(start, end - start));
    // The name ends at the parameters, but the kept item retains them: "gzip;q=0.5, br" without
    // "br" gives "gzip;q=0.5".
    const std::string_view name = trimSpaces(item.substr(0, item.find(';')));
    if (!item.empty() && !equalsIgnoringAsciiCase(name, encoding)) {
      if (!kept.empty()) kept += ", ";
      kept += item;
    }
    start = end + 1;
  }
  return kept;
}

NamedValues parseQuery(std::string_view query) {
  NamedValues items;
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view pair = query.substr(start, end - start);
    if (!pair.empty()) {
      // Only the first '=' separates, and decoding comes after the split, so "q=a%26b=c" gives the
      // name "q" and the value "a&b=c".
      const std::size_t equals = pair.find('=');
      if (equals == std::string_view::npos) {
        items.emplace_back(percentDecode(pair), "");
      } else {
        items.emplace_back(percentDecode(pair.substr(0, equals)), percentDecode(pair.substr(equals + 1)));
      }
    }
    start = end + 1;
  }
  return items;
}

void shutdownConnections(int port) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    int fd = -1;
    const std::string name = entry.path().filename().string();
    auto [end, parseError] = std::from_chars(name.data(), name.data() + name.size(), fd);
    // Only a name that is a number to its last character is taken as a descriptor.
    if (parseError != std::errc() || end != name.data() + name.size()) continue;
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    // Fails for descriptors that are not sockets, such as plain files, which are skipped.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) continue;
    if (local.ss_family != AF_INET) continue;
    if (ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port) != port) continue;
    sockaddr_storage peer{};
    // getsockname has overwritten length, so it is set again.
    length = sizeof peer;
    // A listening socket has no peer, so it fails here and stays open. The others are shut down
    // but not closed, which leaves the descriptor to its owner.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
    ::shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace loopback
