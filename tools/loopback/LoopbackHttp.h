// What the loopback HTTP servers (the stand-in servers and the tests' local
// server) share: reading form-encoded queries and cutting the keep-alive
// connections of a port when a server stops.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loopback {

using NamedValues = std::vector<std::pair<std::string, std::string>>;

// Percent-decoding; in a query "+" is a space, in a path it is itself.
// A "%" not followed by two hex digits stays as it is.
std::string percentDecode(std::string_view text, bool plusIsSpace = true);

// Header names and tokens compare without regard to ASCII case.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
// "a=1&b=x%20y&c" -> {a,1}, {b,"x y"}, {c,""}, in order; empty items skipped.
NamedValues parseQuery(std::string_view query);
// An "Accept-Encoding" value without one of its encodings:
// ("gzip, br;q=1", "br") -> "gzip".
std::string withoutEncoding(std::string_view acceptEncoding, std::string_view encoding);
// Shuts down the server side of every connection to the port: the sockets of
// this process whose local end is that port and that have a peer.
void shutdownConnections(int port);

}  // namespace loopback
