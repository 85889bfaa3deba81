// Sessions that carry the app's User-Agent, and the User-Agent text:
//   <product>/<version>/10/<model>/iOS <system>/<model>/<device id>/varnex
// The device id is the defaults value under "key_My_UUID", "(null)" when
// nothing is stored.
#pragma once

#include <memory>
#include <string>

namespace net {
class HttpSession;
struct SessionConfiguration;
}  // namespace net

class HTTPSessionUserAgent {
 public:
  // A session with the platform's defaults, the time-out and the User-Agent.
  static std::shared_ptr<net::HttpSession> KP_useragent_managerWithTimeoutInterval(double timeout);
  // The configuration such a session gets, for callers that add to it.
  static net::SessionConfiguration KP_useragent_configurationWithTimeoutInterval(double timeout);
  // Built anew on every call.
  static std::string KP_defualtUserAgent();
};
