/*
 * Seals text by widening each byte to a pair, mixing the pairs and encrypting them, and opens it
 * by undoing those steps in reverse. The mask byte travels inside its pair, so opening needs the
 * same secrets but not the random key. A step added to one direction needs its inverse at the
 * mirrored place in the other.
 */
#include "tools/devserver/PayEnvelope.h"

#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {

void xorWithMask(std::string& bytes, const std::string& mask) {
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ mask[i % mask.size()]);
}

}  // namespace

std::string PayEnvelope::seal(std::string_view plain, const ServerSecrets& secrets, long randomKey) {
  // Empty text seals to an empty string, which open() answers with nullopt, not with empty text.
  if (plain.empty()) return "";
  const std::string randomMask = foundation::Crypto::md5Hex(std::to_string(randomKey));
  std::string bytes;
  bytes.reserve(plain.size() * 2);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    char maskByte = randomMask[i % randomMask.size()];
    // The mask byte goes first and the masked byte second; XOR of the two gives the character
    // back.
    bytes += maskByte;
    bytes += static_cast<char>(plain[i] ^ maskByte);
  }
  exchangeBytes(bytes, secrets.exchangeTable);
  xorWithMask(bytes, foundation::Crypto::md5Hex(secrets.payKey));
  std::optional<std::string> cipher = foundation::Crypto::aes128EcbEncrypt(bytes, secrets.payKey);
  return cipher ? foundation::Crypto::base64Encode(*cipher) : "";
}

std::optional<std::string> PayEnvelope::open(std::string_view sealed, const ServerSecrets& secrets) {
  std::optional<std::string> cipher = foundation::Crypto::base64Decode(sealed);
  if (!cipher || cipher->empty()) return std::nullopt;
  std::optional<std::string> bytes = foundation::Crypto::aes128EcbDecrypt(*cipher, secrets.payKey);
  if (!bytes || bytes->size() % 2 != 0) return std::nullopt;
  xorWithMask(*bytes, foundation::Crypto::md5Hex(secrets.payKey));
  // The same exchange call serves both directions, so a round trip depends on the exchange undoing
  // itself when applied twice.
  exchangeBytes(*bytes, secrets.exchangeTable);
  std::string plain;
  plain.reserve(bytes->size() / 2);
  for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) plain += static_cast<char>((*bytes)[i] ^ (*bytes)[i + 1]);
  return plain;
}

}  // namespace devserver
