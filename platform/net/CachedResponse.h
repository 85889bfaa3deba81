// A reply kept by a UrlCache.
#pragma once

#include <string>

#include "platform/net/Response.h"

namespace net {

struct CachedResponse {
  Response response;
  std::string data;
  double storedAt = 0;  // clock seconds when it was stored
};

}  // namespace net
