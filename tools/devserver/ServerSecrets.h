// The values the servers share with the app: the pay key and the exchange
// table of the request signature. Settings with the app's defaults.
#pragma once

#include <array>
#include <string>
#include <utility>

namespace devserver {

// Three pairs of positions (0...31) of a digest text, exchanged in order.
using ExchangeTable = std::array<std::pair<int, int>, 3>;

struct ServerSecrets {
  std::string payKey = "4d7e0b2f91c8a3e6";
  // Ends what the upload key of a plaza picture upload digests.
  std::string uploadKeySuffix = "Qm4Rt7Kx2Wp";
  // Appended to what the storage-token request signs.
  std::string stsSignKey = "plaza_oss_sts_token";
  ExchangeTable exchangeTable = {{{3, 17}, {8, 26}, {13, 29}}};
};

// Exchanges the table's pairs in bytes, in order; bytes too short to hold
// every position of the table are left as they are.
void exchangeBytes(std::string& bytes, const ExchangeTable& table);

}  // namespace devserver
