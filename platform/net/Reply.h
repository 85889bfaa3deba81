// The outcome of a data task: the response, the body bytes, and an error when
// the transfer failed or the reply was not accepted (the body of a refused
// reply is kept for logs).
#pragma once

#include <optional>
#include <string>

#include "platform/net/NetError.h"
#include "platform/net/Response.h"

namespace net {

struct Reply {
  Response response;
  std::string data;
  std::optional<NetError> error;

  bool ok() const { return !error.has_value(); }
};

}  // namespace net
