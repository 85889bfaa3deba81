/*
 * Supplies the hooks that EncryptMD5 calls: the settings' exchange table, and AES with base64 as
 * the outer wrapping.
 */
#include "app/XFR/EncryptMD5Custom.h"

#include "app/XFR/KPAESCrypt.h"
#include "app/XFR/MHXfrSettings.h"

void EncryptMD5Custom::exchangeChars(std::string& bytes) const {
  MHXfrSettings::shared().exchangePositions(bytes);
}

std::optional<std::string> EncryptMD5Custom::endEncode(const std::string& bytes, std::string_view passKey) const {
  return KPAESCrypt::AES128Encrypt(bytes, passKey);
}

std::optional<std::string> EncryptMD5Custom::startDecode(std::string_view sealed, std::string_view passKey) const {
  // Scrambled bytes can exceed 0x7F, which AES128Decrypt() would refuse.
  return KPAESCrypt::AESData128Decrypt(sealed, passKey);
}
