// The sealed pay value "en_secrt", as the pay server opens it and seals the
// "pay_ident" it hands out: a masked byte pair per character, the exchange
// table, the key mask, then AES-128 ECB under the pay key, in base64.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/ServerSecrets.h"

namespace devserver {

class PayEnvelope {
 public:
  // randomKey is the positive number whose MD5 text masks the characters.
  static std::string seal(std::string_view plain, const ServerSecrets& secrets, long randomKey);
  // nullopt when the text is not base64, does not decrypt under the pay key,
  // or does not hold whole character pairs.
  static std::optional<std::string> open(std::string_view sealed, const ServerSecrets& secrets);
};

}  // namespace devserver
