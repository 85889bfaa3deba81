// The settings of an HttpSession.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/net/HeaderFields.h"
#include "platform/net/Request.h"

namespace net {

class CookieStorage;
class UrlCache;
struct Response;

struct SessionConfiguration {
  // Seconds a request may go without any progress (connecting included)
  // before it fails with TimedOut; a request's own timeoutInterval wins.
  // Measured on the run loop's clock, so a manual clock drives it in tests.
  double timeoutIntervalForRequest = 15;
  // Seconds a whole transfer may take.
  double timeoutIntervalForResource = 7 * 24 * 3600;

  // Sent with every request unless the request sets the same field.
  HeaderFields additionalHeaders;

  CachePolicy requestCachePolicy = CachePolicy::UseProtocolCachePolicy;
  std::shared_ptr<UrlCache> urlCache;  // none: nothing is cached

  // Cookies from replies are kept in the store and sent back; off: neither.
  bool httpShouldSetCookies = true;
  std::shared_ptr<CookieStorage> cookieStorage;  // none: CookieStorage::shared()

  bool httpShouldUsePipelining = false;
  int httpMaximumConnectionsPerHost = 6;
  bool allowsCellularAccess = true;  // kept for the app; Linux has no cellular link to refuse

  // Which replies count as success. A status outside [min, max] fails with
  // BadServerResponse. With content types set, a non-empty body of another
  // type fails with UnacceptableContentType ("image/*" matches every image
  // type, "*/*+json" every type with the "+json" suffix; parameters such as
  // a charset are not compared). Download tasks check the status only.
  int acceptableStatusMin = 200;
  int acceptableStatusMax = 299;
  std::optional<std::set<std::string>> acceptableContentTypes;

  // The longest reply body a data or upload task collects in memory. A
  // longer reply stops as soon as its announced length or the bytes received
  // pass it, and fails with DataLengthExceedsMaximum: nothing of it is handed
  // over or cached. 0: no limit. Downloads to files keep their own rules.
  std::int64_t maximumDataLength = kDefaultMaximumDataLength;
  static constexpr std::int64_t kDefaultMaximumDataLength = 32 * 1024 * 1024;

  // Where completions and progress run: by default directly on the session's
  // run loop (the main loop). An executor receives each callback to run it.
  std::function<void(std::function<void()>)> callbackExecutor;

  // Partial downloads; empty: the sandbox's tmp folder.
  std::filesystem::path temporaryDirectory;
  // A PEM file of extra trusted certificates (a local TLS server in tests);
  // empty: the system's store. Peers are always verified.
  std::filesystem::path certificateAuthorityFile;

  static SessionConfiguration defaultConfiguration() { return {}; }

  // The acceptance rule above applied to a reply.
  bool acceptsStatus(int status) const;
  bool acceptsContentType(const std::string& mimeType) const;
};

}  // namespace net
