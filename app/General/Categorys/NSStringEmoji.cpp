/*
 * Walks the text by composed characters, converts each to UTF-16 and tests its leading units
 * against fixed ranges; one hit decides the answer for the whole text.
 */
#include "app/General/Categorys/NSStringEmoji.h"

#include <string>

#include "platform/foundation/Text.h"

namespace {

bool isEmojiSequence(const std::u16string& units) {
  if (units.empty()) return false;
  const char16_t high = units[0];
  // A surrogate pair is joined into its code point first: D83D DE00 gives 0x1F600, which lies
  // inside the range.
  if (high >= 0xD800 && high <= 0xDBFF && units.size() > 1) {
    const char16_t low = units[1];
    const char32_t codePoint = ((high - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
    return codePoint >= 0x1D000 && codePoint <= 0x1F77F;
  }
  if (units.size() == 1) {
    return (high >= 0x2100 && high <= 0x27FF) || (high >= 0x2B05 && high <= 0x2B07) ||
           (high >= 0x2934 && high <= 0x2935) || (high >= 0x3297 && high <= 0x3299) || high == 0x00A9 ||
           high == 0x00AE || high == 0x303D || high == 0x3030 || high == 0x2B55 || high == 0x2B1C ||
           high == 0x2B1B || high == 0x2B50;
  }
  // At least two units are left here, so units[1] exists. 0x20E3 is the combining keycap, as when
  // it directly follows a digit.
  return units[1] == 0x20E3;
}

}  // namespace

bool NSStringEmoji::stringContainsEmoji(std::string_view text) {
  bool found = false;
  foundation::text::forEachComposedCharacter(text, [&](std::string_view character, foundation::text::Range) {
    if (isEmojiSequence(foundation::text::toUTF16(character))) found = true;
    return true;
  });
  return found;
}
