#include "app/Barrage/BarrageItem.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "platform/foundation/Text.h"

namespace {

// The colour of the low 32 bits of value, as 0xRRGGBB.
graphics::Color barrageColorOfBits(std::uint64_t value) {
  return graphics::Color::hex(static_cast<std::uint32_t>(value & 0xffffffffu));
}

// A hexadecimal number after an optional "0x", up to the first other character.
std::uint64_t barrageHexNumber(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = foundation::text::hexDigitValue(c);
    if (digit < 0) break;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

// A decimal integer: leading blanks, an optional sign, digits up to the first other character.
std::int64_t barrageDecimalNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::uint64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
  }
  // Negated without overflow: only the low 32 bits make the colour.
  return static_cast<std::int64_t>(negative ? 0 - value : value);
}

}  // namespace

std::shared_ptr<BarrageItem> BarrageItem::create(std::string text, graphics::Color color) {
  auto item = std::shared_ptr<BarrageItem>(new BarrageItem());
  item->_text = std::move(text);
  item->_color = color;
  return item;
}

std::shared_ptr<BarrageItem> BarrageItem::initWithDic(const foundation::Value& element) {
  const foundation::Value* content = element.is_object() ? foundation::find(element, "content") : nullptr;
  const foundation::Value* rgb = element.is_object() ? foundation::find(element, "rgb") : nullptr;
  return create(content ? decodeContent(*content) : std::string(), rgb ? colorOfValue(*rgb) : colorOfValue({}));
}

graphics::Color BarrageItem::changeColorToRGB(const std::string& text) {
  const std::size_t hash = text.find('#');
  if (hash != std::string::npos) {
    std::string hex = text;
    hex.replace(hash, 1, "0x");
    return barrageColorOfBits(barrageHexNumber(hex));
  }
  return barrageColorOfBits(static_cast<std::uint64_t>(barrageDecimalNumber(text)));
}

graphics::Color BarrageItem::colorOfValue(const foundation::Value& rgb) {
  if (rgb.is_number_integer()) return barrageColorOfBits(static_cast<std::uint64_t>(rgb.get<std::int64_t>()));
  // A fraction drops its part after the point; one beyond the integers clamps to their limits.
  if (rgb.is_number()) return barrageColorOfBits(static_cast<std::uint64_t>(foundation::integerValue(rgb)));
  if (rgb.is_string()) return changeColorToRGB(rgb.get<std::string>());
  return changeColorToRGB("");
}

std::string BarrageItem::decodeContent(const foundation::Value& content) {
  if (!content.is_string()) return {};
  std::string text = content.get<std::string>();
  std::string spaced;
  spaced.reserve(text.size());
  for (const char c : text) {
    if (c == '+') {
      spaced += "%20";
    } else {
      spaced += c;
    }
  }
  return foundation::text::percentDecode(spaced).value_or(std::string());
}
