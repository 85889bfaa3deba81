#include "app/XFR/EncryptMD5Custom.h"

#include <algorithm>

#include "app/XFR/KPAESCrypt.h"
#include "app/XFR/MHXfrSettings.h"

void EncryptMD5Custom::exchangeChars(std::string& bytes) const {
  const auto& table = MHXfrSettings::shared().exchangeTable();
  for (const auto& [first, second] : table) {
    if (first < 0 || second < 0 || static_cast<std::size_t>(std::max(first, second)) >= bytes.size()) return;
  }
  for (const auto& [first, second] : table) std::swap(bytes[first], bytes[second]);
}

std::optional<std::string> EncryptMD5Custom::endEncode(const std::string& bytes, std::string_view passKey) const {
  return KPAESCrypt::AES128Encrypt(bytes, passKey);
}

std::optional<std::string> EncryptMD5Custom::startDecode(std::string_view sealed, std::string_view passKey) const {
  return KPAESCrypt::AESData128Decrypt(sealed, passKey);
}
