// The pay envelope's scrambler: the exchange table of MHXfrSettings as the
// exchange hook, and KPAESCrypt under the pass key around it.
#pragma once

#include "app/XFR/EncryptMD5.h"

class EncryptMD5Custom : public EncryptMD5 {
 public:
  // Leaves a buffer too short for every position of the table unchanged.
  void exchangeChars(std::string& bytes) const override;
  std::optional<std::string> endEncode(const std::string& bytes, std::string_view passKey) const override;
  std::optional<std::string> startDecode(std::string_view sealed, std::string_view passKey) const override;
};
