// Text helpers: digests, short count texts, Chinese numerals, validators and
// the DES + base64 form of a text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

class NSStringHelper {
 public:
  // MD5 of the UTF-8 bytes up to the first zero byte: 32 lower-case hex digits.
  static std::string md5(std::string_view text);
  // A count as the screens show it: 15000 -> "1.5万", 10000 -> "1万",
  // 9999 -> "9999", 100000000 -> "1亿". A null value gives "".
  static std::string unitConversionWithStr(const foundation::Value& count);
  // 0...10, 100, 1000, 10000 and 100000000 as one Chinese numeral; nullopt
  // for anything else.
  static std::optional<std::string> arabicNumeralsToChinese(std::int64_t number);

  // Eleven digits beginning with 1.
  static bool isValidateTelNumber(std::string_view text);
  // The whole text matches the pattern.
  static bool isValidateRegularExpression(std::string_view text, std::string_view pattern);
  static bool checkEmailIsValue(std::string_view text);
  // 6 to 18 characters, ASCII letters and digits only.
  static bool checkPassWordIsValue(std::string_view text);

  // The text's bytes DES-encrypted under the bundle identifier, in base64;
  // "" for nullopt or empty text (and when encryption is not available).
  static std::string base64StringFromText(const std::optional<std::string>& text);
  // DES, ECB, PKCS#7 padding; the key is the first 8 bytes of the key text,
  // zero-filled. nullopt when encryption fails.
  static std::optional<std::string> DESEncrypt(std::string_view data, std::string_view key);
  // Standard base64 with "=" padding and no line breaks.
  static std::string base64EncodedStringFrom(std::string_view data);

  // The app's bundle identifier, the key of base64StringFromText.
  static std::string bundleIdentifier();
  static void setBundleIdentifier(std::string identifier);
  static constexpr const char* kDefaultBundleIdentifier = "com.brimel.app";
};
