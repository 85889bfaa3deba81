// The character scrambler of the pay envelope.
//
// Sealing a text of n characters gives 2n bytes: for character i the
// random-mask byte at i mod 32, then that byte XOR the character's low 8 bits;
// then the exchange hook; then every byte j XOR the key-mask byte at j mod 32;
// then the end hook makes the sealed text. The masks are MD5 texts of a fresh
// random number and of the pass key. Opening runs the steps backwards.
//
// The hooks do nothing here; EncryptMD5Custom gives them their work. Call the
// methods on an instance of the class whose hooks you want.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class EncryptMD5 {
 public:
  virtual ~EncryptMD5() = default;

  // The sealed text; "" for an empty text; nullopt when the end hook gives nothing.
  std::optional<std::string> encode(std::string_view plain, std::string_view key) const;
  // The plain text; "" when the sealed text does not open; nullopt when the
  // opened bytes are not UTF-8.
  std::optional<std::string> decode(std::string_view sealed, std::string_view key) const;

  // The 2n bytes before the end hook, with the given masks.
  std::string encode(std::string_view plain, std::string_view randomKey, std::string_view keyMd5) const;
  // The plain text of opened bytes (key mask, exchange, pairs); an unpaired
  // last byte is ignored.
  std::optional<std::string> decodeData(std::string bytes, std::string_view keyMd5) const;

  // XORs the bytes in place with the key mask, cyclically.
  static void xorChars(std::string& bytes, std::string_view keyMd5);
  // A random whole number from 1 to 99999.
  static std::int64_t creatRandomKey();

  // Hooks.
  virtual void exchangeChars(std::string& bytes) const;
  virtual std::optional<std::string> endEncode(const std::string& bytes, std::string_view passKey) const;
  virtual std::optional<std::string> startDecode(std::string_view sealed, std::string_view passKey) const;
};
