/*
 * Scrambles text into byte pairs and back, leaving the exchange and the outer wrapping to virtual
 * hooks. encode() draws a random mask, forms the pairs, applies the exchange and the key mask,
 * then calls endEncode(); decode() goes from startDecode() through decodeData() in the opposite
 * order. Each pair carries its own mask byte, so opening needs the pass key but not the random
 * number.
 */
#include "app/XFR/EncryptMD5.h"

#include "app/XFR/MHXfrDigest.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Text.h"

std::optional<std::string> EncryptMD5::encode(std::string_view plain, std::string_view key) const {
  if (plain.empty()) return std::string();
  const std::string randomKey = mhxfr::textMD5(std::to_string(creatRandomKey()));
  const std::string keyMd5 = mhxfr::textMD5(key);
  return endEncode(encode(plain, randomKey, keyMd5), key);
}

std::string EncryptMD5::encode(std::string_view plain, std::string_view randomKey, std::string_view keyMd5) const {
  const std::u16string characters = foundation::text::toUTF16(plain);
  std::string bytes;
  bytes.reserve(characters.size() * 2);
  for (std::size_t index = 0; index < characters.size(); ++index) {
    const char mask = randomKey.empty() ? '\0' : randomKey[index % randomKey.size()];
    bytes.push_back(mask);
    // With mask 'a' (0x61) the character 'A' (0x41) becomes 0x61 0x20; decodeData() gets 0x41 back
    // from 0x61 XOR 0x20.
    bytes.push_back(static_cast<char>(mask ^ static_cast<char>(characters[index] & 0xFF)));
  }
  exchangeChars(bytes);
  xorChars(bytes, keyMd5);
  return bytes;
}

std::optional<std::string> EncryptMD5::decode(std::string_view sealed, std::string_view key) const {
  std::optional<std::string> bytes = startDecode(sealed, key);
  if (!bytes) return std::string();
  return decodeData(std::move(*bytes), mhxfr::textMD5(key));
}

std::optional<std::string> EncryptMD5::decodeData(std::string bytes, std::string_view keyMd5) const {
  xorChars(bytes, keyMd5);
  // The same hook serves both directions, so an override must be its own inverse, and it must run
  // after the key mask is off.
  exchangeChars(bytes);
  std::string plain;
  plain.reserve(bytes.size() / 2);
  for (std::size_t index = 0; index + 1 < bytes.size(); index += 2) {
    plain.push_back(static_cast<char>(bytes[index] ^ bytes[index + 1]));
  }
  if (!foundation::text::isValidUTF8(plain)) return std::nullopt;
  return plain;
}

void EncryptMD5::xorChars(std::string& bytes, std::string_view keyMd5) {
  if (keyMd5.empty()) return;
  for (std::size_t index = 0; index < bytes.size(); ++index) bytes[index] ^= keyMd5[index % keyMd5.size()];
}

std::int64_t EncryptMD5::creatRandomKey() { return foundation::Random::integer(1, 99999); }

void EncryptMD5::exchangeChars(std::string& /*bytes*/) const {}

std::optional<std::string> EncryptMD5::endEncode(const std::string& /*bytes*/, std::string_view /*passKey*/) const {
  return std::nullopt;
}

std::optional<std::string> EncryptMD5::startDecode(std::string_view /*sealed*/, std::string_view /*passKey*/) const {
  return std::nullopt;
}
