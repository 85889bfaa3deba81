// What a NetWorkRequst reports to its delegate; every method is optional.
#pragma once

#include <cstdint>
#include <string>

namespace net {
struct NetError;
}

class NetWorkRequstDelegate {
 public:
  virtual ~NetWorkRequstDelegate() = default;

  // The reply bytes of the request with that tag.
  virtual void getDataFromNetWork(const std::string& /*data*/, std::int64_t /*tag*/) {}
  // The same, for a GET; the URL is always empty.
  virtual void getDataFromNetWorkAndRequestUrl(const std::string& /*data*/, std::int64_t /*tag*/,
                                               const std::string& /*requestUrl*/) {}
  // The transfer failed: no reply bytes arrive for this tag.
  virtual void getDataFromNetWorkFailed(const net::NetError& /*error*/, std::int64_t /*tag*/) {}
};
