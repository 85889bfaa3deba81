/*
 * Formats counts and numerals, checks user input and encodes texts. Most functions depend on their
 * arguments alone; the bundle identifier is the one shared state, guarded by a mutex, and
 * base64StringFromText reads it as the key before encrypting and then encoding.
 */
#include "app/General/Categorys/NSStringHelper.h"

#include <cstdio>
#include <mutex>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Text.h"

namespace text = foundation::text;

namespace {

// Made on first use, as is the storage below, so both are ready even if another file's static
// initializer calls in.
std::mutex& identifierMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& identifierStorage() {
  static std::string identifier = NSStringHelper::kDefaultBundleIdentifier;
  return identifier;
}

// "1.5万": the value over unit with one decimal, or none when that decimal is 0.
std::string shortCount(float value, float unit, const char* word) {
  const double scaled = value / unit;
  char number[64];
  std::snprintf(number, sizeof number, "%.1f", scaled);
  std::string digits = number;
  // "%.1f" always writes one decimal, so a final 0 is that decimal: 19960 over 10000 gives "2.0"
  // and then "2", while 12345 gives "1.2" and stays.
  if (!digits.empty() && digits.back() == '0') {
    std::snprintf(number, sizeof number, "%.0f", scaled);
    digits = number;
  }
  return digits + word;
}

}  // namespace

std::string NSStringHelper::md5(std::string_view text) {
  const std::size_t zero = text.find('\0');
  // Without a zero byte find returns npos, and substr then takes the whole text.
  return foundation::Crypto::md5Hex(text.substr(0, zero));
}

std::string NSStringHelper::unitConversionWithStr(const foundation::Value& count) {
  if (count.is_null()) return "";
  const float value = foundation::floatValue(count);
  // The larger unit must be tested first, or 100000000 would be shown in "万".
  if (value >= 100000000.0f) return shortCount(value, 100000000.0f, "亿");
  if (value >= 10000.0f) return shortCount(value, 10000.0f, "万");
  char number[64];
  std::snprintf(number, sizeof number, "%.0f", static_cast<double>(value));
  return number;
}

std::optional<std::string> NSStringHelper::arabicNumeralsToChinese(std::int64_t number) {
  static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  // The bounds keep the index inside the eleven entries of kDigits.
  if (number >= 0 && number <= 10) return kDigits[number];
  switch (number) {
    case 100:
      return "百";
    case 1000:
      return "千";
    case 10000:
      return "万";
    case 100000000:
      return "亿";
    default:
      return std::nullopt;
  }
}

bool NSStringHelper::isValidateTelNumber(std::string_view text) {
  // "1+" accepts several leading ones and so lets longer numbers match; the length test holds the
  // text to eleven.
  return text::matchesRegex(text, "^1+\\d{10}") && text::utf16Length(text) == 11 && !text::hasPrefix(text, "0");
}

bool NSStringHelper::isValidateRegularExpression(std::string_view text, std::string_view pattern) {
  return text::matchesRegex(text, pattern);
}

bool NSStringHelper::checkEmailIsValue(std::string_view text) {
  return text::matchesRegex(text, "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
}

bool NSStringHelper::checkPassWordIsValue(std::string_view text) {
  const std::size_t length = text::utf16Length(text);
  if (length < 6 || length > 18) return false;
  // Goes byte by byte: the bytes of a non-ASCII character fall in none of the ranges, so such a
  // text is refused.
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!digit && !letter) return false;
  }
  return true;
}

std::string NSStringHelper::base64StringFromText(const std::optional<std::string>& text) {
  if (!text || text->empty()) return "";
  // The key is read at each call, so setBundleIdentifier must run before any text that needs the
  // new key; the same text gives another result afterwards.
  const std::optional<std::string> encrypted = DESEncrypt(*text, bundleIdentifier());
  return encrypted ? base64EncodedStringFrom(*encrypted) : "";
}

std::optional<std::string> NSStringHelper::DESEncrypt(std::string_view data, std::string_view key) {
  return foundation::Crypto::desEcbEncrypt(data, key);
}

std::string NSStringHelper::base64EncodedStringFrom(std::string_view data) {
  return foundation::Crypto::base64Encode(data);
}

std::string NSStringHelper::bundleIdentifier() {
  // Returns a copy made under the lock, so a later setBundleIdentifier cannot change a string the
  // caller already holds.
  std::lock_guard lock(identifierMutex());
  return identifierStorage();
}

void NSStringHelper::setBundleIdentifier(std::string identifier) {
  std::lock_guard lock(identifierMutex());
  identifierStorage() = std::move(identifier);
}
