/*
 * Builds a request signature in three steps: canonicalText lays out the parameters, their MD5 is
 * taken, and replaceMD5 swaps characters of the digest by the settings' table. A change to the
 * order, the separators or the value text gives a different signature.
 */
#include "app/XFR/QuickAsy.h"

#include <algorithm>

#include "app/XFR/MHXfrDigest.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Text.h"

std::string QuickAsy::getSign(const foundation::Value& params) { return getSign(params, {}); }

std::string QuickAsy::getSign(const foundation::Value& params, std::string_view externKey) {
  return replaceMD5(mhxfr::textMD5(canonicalText(params, externKey)));
}

std::string QuickAsy::canonicalText(const foundation::Value& params, std::string_view externKey) {
  // Keys in UTF-16 code-unit order, each converted once.
  std::vector<std::pair<std::u16string, const std::string*>> keys;
  if (params.is_object()) {
    // The pair points at the key inside params instead of copying it, so params must stay
    // untouched until the text is built.
    for (const auto& [key, value] : params.items()) keys.emplace_back(foundation::text::toUTF16(key), &key);
  }
  std::sort(keys.begin(), keys.end());
  std::string text;
  for (const auto& [order, key] : keys) {
    if (!text.empty()) text += '&';
    text += *key;
    text += '=';
    text += foundation::stringValue(params[*key]);
  }
  // No separator comes before the action word: {"b": "2", "a": "1"} with "go" gives "a=1&b=2go".
  text += externKey;
  return text;
}

std::string QuickAsy::replaceMD5(std::string_view md5) {
  const MHXfrSettings& settings = MHXfrSettings::shared();
  const bool ascii = std::all_of(md5.begin(), md5.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // In ASCII text one byte is one character, so positions can be exchanged in place.
  if (ascii) {
    std::string text(md5);
    settings.exchangePositions(text);
    return text;
  }
  std::vector<std::string> characters = getBytes(md5);
  if (!settings.exchangePositions(characters)) return std::string(md5);
  std::string result;
  for (const std::string& character : characters) result += character;
  return result;
}

std::vector<std::string> QuickAsy::getBytes(std::string_view text) {
  std::vector<std::string> characters;
  const std::u16string units = foundation::text::toUTF16(text);
  for (std::size_t index = 0; index < units.size(); ++index) {
    std::size_t length = 1;
    // A high surrogate takes the unit after it along, so a character outside the BMP stays whole.
    if (units[index] >= 0xD800 && units[index] <= 0xDBFF && index + 1 < units.size()) length = 2;
    characters.push_back(foundation::text::fromUTF16(std::u16string_view(units).substr(index, length)));
    index += length - 1;
  }
  return characters;
}
