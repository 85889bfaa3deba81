/*
 * Pins down a scrambling cipher that mixes text with a random mask and a key's MD5, then seals the
 * bytes with AES and base64. Fixed masks give exact known answers, while the two-argument encode
 * draws its own mask and is checked by round trip and length. Decoding takes only the sealed text
 * and the key. The AES helper and the random key range are also tested separately.
 */
#include "app/XFR/EncryptMD5Custom.h"

#include <gtest/gtest.h>

#include <set>

#include "app/XFR/KPAESCrypt.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Crypto.h"

namespace {

constexpr const char* kPayKey = "4d7e0b2f91c8a3e6";

class EncryptMD5CustomTest : public ::testing::Test {
 protected:
  // The settings are static, so they are reset before and after each test to keep the known
  // answers independent of other tests.
  EncryptMD5CustomTest() { MHXfrSettings::resetToDefaults(); }
  ~EncryptMD5CustomTest() override { MHXfrSettings::resetToDefaults(); }

  static std::string hex(const std::string& bytes) { return foundation::Crypto::hexString(bytes); }

  EncryptMD5Custom cipher;
};

// Known answers worked out apart from this code, with the default table and key.
TEST_F(EncryptMD5CustomTest, SealsInTheServersLayout) {
  struct Case {
    const char* plain;
    // Fixed here so that the bytes can be predicted; the MD5 of its decimal digits is the mask.
    int randomKey;
    const char* bytesHex;  // before AES
    const char* sealed;
  };
  const Case cases[] = {
      // 38 bytes: the exchange table applies.
      {R"({"pay_ident":"abc"})", 12345,
       "5b710266062200360822545e526157650025513a0a7e5027036b06250e3a506457655327022b",
       "lQ/WLr47E1+PODyDsYAWNSopBTIGighyLr6YR+wRVpJv17PQQnaZfiT0xhseoDK0"},
      // 28 bytes: too short for position 29, so nothing is exchanged.
      {R"({"userid":"5"})", 777, "052f0175527352760d680f28506d07355d2f0837062400600575557a",
       "1sq4jan1DYk2phvbSK7u8Sas8FwFK4vPYYhG3bp+pUU="},
  };
  for (const Case& c : cases) {
    const std::string randomMask = foundation::Crypto::md5Hex(std::to_string(c.randomKey));
    // This overload takes both masks as hex text and stops before AES, so a mismatch in scrambling
    // shows apart from one in sealing.
    const std::string bytes = cipher.encode(c.plain, randomMask, foundation::Crypto::md5Hex(kPayKey));
    EXPECT_EQ(hex(bytes), c.bytesHex) << c.plain;
    EXPECT_EQ(KPAESCrypt::AES128Encrypt(bytes, kPayKey).value_or(""), c.sealed) << c.plain;
    // decode isn't told the random key, so what it needs of the mask has to travel inside the
    // sealed bytes.
    EXPECT_EQ(cipher.decode(c.sealed, kPayKey), std::optional<std::string>(c.plain));
  }
}

TEST_F(EncryptMD5CustomTest, EverySealDiffersAndOpensToTheSameText) {
  const std::string plain = R"({"userid":"42"})";
  std::set<std::string> seals;
  for (int i = 0; i < 5; ++i) {
    const std::string sealed = cipher.encode(plain, kPayKey).value_or("");
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(cipher.decode(sealed, kPayKey), std::optional<std::string>(plain));
    seals.insert(sealed);
  }
  // Asks for two different seals, not five, because random keys may repeat.
  EXPECT_GT(seals.size(), 1u);
}

TEST_F(EncryptMD5CustomTest, SealedLengthFollowsTheBlocksOfTwoBytesPerCharacter) {
  struct Case {
    std::size_t characters;
    std::size_t base64Length;
  };
  // Padding always adds 1 to 16 bytes. 7 characters make 14 bytes, padded to 16, which is 24 in
  // base64; 8 make exactly 16, so a whole block is added and 32 bytes become 44.
  for (const Case& c : {Case{1, 24}, Case{8, 44}, Case{16, 64}, Case{7, 24}}) {
    const std::string sealed = cipher.encode(std::string(c.characters, 'x'), kPayKey).value_or("");
    EXPECT_EQ(sealed.size(), c.base64Length) << c.characters << " characters";
  }
}

TEST_F(EncryptMD5CustomTest, EmptyAndUnreadableInput) {
  EXPECT_EQ(cipher.encode("", kPayKey), std::optional<std::string>(""));
  // Unreadable input gives an empty string, not nullopt. "AAAA" is valid base64 but only 3 bytes,
  // less than a block; the last entry is just the first 16-byte block of the longer sealed text
  // above, cut off before its padding.
  for (const char* garbage : {"", "not base64!", "AAAA", "lQ/WLr47E1+PODyDsYAWNQ=="}) {
    EXPECT_EQ(cipher.decode(garbage, kPayKey), std::optional<std::string>("")) << garbage;
  }
  // Opened under another key: not the text that was sealed.
  const char* sealed = "lQ/WLr47E1+PODyDsYAWNSopBTIGighyLr6YR+wRVpJv17PQQnaZfiT0xhseoDK0";
  // Only the absence of the original text is checked, so an empty result, other bytes or no value
  // would all pass.
  EXPECT_EQ(cipher.decode(sealed, "0000000000000000").value_or("?").find("pay_ident"), std::string::npos);
}

TEST_F(EncryptMD5CustomTest, OnlyTheLowEightBitsOfACharacterTravel) {
  // U+6F2B keeps 0x2B ("+").
  EXPECT_EQ(cipher.decode(cipher.encode("漫", kPayKey).value_or(""), kPayKey), std::optional<std::string>("+"));
}

TEST_F(EncryptMD5CustomTest, TheBaseClassHooksSealNothing) {
  const EncryptMD5 plainScrambler;
  // No value here means nothing was sealed, unlike the empty string the derived class returns for
  // empty text.
  EXPECT_EQ(plainScrambler.encode("abc", kPayKey), std::nullopt);
  EXPECT_EQ(plainScrambler.decode("anything", kPayKey), std::optional<std::string>(""));
}

TEST_F(EncryptMD5CustomTest, RandomKeysHaveAtMostFiveDigits) {
  // The key is random, so the range is sampled many times.
  for (int i = 0; i < 200; ++i) {
    const std::int64_t key = EncryptMD5::creatRandomKey();
    EXPECT_GE(key, 1);
    EXPECT_LE(key, 99999);
  }
}

TEST(KPAESCryptTest, RoundTripsAndRefusesWhatIsNotItsOwn) {
  // The key has 5 characters where AES-128 needs 16 bytes, so shorter keys must be accepted and
  // treated alike in both directions.
  const auto sealed = KPAESCrypt::AES128Encrypt("hello", "short");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(KPAESCrypt::AESData128Decrypt(*sealed, "short"), std::optional<std::string>("hello"));
  EXPECT_EQ(KPAESCrypt::AES128Decrypt(*sealed, "short"), std::optional<std::string>("hello"));
  EXPECT_EQ(KPAESCrypt::AESData128Decrypt("@@@@", "short"), std::nullopt);
  // A wrong key is reported as nullopt here, whereas the cipher's decode turns unreadable input
  // into an empty string.
  EXPECT_EQ(KPAESCrypt::AESData128Decrypt(*sealed, "other"), std::nullopt);
}

}  // namespace
