// AES-128 in ECB mode with PKCS#7 padding, the key text's UTF-8 bytes padded
// with zeros to 16 bytes; cipher text as standard base64 without line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class KPAESCrypt {
 public:
  // Base64 of the cipher text; nullopt when encryption fails.
  static std::optional<std::string> AES128Encrypt(std::string_view data, std::string_view key);
  // The plain bytes; nullopt when the text is not base64 or does not decrypt.
  static std::optional<std::string> AESData128Decrypt(std::string_view base64, std::string_view key);
  // The plain bytes read as ASCII text; nullopt as above or when they are not ASCII.
  static std::optional<std::string> AES128Decrypt(std::string_view base64, std::string_view key);
};
