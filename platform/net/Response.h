// What a server answered: status, header fields and where the reply came from.
// The body travels separately (Reply, downloaded files).
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/HeaderFields.h"

namespace net {

struct Response {
  std::string url;     // after redirects
  int statusCode = 0;  // 0 until a reply arrived
  HeaderFields headers;
  std::int64_t expectedContentLength = -1;  // -1 when unknown

  bool empty() const { return statusCode == 0; }
  // The content type without parameters, in lower case ("text/html").
  std::string mimeType() const;
  // The charset parameter of the content type, in lower case; "" when none.
  std::string textEncodingName() const;
  std::string header(std::string_view name) const { return headers.value(name); }
};

}  // namespace net
