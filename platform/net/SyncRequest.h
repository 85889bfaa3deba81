// A blocking request for the few places that wait on a worker thread.
//
// It runs on the calling thread with its own connection and never touches a
// run loop, so it must not be used on the main thread. The time-out is real
// time for the whole exchange: the request's own, else the given one. The
// configuration's headers, cookies, TLS settings and acceptance rule apply;
// its cache does not.
#pragma once

#include "platform/net/Reply.h"
#include "platform/net/Request.h"
#include "platform/net/SessionConfiguration.h"

namespace net {

class SyncRequest {
 public:
  static Reply send(const Request& request, double timeout,
                    const SessionConfiguration& configuration = SessionConfiguration());
  static Reply get(const std::string& url, double timeout,
                   const SessionConfiguration& configuration = SessionConfiguration());
};

}  // namespace net
