/*
 * Builds one HTTP session on the first call and hands that same session to every later caller.
 */
#include "platform/web/PageSession.h"

#include "platform/net/HttpSession.h"
#include "platform/net/SessionConfiguration.h"
#include "platform/web/PageLimits.h"

namespace web {

std::shared_ptr<net::HttpSession> PageSession::shared() {
  static const std::shared_ptr<net::HttpSession> session = [] {
    net::SessionConfiguration configuration;
    // A 404 or 500 lies between 100 and 599, so it counts as acceptable.
    configuration.acceptableStatusMin = 100;
    configuration.acceptableStatusMax = 599;
    configuration.maximumDataLength = static_cast<std::int64_t>(kMaximumPageBytes);
    return net::HttpSession::create(configuration);
  }();
  return session;
}

}  // namespace web
