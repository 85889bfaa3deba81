/*
 * Checks the text helpers for hashing, short count texts, Chinese numerals, input validation and
 * DES with Base64. Most tests run a table of inputs and expected results through one helper and
 * print the input when a case fails. The DES test also decrypts with the platform's own Crypto to
 * show that the sealed text can be opened again.
 */
#include "app/General/Categorys/NSStringHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Crypto.h"

using foundation::Value;

namespace {

TEST(NSStringHelperTest, Md5IsLowerCaseHexOfTheUtf8BytesUpToAZero) {
  EXPECT_EQ(NSStringHelper::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(NSStringHelper::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(NSStringHelper::md5("漫画"), "fe148076937daf13b422c30e6d4329ca");
  // The length of 7 is given so that the string keeps its zero byte and what follows; from a plain
  // literal it would already end at "abc".
  EXPECT_EQ(NSStringHelper::md5(std::string("abc\0def", 7)), NSStringHelper::md5("abc"));
}

TEST(NSStringHelperTest, CountTexts) {
  struct Case {
    Value count;
    std::string text;
  };
  // From 10000 a count is shown in 万 and from 100000000 in 亿, with one decimal that is dropped
  // when it is zero. 19999 is 1.9999万, which rounds to 2.0 and shows as "2万". Smaller counts are
  // rounded to a whole number, so "12.6" gives "13". A text without a number counts as 0, but a
  // null value gives an empty text.
  const Case cases[] = {
      {"15000", "1.5万"},   {"10000", "1万"},       {"9999", "9999"},      {"100000000", "1亿"},
      {"150000000", "1.5亿"}, {"100000", "10万"},  {"19999", "2万"},       {15000, "1.5万"},
      {"0", "0"},           {"abc", "0"},          {"12.6", "13"},        {"-20000", "-20000"},
      {Value(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NSStringHelper::unitConversionWithStr(c.count), c.text) << c.count;
}

TEST(NSStringHelperTest, ChineseNumeralsOfTheTableOnly) {
  EXPECT_EQ(NSStringHelper::arabicNumeralsToChinese(0), "零");
  EXPECT_EQ(NSStringHelper::arabicNumeralsToChinese(7), "七");
  EXPECT_EQ(NSStringHelper::arabicNumeralsToChinese(10), "十");
  EXPECT_EQ(NSStringHelper::arabicNumeralsToChinese(1000), "千");
  EXPECT_EQ(NSStringHelper::arabicNumeralsToChinese(100000000), "亿");
  // Numbers are looked up and not composed, so 11 and 20 give no value even though their parts are
  // known.
  for (std::int64_t other : {-1, 11, 20, 99, 1000000}) {
    EXPECT_EQ(NSStringHelper::arabicNumeralsToChinese(other), std::nullopt) << other;
  }
}

TEST(NSStringHelperTest, Validators) {
  struct Case {
    // The validators share one signature, so a plain function pointer lets them all run from the
    // same table.
    bool (*check)(std::string_view);
    std::string text;
    bool valid;
  };
  // The password cases sit on both sides of the limits: "abc123" has 6 characters and
  // "ABCdef123456789012" has 18, and both pass, while 5 and 19 fail. Six Chinese characters fail
  // because of what they are, not their number.
  const Case cases[] = {
      {&NSStringHelper::isValidateTelNumber, "13812345678", true},
      {&NSStringHelper::isValidateTelNumber, "1381234567", false},
      {&NSStringHelper::isValidateTelNumber, "138123456789", false},
      {&NSStringHelper::isValidateTelNumber, "23812345678", false},
      {&NSStringHelper::isValidateTelNumber, "1381234567a", false},
      {&NSStringHelper::isValidateTelNumber, "", false},
      {&NSStringHelper::checkEmailIsValue, "reader@example.com", true},
      {&NSStringHelper::checkEmailIsValue, "a.b+c@mail.example.cn", true},
      {&NSStringHelper::checkEmailIsValue, "reader@example", false},
      {&NSStringHelper::checkEmailIsValue, "reader@example.museum", false},
      {&NSStringHelper::checkEmailIsValue, "读者@example.com", false},
      {&NSStringHelper::checkPassWordIsValue, "abc123", true},
      {&NSStringHelper::checkPassWordIsValue, "ABCdef123456789012", true},
      {&NSStringHelper::checkPassWordIsValue, "abc12", false},
      {&NSStringHelper::checkPassWordIsValue, "ABCdef1234567890123", false},
      {&NSStringHelper::checkPassWordIsValue, "abc_123", false},
      {&NSStringHelper::checkPassWordIsValue, "密码密码密码", false},
      {&NSStringHelper::checkPassWordIsValue, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.valid) << c.text;
  EXPECT_TRUE(NSStringHelper::isValidateRegularExpression("abc123", "[a-z]+\\d+"));
  // The pattern has to match the whole text; the trailing "x" is enough to refuse it.
  EXPECT_FALSE(NSStringHelper::isValidateRegularExpression("abc123x", "[a-z]+\\d+"));
}

TEST(NSStringHelperTest, DesAndBase64) {
  const std::optional<std::string> cipher = NSStringHelper::DESEncrypt("hello", "12345678");
  // DES can be absent from the crypto library at run time, so the rest of this test is skipped
  // instead of failing.
  if (!cipher) GTEST_SKIP() << "DES is not available";
  EXPECT_EQ(NSStringHelper::base64EncodedStringFrom(*cipher), "uhbGoCVxJa8=");
  // Keys longer than 8 bytes use their first 8.
  EXPECT_EQ(NSStringHelper::DESEncrypt("hello", "12345678-and-more"), cipher);
  EXPECT_EQ(NSStringHelper::base64EncodedStringFrom(""), "");

  // The text is encrypted under the bundle identifier and then encoded, so the checks undo it in
  // reverse order: decode first, then decrypt with the same key.
  const std::string sealed = NSStringHelper::base64StringFromText("secret");
  const auto opened = foundation::Crypto::base64Decode(sealed);
  ASSERT_TRUE(opened);
  EXPECT_EQ(foundation::Crypto::desEcbDecrypt(*opened, NSStringHelper::bundleIdentifier()), "secret");
  EXPECT_EQ(NSStringHelper::base64StringFromText(std::nullopt), "");
  EXPECT_EQ(NSStringHelper::base64StringFromText(""), "");
}

}  // namespace
