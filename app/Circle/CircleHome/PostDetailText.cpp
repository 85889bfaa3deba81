/*
 * Turns post texts and counts into what the pages show: styled text, its measured height and short
 * count strings. The string form of bodyHeight styles its text through bodyText before measuring,
 * so measured and drawn text share font and paragraph style. The functions keep no state.
 */
#include "app/Circle/CircleHome/PostDetailText.h"

#include <cstdlib>

#include "platform/foundation/StringFormat.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"

graphics::AttributedString PostDetailText::bodyText(const std::string& text, double fontSize,
                                                    const graphics::Color& color) {
  graphics::ParagraphStyle style;
  style.lineSpacing = 5;
  style.alignment = graphics::TextAlignment::justified;
  graphics::TextAttributes attributes =
      graphics::TextAttributes().withFont(graphics::Font::systemFont(fontSize)).withForegroundColor(color);
  attributes.paragraphStyle = style;
  return graphics::AttributedString(text, attributes);
}

double PostDetailText::bodyHeight(const graphics::AttributedString& text, double width) {
  if (text.empty()) return 0;
  return graphics::TextLayout::create(text, width)->size().height;
}

double PostDetailText::bodyHeight(const std::string& text, double fontSize, double width) {
  // Black is an arbitrary choice, since colour does not change the measured size.
  return bodyHeight(bodyText(text, fontSize, graphics::Color::black()), width);
}

std::string PostDetailText::countText(double count) {
  // 12345 gives "1.2万". Rounding can reach the next step: 99998 gives "10.0万", while 99999 takes
  // the branch below and gives "10万".
  if (count > 9999 && count < 99999) return foundation::StringFormat::format("%.1f万", {count / 10000});
  if (count >= 99999) return foundation::StringFormat::format("%.0f万", {count / 10000});
  return foundation::StringFormat::format("%.0f", {count});
}

std::string PostDetailText::praiseBadgeText(std::int64_t count) {
  if (count >= 10000) return foundation::StringFormat::format("%.1f万", {static_cast<double>(count) / 10000});
  // The larger limit is tested first, so this covers 100 to 9999; 15000 has already returned
  // "1.5万".
  if (count >= 100) return "100+";
  return std::to_string(count);
}

// atoll reports no error: a text that does not begin with a number, or an empty one, gives 0.
std::int64_t PostDetailText::countValue(const std::string& text) { return std::atoll(text.c_str()); }

bool PostDetailText::isBlankString(const std::string& text) {
  // These words must match exactly; " null" with a leading space is not blank. Line breaks are not
  // trimmed either, so "\n" counts as text.
  if (text == "(null)" || text == "null") return true;
  return text.find_first_not_of(" \t") == std::string::npos;
}
