// What the request log may show of a request. Passwords and the user's
// request signature ("sign", the same on every request of the user, so as
// good as a credential) are written as "***", in parameter lists and in
// the query of a URL alike.
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class MHXfrLogMask {
 public:
  static constexpr const char* kMask = "***";

  static bool isSecretKey(std::string_view key);
  // The parameters as compact JSON, secrets masked.
  static std::string parameters(const foundation::Value& params);
  // The URL with the values of secret query items masked.
  static std::string url(std::string_view url);
};
