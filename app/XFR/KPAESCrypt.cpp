/*
 * Wraps the platform's AES and base64 calls so that failure at either stage comes back as nullopt.
 * AES128Decrypt() is AESData128Decrypt() with a final check for ASCII.
 */
#include "app/XFR/KPAESCrypt.h"

#include <algorithm>

#include "platform/foundation/Crypto.h"

namespace {

// Refuses line breaks and spaces; where '=' stands is left to base64Decode().
bool hasOnlyBase64Alphabet(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
  });
}

}  // namespace

std::optional<std::string> KPAESCrypt::AES128Encrypt(std::string_view data, std::string_view key) {
  auto cipher = foundation::Crypto::aes128EcbEncrypt(data, key);
  if (!cipher) return std::nullopt;
  return foundation::Crypto::base64Encode(*cipher);
}

std::optional<std::string> KPAESCrypt::AESData128Decrypt(std::string_view base64, std::string_view key) {
  if (!hasOnlyBase64Alphabet(base64)) return std::nullopt;
  auto cipher = foundation::Crypto::base64Decode(base64);
  // Empty text passes the alphabet check, so it is turned away here.
  if (!cipher || cipher->empty()) return std::nullopt;
  return foundation::Crypto::aes128EcbDecrypt(*cipher, key);
}

std::optional<std::string> KPAESCrypt::AES128Decrypt(std::string_view base64, std::string_view key) {
  auto plain = AESData128Decrypt(base64, key);
  if (!plain) return std::nullopt;
  const bool ascii = std::all_of(plain->begin(), plain->end(), [](char c) {
    // Where char is signed, 0xE4 would be negative and pass without the cast.
    return static_cast<unsigned char>(c) < 0x80;
  });
  if (!ascii) return std::nullopt;
  return plain;
}
