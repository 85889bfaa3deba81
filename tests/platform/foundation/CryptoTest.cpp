/*
 * Holds the digest, cipher and Base64 helpers to published vectors, to outputs of the openssl tool
 * noted beside them, and to round trips through their own inverse. The cipher tests also fix what
 * callers rely on around the algorithm: padding is added even to whole blocks, text keys are
 * fitted to the key size, and bad input to a decoder comes back as an empty optional. Binary
 * values are written in hex and turned into bytes by fromHex.
 */
#include "platform/foundation/Crypto.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace foundation {
namespace {

// Reads two digits at a time, so "0123" becomes the bytes 0x01 0x23. An odd last digit is dropped,
// and std::stoi throws if a pair does not start with a hex digit, so pass well-formed text.
std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

TEST(CryptoMd5, KnownDigests) {
  struct Case {
    std::string input;
    std::string digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crypto::md5Hex(c.input), c.digest) << c.input;
  }
}

TEST(CryptoMd5, BytesWithZerosMatchText) {
  const std::vector<std::uint8_t> bytes{'a', 0, 'b', 0xff};
  // The length is given because a string built from the bare literal would end at the zero and
  // hold just "a".
  const std::string text("a\0b\xff", 4);
  EXPECT_EQ(Crypto::md5Hex(bytes), Crypto::md5Hex(text));
  // Fails if hashing stops at the first zero byte, since the text would then hash like "a".
  EXPECT_NE(Crypto::md5Hex(text), Crypto::md5Hex("a"));
}

TEST(CryptoAes, Fips197Vector) {
  const std::string key = fromHex("000102030405060708090a0b0c0d0e0f");
  const std::string plain = fromHex("00112233445566778899aabbccddeeff");
  const std::optional<std::string> cipher = Crypto::aes128EcbEncrypt(plain, key);
  ASSERT_TRUE(cipher);
  // Exactly one block in: a whole block of padding follows.
  ASSERT_EQ(cipher->size(), 32u);
  EXPECT_EQ(Crypto::hexString(cipher->substr(0, 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
  // That padding block is what encrypting nothing gives.
  EXPECT_EQ(cipher->substr(16), Crypto::aes128EcbEncrypt("", key));
  EXPECT_EQ(Crypto::aes128EcbDecrypt(*cipher, key), plain);
}

TEST(CryptoAes, TextKeyVector) {
  // openssl enc -aes-128-ecb -K 6272696d656c00000000000000000000 (key "brimel" zero-padded)
  EXPECT_EQ(Crypto::base64Encode(*Crypto::aes128EcbEncrypt("hello world", "brimel")),
            "nzke0gNyb0vsPdpSiAsr6w==");
}

TEST(CryptoAes, PaddedLengthsRoundTrip) {
  struct Case {
    std::size_t plainLength;
    std::size_t cipherLength;
  };
  // Padding adds 1 to 16 bytes, so the cipher length is (n / 16 + 1) * 16: 15 gives 16, while 16
  // gives 32 because a full block of padding is added.
  const Case cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}};
  for (const Case& c : cases) {
    std::string plain(c.plainLength, 'x');
    for (std::size_t i = 0; i < plain.size(); ++i) {
      // The cast keeps the low byte, so the text holds a zero at index 0 and bytes above 0x7f from
      // index 4 (148). Padding removal must not mistake such bytes for its own.
      plain[i] = static_cast<char>(i * 37);
    }
    const auto cipher = Crypto::aes128EcbEncrypt(plain, "key");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), c.cipherLength) << c.plainLength;
    EXPECT_EQ(Crypto::aes128EcbDecrypt(*cipher, "key"), plain) << c.plainLength;
  }
}

TEST(CryptoAes, KeyTextIsPaddedOrCut) {
  const std::string plain = "chapter 12";
  EXPECT_EQ(Crypto::aes128EcbEncrypt(plain, "abc"),
            Crypto::aes128EcbEncrypt(plain, std::string("abc\0\0\0\0\0\0\0\0\0\0\0\0\0", 16)));
  // A 19-character key counts by its first 16 bytes; the pair after this shows that the sixteenth
  // byte still matters.
  EXPECT_EQ(Crypto::aes128EcbEncrypt(plain, "0123456789abcdefXYZ"),
            Crypto::aes128EcbEncrypt(plain, "0123456789abcdef"));
  EXPECT_NE(Crypto::aes128EcbEncrypt(plain, "0123456789abcdeX"),
            Crypto::aes128EcbEncrypt(plain, "0123456789abcdef"));
}

TEST(CryptoAes, RejectsBadCipherText) {
  const std::string key = "secret";
  // A first block whose plain text ends in 0x00 has no valid padding.
  const std::string plain = std::string(15, 'a') + '\0' + std::string(16, 'b');
  // The 32 plain bytes encrypt to 48. ECB blocks do not depend on each other, so the first 16
  // cipher bytes can be cut off and decrypted alone, giving a block that ends in 0x00.
  const std::string cipher = *Crypto::aes128EcbEncrypt(plain, key);
  EXPECT_FALSE(Crypto::aes128EcbDecrypt(cipher.substr(0, 16), key));
  // 15 and 33 or 49 bytes are no whole number of blocks. Empty input is refused too, since even
  // empty plain text encrypts to 16 bytes.
  EXPECT_FALSE(Crypto::aes128EcbDecrypt(cipher.substr(0, 15), key));
  EXPECT_FALSE(Crypto::aes128EcbDecrypt(cipher + "x", key));
  EXPECT_FALSE(Crypto::aes128EcbDecrypt("", key));
}

TEST(CryptoDes, KnownVectors) {
  // The classic single-block example, followed here by a block of padding.
  const auto cipher = Crypto::desEcbEncrypt(fromHex("0123456789abcdef"), fromHex("133457799bbcdff1"));
  ASSERT_TRUE(cipher) << "DES needs OpenSSL's legacy provider";
  // DES blocks are 8 bytes, so 8 bytes of plain text become 16 with the padding block.
  ASSERT_EQ(cipher->size(), 16u);
  EXPECT_EQ(Crypto::hexString(cipher->substr(0, 8)), "85e813540f0ab405");
  // openssl enc -des-ecb -provider legacy -K 3132333435363738
  EXPECT_EQ(Crypto::base64Encode(*Crypto::desEcbEncrypt("hello world", "12345678")),
            "KNugLrX23UddguNoHIO7dw==");
  // A 4-byte key is shorter than the 8 that DES takes, yet it must work and be fitted the same way
  // in both directions.
  EXPECT_EQ(Crypto::desEcbDecrypt(*Crypto::desEcbEncrypt("hello world", "1234"), "1234"), "hello world");
  EXPECT_FALSE(Crypto::desEcbDecrypt("1234567", "12345678"));
}

TEST(CryptoBase64, Rfc4648Vectors) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The last row covers the two symbols that are not letters or digits: 00 ff fe splits into the
  // 6-bit values 0, 15, 63 and 62, which are A, P, / and +.
  const Case cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe\x80", 4), "AP/+gA=="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crypto::base64Encode(c.bytes), c.text);
    EXPECT_EQ(Crypto::base64Decode(c.text), c.bytes) << c.text;
  }
}

TEST(CryptoBase64, LongInputHasNoLineBreaks) {
  const std::string bytes(1000, '\x7f');
  const std::string text = Crypto::base64Encode(bytes);
  // 1000 bytes are 333 groups of three and one byte over, so 334 groups of four characters: 1336.
  // A line break would change the count.
  EXPECT_EQ(text.size(), 1336u);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(Crypto::base64Decode(text), bytes);
}

TEST(CryptoBase64, SkipsLineBreaks) {
  EXPECT_EQ(Crypto::base64Decode("Zm9v\r\nYmFy\n"), "foobar");
}

TEST(CryptoBase64, RejectsInvalidText) {
  const char* const invalid[] = {
      "Zg=",       // length not a multiple of 4
      "Zm9vY",     // same
      "Zm8=Zm8=",  // padding before the end
      "Z===",      // too much padding
      "====",      // nothing but padding
      "Zg=a",      // a symbol after padding
      "Zm9v!A==",  // outside the alphabet
      "Zm 9",      // blanks are not skipped
      "Zm9-",      // URL-safe alphabet is not standard
      "Zm9\xc3\xa9",
  };
  for (const char* text : invalid) {
    EXPECT_FALSE(Crypto::base64Decode(text)) << text;
  }
}

}  // namespace
}  // namespace foundation
