// The connection settings every loopback HTTP server takes: workers made as
// connections need them, kept-alive connections, no delayed small writes, and
// reads and writes that wait out a busy client.
#pragma once

#include <cstddef>

namespace httplib {
class Server;
}

namespace loopback {

// A client on a loaded machine (or under a sanitizer) can leave a reply
// unread for seconds while its main thread works; the library's 5 s would cut
// the reply short and the client would see a broken transfer.
inline constexpr int kStalledPeerSeconds = 300;

void applyServerSettings(httplib::Server& server, std::size_t workerThreads);

}  // namespace loopback
