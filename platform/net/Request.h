// An HTTP request: URL, method, header fields and body, with an optional
// time-out and cache policy of its own (else the session's apply).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HeaderFields.h"

namespace net {

enum class CachePolicy {
  UseProtocolCachePolicy,        // HTTP freshness and revalidation
  ReloadIgnoringLocalCacheData,  // always the network (the reply is still stored)
  ReturnCacheDataElseLoad,       // any stored reply, however old, else the network
  ReturnCacheDataDontLoad,       // a stored reply or a failure, never the network
};

struct Request {
  std::string url;
  std::string method = "GET";
  HeaderFields headers;
  std::string body;
  std::optional<double> timeoutInterval;  // seconds without progress before failing
  std::optional<CachePolicy> cachePolicy;

  Request() = default;
  explicit Request(std::string url, std::string method = "GET");

  std::string header(std::string_view name) const { return headers.value(name); }
  void setHeader(std::string_view name, std::string value) { headers.set(name, std::move(value)); }
};

}  // namespace net
