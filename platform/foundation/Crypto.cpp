/*
 * Wraps libcrypto's digest and cipher calls and does hex and base64 by hand. AES and DES share
 * runCipher, which fits the key to the cipher, applies the padding and turns a failure into
 * nullopt. DES gets its cipher from one LegacyCiphers object shared by the process; if that could
 * not be set up, its cipher is null and runCipher answers nullopt. Failed digest and cipher steps
 * clear OpenSSL's per-thread error queue, so that later users of the library on that thread do not
 * find stale errors.
 */
#include "platform/foundation/Crypto.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <mutex>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace foundation {

namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

struct LibraryContextDeleter {
  void operator()(OSSL_LIB_CTX* context) const { OSSL_LIB_CTX_free(context); }
};
struct ProviderDeleter {
  void operator()(OSSL_PROVIDER* provider) const { OSSL_PROVIDER_unload(provider); }
};
struct CipherDeleter {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

// DES comes from the legacy provider, loaded into a library context of our
// own so the rest of the process keeps OpenSSL's default set of algorithms.
class LegacyCiphers {
 public:
  LegacyCiphers() {
    _context.reset(OSSL_LIB_CTX_new());
    if (!_context) {
      return;
    }
    _legacy.reset(OSSL_PROVIDER_load(_context.get(), "legacy"));
    // Loading a provider explicitly turns off the context's automatic fallback to the default one,
    // so that one is loaded by name as well.
    _default.reset(OSSL_PROVIDER_load(_context.get(), "default"));
    if (_legacy && _default) {
      _desEcb.reset(EVP_CIPHER_fetch(_context.get(), "DES-ECB", nullptr));
    }
    // A failed load shows only as a null desEcb(); the errors it queued are dropped.
    ERR_clear_error();
  }

  const EVP_CIPHER* desEcb() const { return _desEcb.get(); }

  // Built on the first DES call, with thread-safe initialization. A failed load is kept too: it is
  // not tried again in this process.
  static const LegacyCiphers& shared() {
    static const LegacyCiphers ciphers;
    return ciphers;
  }

 private:
  // Declared in teardown order: the cipher goes before the providers and the
  // providers before their context.
  std::unique_ptr<OSSL_LIB_CTX, LibraryContextDeleter> _context;
  std::unique_ptr<OSSL_PROVIDER, ProviderDeleter> _legacy;
  std::unique_ptr<OSSL_PROVIDER, ProviderDeleter> _default;
  // C++ destroys members from the last declared to the first, so anything added that depends on
  // the context must stand below it.
  std::unique_ptr<EVP_CIPHER, CipherDeleter> _desEcb;
};

enum class Direction { Encrypt, Decrypt };

// The key text as a fixed key buffer: zero-padded or cut to keyLength.
std::string keyBuffer(std::string_view key, std::size_t keyLength) {
  // With keyLength 16, the key "abc" becomes those 3 bytes and 13 zero bytes.
  std::string buffer(keyLength, '\0');
  std::copy_n(key.begin(), std::min(key.size(), keyLength), buffer.begin());
  return buffer;
}

// Runs a whole message through the cipher in one update and one final step. No IV is passed, which
// suits the ECB ciphers used here.
std::optional<std::string> runCipher(const EVP_CIPHER* cipher, Direction direction,
                                     std::string_view input, std::string_view key) {
  if (cipher == nullptr) {
    return std::nullopt;
  }
  const int blockSize = EVP_CIPHER_get_block_size(cipher);
  const auto keyLength = static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher));
  // OpenSSL counts lengths in int; the margin of two blocks keeps the input size and the padded
  // output size within it.
  if (input.size() > static_cast<std::size_t>(INT_MAX - 2 * blockSize)) {
    return std::nullopt;
  }
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) {
    return std::nullopt;
  }
  const std::string keyBytes = keyBuffer(key, keyLength);
  const auto* keyData = reinterpret_cast<const unsigned char*>(keyBytes.data());
  const int encrypt = direction == Direction::Encrypt ? 1 : 0;
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyData, nullptr, encrypt) != 1) {
    ERR_clear_error();
    return std::nullopt;
  }
  // When encrypting, the final step adds the PKCS#7 padding; when decrypting, it checks the
  // padding and strips it.
  EVP_CIPHER_CTX_set_padding(context.get(), 1);

  // Padding adds at most one block: 16 bytes under AES give 16 from the update and 16 from the
  // final step, 32 in all. 5 bytes give 0 and then 16, within the 21 reserved.
  std::string output(input.size() + static_cast<std::size_t>(blockSize), '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  if (EVP_CipherUpdate(context.get(), out, &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1) {
    ERR_clear_error();
    return std::nullopt;
  }
  int finalWritten = 0;
  if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
    ERR_clear_error();  // wrong length or bad padding
    return std::nullopt;
  }
  // Cuts off the unused tail; after decrypting, this also leaves out the padding.
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kNotBase64 = -1;

constexpr std::array<int, 256> makeBase64Table() {
  std::array<int, 256> table{};
  // Zero cannot mark an invalid character, because it is the value of 'A'.
  for (int& entry : table) {
    entry = kNotBase64;
  }
  for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
    // The cast keeps the index in 0 to 255 where char is signed; base64Decode looks up the same
    // way.
    table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> kBase64Table = makeBase64Table();

}  // namespace

std::string Crypto::md5Hex(std::string_view bytes) {
  // Room for the largest digest OpenSSL has; length then says how many bytes MD5 filled, which is
  // 16.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
    ERR_clear_error();
    // An empty string signals failure, since a real digest has 32 digits.
    return {};
  }
  return hexString(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

std::string Crypto::md5Hex(std::span<const std::uint8_t> bytes) {
  return md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Crypto::hexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // High half first: the byte 0x3c gives "3" and then "c".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

std::optional<std::string> Crypto::aes128EcbEncrypt(std::string_view plain, std::string_view key) {
  return runCipher(EVP_aes_128_ecb(), Direction::Encrypt, plain, key);
}

std::optional<std::string> Crypto::aes128EcbDecrypt(std::string_view cipher, std::string_view key) {
  return runCipher(EVP_aes_128_ecb(), Direction::Decrypt, cipher, key);
}

std::optional<std::string> Crypto::desEcbEncrypt(std::string_view plain, std::string_view key) {
  return runCipher(LegacyCiphers::shared().desEcb(), Direction::Encrypt, plain, key);
}

std::optional<std::string> Crypto::desEcbDecrypt(std::string_view cipher, std::string_view key) {
  return runCipher(LegacyCiphers::shared().desEcb(), Direction::Decrypt, cipher, key);
}

std::string Crypto::base64Encode(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups of four: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" is 0x4d616e, giving 19, 22, 5,
    // 46, or "TWFu".
    const std::uint32_t group = (byteAt(i) << 16) | (byteAt(i + 1) << 8) | byteAt(i + 2);
    text.push_back(kBase64Alphabet[(group >> 18) & 0x3f]);
    text.push_back(kBase64Alphabet[(group >> 12) & 0x3f]);
    text.push_back(kBase64Alphabet[(group >> 6) & 0x3f]);
    text.push_back(kBase64Alphabet[group & 0x3f]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left, and the missing ones count as zero bits: "M" gives 19, 16 and
    // "TQ==", while "Ma" gives 19, 22, 4 and "TWE=".
    std::uint32_t group = byteAt(i) << 16;
    if (rest == 2) {
      group |= byteAt(i + 1) << 8;
    }
    text.push_back(kBase64Alphabet[(group >> 18) & 0x3f]);
    text.push_back(kBase64Alphabet[(group >> 12) & 0x3f]);
    text.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3f] : '=');
    text.push_back('=');
  }
  return text;
}

std::optional<std::string> Crypto::base64Decode(std::string_view text) {
  // Line breaks go first, so the length check and the search for the last group count only real
  // symbols.
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n') {
      symbols.push_back(c);
    }
  }
  if (symbols.size() % 4 != 0) {
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(symbols.size() / 4 * 3);
  for (std::size_t i = 0; i < symbols.size(); i += 4) {
    const bool lastGroup = i + 4 == symbols.size();
    int padding = 0;
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = symbols[i + j];
      if (c == '=') {
        // Padding only at the end of the last group, at most two.
        if (!lastGroup || j < 2) {
          return std::nullopt;
        }
        ++padding;
        // Shifting in zeros keeps the first byte at bits 16 to 23, where a full group has it:
        // "TQ==" becomes 0x4d0000.
        group <<= 6;
        continue;
      }
      if (padding > 0) {
        return std::nullopt;  // a symbol after '='
      }
      const int value = kBase64Table[static_cast<unsigned char>(c)];
      if (value == kNotBase64) {
        return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    bytes.push_back(static_cast<char>((group >> 16) & 0xff));
    // One '=' leaves two bytes in the group, two leave one.
    if (padding < 2) {
      bytes.push_back(static_cast<char>((group >> 8) & 0xff));
    }
    if (padding < 1) {
      bytes.push_back(static_cast<char>(group & 0xff));
    }
  }
  return bytes;
}

}  // namespace foundation
