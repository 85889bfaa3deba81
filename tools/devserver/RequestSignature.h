// The server's side of the request signature "sign": the parameters sorted by
// key (byte order), joined as "key=value" with "&", the action name appended
// when there is one, MD5 in lower-case hex, then the exchange table applied.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tools/devserver/ServerSecrets.h"

namespace devserver {

class RequestSignature {
 public:
  static std::string compute(const std::map<std::string, std::string>& parameters, std::string_view actionName,
                             const ExchangeTable& table);
  // The text that is digested, for log lines that explain a mismatch.
  static std::string signedText(const std::map<std::string, std::string>& parameters, std::string_view actionName);
};

}  // namespace devserver
