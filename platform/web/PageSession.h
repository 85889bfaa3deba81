// The HTTP session web pages load through: the platform's cookie store,
// redirects kept to http and https, any status handed back (the page view
// decides), and a page's body held to kMaximumPageBytes.
#pragma once

#include <memory>

namespace net {
class HttpSession;
}

namespace web {

class PageSession {
 public:
  static std::shared_ptr<net::HttpSession> shared();
};

}  // namespace web
