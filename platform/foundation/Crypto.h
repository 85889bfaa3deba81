// Digests, block ciphers and base64 over OpenSSL's libcrypto.
//
// Bytes travel in std::string (any byte values, not necessarily UTF-8), so
// text and binary data go through the same calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace foundation {

class Crypto {
 public:
  // MD5 as 32 lower-case hex digits.
  static std::string md5Hex(std::string_view bytes);
  static std::string md5Hex(std::span<const std::uint8_t> bytes);

  // Bytes as lower-case hex, two digits a byte.
  static std::string hexString(std::string_view bytes);

  // AES-128 in ECB mode with PKCS#7 padding. The key text is used as a
  // 16-byte key buffer: a shorter key is padded with zero bytes, a longer one
  // is cut after 16 bytes. Encrypting always adds padding (a whole block of
  // 16 when the input is a multiple of 16). Decrypting gives nullopt for a
  // length that is not a whole number of blocks or for bad padding.
  static std::optional<std::string> aes128EcbEncrypt(std::string_view plain, std::string_view key);
  static std::optional<std::string> aes128EcbDecrypt(std::string_view cipher, std::string_view key);

  // DES in ECB mode with PKCS#7 padding, the key padded or cut to 8 bytes as
  // for AES. DES lives in OpenSSL's legacy provider; nullopt when that
  // provider cannot be loaded.
  static std::optional<std::string> desEcbEncrypt(std::string_view plain, std::string_view key);
  static std::optional<std::string> desEcbDecrypt(std::string_view cipher, std::string_view key);

  // Standard base64 with padding and no line breaks.
  static std::string base64Encode(std::string_view bytes);
  // Strict: the standard alphabet, correct '=' padding, length a multiple of
  // 4. Line breaks (CR, LF) are skipped; any other character outside the
  // alphabet gives nullopt.
  static std::optional<std::string> base64Decode(std::string_view text);
};

}  // namespace foundation
