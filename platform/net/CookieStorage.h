// A cookie jar shared by sessions (libcurl's share interface underneath),
// along with the names their requests resolved. Thread safe: synchronous
// requests on worker threads use it too.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace net {

class CookieStorage {
 public:
  // The process-wide jar every session uses unless configured otherwise.
  static std::shared_ptr<CookieStorage> shared();
  // A separate, empty jar.
  static std::shared_ptr<CookieStorage> create();

  ~CookieStorage();
  CookieStorage(const CookieStorage&) = delete;
  CookieStorage& operator=(const CookieStorage&) = delete;

  // Cookies in the Netscape file format, one line each.
  std::vector<std::string> cookieLines() const;
  void removeAll();

  // The libcurl share handle (CURLSH*), for the session internals.
  void* shareHandle() const;

 private:
  struct State;
  CookieStorage();
  std::unique_ptr<State> _state;
};

}  // namespace net
